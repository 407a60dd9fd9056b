// Models: skinned figures read from glTF 2.0 binary files, assets/models/NAME.glb.
//
// A model file holds one skinned mesh, the skeleton that bends it and the clips that move the
// skeleton. Its top-level nodes are the mesh node and the skeleton root, named as the objects of
// the scene that show them (a figure "MorglaFigure" holds "MorglaSkin" and "MorglaBone"): the
// skeleton is written into the scene as an object tree of bones (tools/make-house reads it from
// the file), so a head or a hand is a scene object like any other, and the model's clips drive
// those objects through the Animation component (see animation.h: "modelClip").
//
// The file's space (right-handed, +y up, the figure facing +z with its right on -x) is mirrored
// into the engine's left-handed one on loading: the figure faces +z with its right on +x.
//
// In a scene file a model is an asset name, like a sound: { "type": "SkinnedMeshRenderer",
// "model": "Morgla", "rootBone": "MorglaFigure/MorglaBone" } (see skinned.h).
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/fields.h"
#include "engine/math.h"

namespace morgla {

struct ModelKind {
    static constexpr const char* kind = "model";
};
using ModelAsset = AssetName<ModelKind>;

// A node of the model's tree, with its rest pose in the engine's space.
struct ModelNode {
    std::string name;
    int parent = -1;
    std::string path;  // from the top of the file: "MorglaBone/Hips/Spine"
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
};

// A vertex of the skinned mesh: up to four joints (indices into ModelData::joints) and weights.
struct ModelVertex {
    Vec3 position;
    Vec3 normal;
    float joints[4];
    float weights[4];  // add up to 1
};

// A run of triangles in one colour (one glTF primitive and its material's base colour).
struct ModelPart {
    uint32_t firstIndex = 0, indexCount = 0;
    Color color{1, 1, 1, 1};
};

// One animated property of one node: times in seconds, values 3 (position, scale) or 4
// (rotation quaternion x, y, z, w) floats a key.
struct ModelChannel {
    int node = -1;
    enum class Property { Position, Rotation, Scale } property = Property::Rotation;
    bool step = false;  // step interpolation, else linear
    std::vector<float> times;
    std::vector<float> values;
};

struct ModelClip {
    std::string name;
    float length = 0;
    std::vector<ModelChannel> channels;
};

struct ModelData {
    std::string file;
    std::vector<ModelNode> nodes;
    int meshNode = -1;                  // the node that carries the mesh and its skin
    int skeletonRoot = -1;              // the top node of the joints
    std::vector<int> joints;            // node of each joint
    std::vector<Mat4> inverseBind;      // bind pose of each joint, in the mesh node's space
    std::vector<ModelVertex> vertices;  // in the mesh node's space
    std::vector<uint32_t> indices;      // triangles, counter-clockwise seen from outside
    std::vector<ModelPart> parts;
    std::vector<ModelClip> clips;
    Vec3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};  // of the rest pose

    int findNode(const std::string& name) const;
    const ModelClip* findClip(const std::string& name) const;
};

class ModelError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace Models {
// assets/models/NAME.glb
std::filesystem::path file(const std::string& name);
// The model, read once and kept. Throws ModelError naming the file when it is missing or broken
// (not glTF, no skinned mesh, joints outside the skeleton, accessors out of range ...).
std::shared_ptr<const ModelData> get(const std::string& name);
// Reads a file without keeping it (tests, tools).
std::shared_ptr<const ModelData> read(const std::filesystem::path& file);
}  // namespace Models

}  // namespace morgla
