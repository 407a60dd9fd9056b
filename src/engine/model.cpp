// Reading glTF 2.0 figures through TinyGLTF (Debian's libtinygltf).
#include "engine/model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/engine.h"

namespace morgla {

// These two are declared by hand, so a change to their parameters must be repeated here or the
// program will not link.
std::filesystem::path assetsDir();
void registerAssetKind(const std::string& kind, std::function<bool(const std::string&)> exists);

namespace {

// Throwing abandons the half-filled ModelData, so a caller gets either a whole model or a
// ModelError that starts with the file's path.
[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what) {
    throw ModelError(file.string() + ": " + what);
}

// Reads an accessor as floats, `width` a element; integer joints come out as whole numbers and
// normalised integers (weights) as fractions.
std::vector<float> readAccessor(const tinygltf::Model& m, int index, int width,
                                const std::filesystem::path& file, const std::string& what) {
    // Each index is checked before it is used as a subscript, in the order accessor, buffer view,
    // buffer, because the numbers come straight from the file.
    if (index < 0 || index >= int(m.accessors.size()))
        fail(file, what + ": no accessor " + std::to_string(index));
    const auto& a = m.accessors[index];
    int comps = tinygltf::GetNumComponentsInType(uint32_t(a.type));
    if (comps != width)
        fail(file, what + ": accessor " + std::to_string(index) + " has " + std::to_string(comps) +
                       " components, expected " + std::to_string(width));
    // glTF allows an accessor without a buffer view, meaning all zeros; this reader refuses it.
    if (a.bufferView < 0 || a.bufferView >= int(m.bufferViews.size()))
        fail(file, what + ": accessor " + std::to_string(index) + " has no buffer view");
    const auto& v = m.bufferViews[a.bufferView];
    if (v.buffer < 0 || v.buffer >= int(m.buffers.size())) fail(file, what + ": a buffer view has no buffer");
    const auto& b = m.buffers[v.buffer];
    int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
    if (size <= 0) fail(file, what + ": unknown component type");
    // A byteStride of 0 means tightly packed: a three-float element then advances 12 bytes, while
    // interleaved data gives its own larger stride.
    size_t stride = v.byteStride ? v.byteStride : size_t(size * comps);
    size_t start = v.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride: 10 three-float elements at
    // stride 32 need 9 * 32 + 12 = 300 bytes. The count test comes first because count - 1 would
    // wrap round for an empty accessor.
    if (a.count > 0 && (start + (a.count - 1) * stride + size_t(size * comps) > b.data.size() ||
                        a.byteOffset + (a.count - 1) * stride + size_t(size * comps) > v.byteLength))
        fail(file, what + ": accessor " + std::to_string(index) + " reaches past its buffer");
    std::vector<float> out(a.count * comps);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = b.data.data() + start + i * stride;
        for (int c = 0; c < comps; ++c) {
            const unsigned char* q = p + c * size;
            float f = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied rather than cast, since the file's offsets need not suit a float's
                    // alignment.
                    std::memcpy(&f, q, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // A normalised 51 becomes 51 / 255 = 0.2, while a joint number 51 stays 51.
                    f = float(*q) / (a.normalized ? 255.0f : 1.0f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, q, 2);
                    f = float(s) / (a.normalized ? 65535.0f : 1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t s;
                    std::memcpy(&s, q, 4);
                    f = float(s);
                    break;
                }
                default:
                    fail(file, what + ": unsupported component type");
            }
            out[i * comps + c] = f;
        }
    }
    return out;
}

// The file's right-handed space into the engine's left-handed one: x mirrored.
Vec3 mirror(Vec3 v) {
    return {-v.x, v.y, v.z};
}
Quat mirror(Quat q) {
    // Mirroring x keeps the x part of the axis and flips y and z. A quarter turn about +y that
    // took +z to +x now takes +z to -x, which is the mirror image of the old result.
    return Quat(q.w, q.x, -q.y, -q.z);
}
Mat4 mirror(const Mat4& m) {
    Mat4 s(1);
    s[0][0] = -1;
    // s is its own inverse, so a mirrored point goes in, is mirrored back, transformed by m, and
    // mirrored again. Mirroring on one side only would leave input and output in different spaces.
    return s * m * s;
}

// The order matters: nodes and their parents come first, the skin's joints need those, vertices
// are checked against the joint count, and clips refer to nodes by index. Everything is mirrored
// on the way in, so the finished ModelData holds only left-handed values.
std::shared_ptr<ModelData> convert(const tinygltf::Model& m, const std::filesystem::path& file) {
    auto d = std::make_shared<ModelData>();
    d->file = file.string();
    const int n = int(m.nodes.size());
    // All nodes must exist before the loop, because a parent writes its index into children that
    // may come later in the list.
    d->nodes.resize(n);
    for (int i = 0; i < n; ++i) {
        const auto& src = m.nodes[i];
        ModelNode& node = d->nodes[i];
        node.name = src.name.empty() ? "node" + std::to_string(i) : src.name;
        if (!src.matrix.empty())
            fail(file, "node \"" + node.name + "\" uses a matrix; use translation, rotation, scale");
        if (src.translation.size() == 3)
            node.position =
                mirror(Vec3(float(src.translation[0]), float(src.translation[1]), float(src.translation[2])));
        // glTF stores x, y, z, w but the Quat constructor takes w first.
        if (src.rotation.size() == 4)
            node.rotation = mirror(Quat(float(src.rotation[3]), float(src.rotation[0]),
                                        float(src.rotation[1]), float(src.rotation[2])));
        // Scale is not mirrored: a size along each axis is the same on both sides of the mirror.
        if (src.scale.size() == 3)
            node.scale = Vec3(float(src.scale[0]), float(src.scale[1]), float(src.scale[2]));
        for (int c : src.children) {
            // A child that already has a parent is refused, so every node has at most one. Longer
            // loops, such as 0 -> 1 -> 0, pass this test and are caught while the paths are built.
            if (c < 0 || c >= n || d->nodes[c].parent >= 0 || c == i)
                fail(file, "node \"" + node.name + "\" has a bad child " + std::to_string(c));
            d->nodes[c].parent = i;
        }
    }
    // Paths from the top; a cycle would never reach it.
    for (int i = 0; i < n; ++i) {
        std::string path = d->nodes[i].name;
        int steps = 0;
        for (int p = d->nodes[i].parent; p >= 0; p = d->nodes[p].parent) {
            // A node in a tree of n has at most n - 1 ancestors, so more than n steps can only
            // mean a loop.
            if (++steps > n) fail(file, "the node tree has a cycle");
            path = d->nodes[p].name + "/" + path;
        }
        d->nodes[i].path = path;
    }

    for (int i = 0; i < n; ++i)
        if (m.nodes[i].mesh >= 0 && m.nodes[i].skin >= 0) {
            // The first node with both a mesh and a skin is the one used; later ones are ignored.
            d->meshNode = i;
            break;
        }
    if (d->meshNode < 0) fail(file, "no skinned mesh (a node with both a mesh and a skin)");
    const auto& meshNode = m.nodes[d->meshNode];
    if (meshNode.mesh >= int(m.meshes.size()) || meshNode.skin >= int(m.skins.size()))
        fail(file, "the mesh node names a missing mesh or skin");
    const auto& skin = m.skins[meshNode.skin];
    if (skin.joints.empty()) fail(file, "the skin has no joints");
    for (int j : skin.joints) {
        if (j < 0 || j >= n) fail(file, "the skin names a missing joint node");
        // The skin's order must be kept: a vertex's joint number and the inverse bind matrices are
        // positions in this list, not node indices.
        d->joints.push_back(j);
    }
    // The skeleton root: the joint whose parent is no joint.
    for (int j : d->joints) {
        int p = d->nodes[j].parent;
        // Loops are already ruled out, so a non-empty joint list has at least one joint that
        // passes this test. The comparison with j lets the same joint be listed twice without
        // counting as a second root.
        if (p < 0 || std::find(d->joints.begin(), d->joints.end(), p) == d->joints.end()) {
            if (d->skeletonRoot >= 0 && d->skeletonRoot != j)
                fail(file, "the joints have more than one root");
            d->skeletonRoot = j;
        }
    }
    if (skin.inverseBindMatrices >= 0) {
        auto f = readAccessor(m, skin.inverseBindMatrices, 16, file, "inverse bind matrices");
        if (f.size() != d->joints.size() * 16) fail(file, "one inverse bind matrix per joint is needed");
        for (size_t j = 0; j < d->joints.size(); ++j) {
            Mat4 mat;
            // Both glTF and glm store matrices column by column, so the 16 floats can be copied as
            // they stand.
            std::memcpy(&mat[0][0], &f[j * 16], 16 * sizeof(float));
            d->inverseBind.push_back(mirror(mat));
        }
    } else {
        // glTF treats missing inverse bind matrices as identity, and the list still gets one entry
        // per joint.
        d->inverseBind.assign(d->joints.size(), Mat4(1));
    }

    const auto& mesh = m.meshes[meshNode.mesh];
    for (const auto& prim : mesh.primitives) {
        if (prim.mode != TINYGLTF_MODE_TRIANGLES) fail(file, "only triangle meshes are drawn");
        // Returns the accessor index of a required attribute, or fails the whole load when the
        // primitive lacks it.
        auto attr = [&](const char* name) {
            auto it = prim.attributes.find(name);
            if (it == prim.attributes.end()) fail(file, std::string("a primitive has no ") + name);
            return it->second;
        };
        auto pos = readAccessor(m, attr("POSITION"), 3, file, "POSITION");
        auto nrm = readAccessor(m, attr("NORMAL"), 3, file, "NORMAL");
        auto jnt = readAccessor(m, attr("JOINTS_0"), 4, file, "JOINTS_0");
        auto wgt = readAccessor(m, attr("WEIGHTS_0"), 4, file, "WEIGHTS_0");
        size_t count = pos.size() / 3;
        // Equal lengths are what let the loop below subscript all four arrays by the same v
        // without further checks.
        if (nrm.size() != count * 3 || jnt.size() != count * 4 || wgt.size() != count * 4)
            fail(file, "a primitive's attributes differ in length");
        // Every primitive numbers its vertices from 0, but all share one array. If 100 vertices
        // are already stored, this primitive's index 5 is written as 105.
        uint32_t base = uint32_t(d->vertices.size());
        for (size_t v = 0; v < count; ++v) {
            ModelVertex mv;
            mv.position = mirror(Vec3(pos[v * 3], pos[v * 3 + 1], pos[v * 3 + 2]));
            mv.normal = mirror(Vec3(nrm[v * 3], nrm[v * 3 + 1], nrm[v * 3 + 2]));
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                mv.joints[k] = jnt[v * 4 + k];
                mv.weights[k] = wgt[v * 4 + k];
                // Only joints with a positive weight are checked, as an unused slot may hold any
                // number.
                if (mv.weights[k] > 0 && mv.joints[k] >= float(d->joints.size()))
                    fail(file, "a vertex names joint " + std::to_string(int(mv.joints[k])) + " of " +
                                   std::to_string(d->joints.size()));
                sum += mv.weights[k];
            }
            if (sum <= 0) fail(file, "a vertex has no joint weight");
            // The weights are scaled to add up to 1: 0.5 and 0.25 become about 0.667 and 0.333.
            // The test above keeps this from dividing by zero.
            for (float& w : mv.weights) w /= sum;
            d->vertices.push_back(mv);
        }
        ModelPart part;
        part.firstIndex = uint32_t(d->indices.size());
        if (prim.indices < 0) fail(file, "a primitive has no indices");
        auto idx = readAccessor(m, prim.indices, 1, file, "indices");
        if (idx.size() % 3) fail(file, "a primitive's indices are not whole triangles");
        for (size_t t = 0; t < idx.size(); t += 3) {
            for (int k : {0, 2, 1}) {  // mirroring turns the winding round
                // The limit is this primitive's own vertex count, tested before base is added, so
                // an index cannot reach into another primitive's vertices.
                if (idx[t + k] >= float(count)) fail(file, "an index points past the vertices");
                d->indices.push_back(base + uint32_t(idx[t + k]));
            }
        }
        part.indexCount = uint32_t(idx.size());
        if (prim.material >= 0 && prim.material < int(m.materials.size())) {
            const auto& c = m.materials[prim.material].pbrMetallicRoughness.baseColorFactor;
            // Without a material, the part keeps the colour that ModelPart starts with.
            if (c.size() == 4) part.color = Color{float(c[0]), float(c[1]), float(c[2]), float(c[3])};
        }
        d->parts.push_back(part);
    }
    if (d->vertices.empty()) fail(file, "the mesh has no vertices");
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    // The bounds cover the stored positions, before any joint moves them.
    d->boundsMin = d->boundsMax = d->vertices[0].position;
    for (const auto& v : d->vertices) {
        d->boundsMin = glm::min(d->boundsMin, v.position);
        d->boundsMax = glm::max(d->boundsMax, v.position);
    }

    for (const auto& a : m.animations) {
        ModelClip clip;
        clip.name = a.name;
        if (clip.name.empty()) fail(file, "an animation has no name");
        for (const auto& ch : a.channels) {
            if (ch.target_node < 0 || ch.target_node >= n)
                fail(file, "clip \"" + clip.name + "\" animates a missing node");
            if (ch.sampler < 0 || ch.sampler >= int(a.samplers.size()))
                fail(file, "clip \"" + clip.name + "\" has a channel without a sampler");
            const auto& s = a.samplers[ch.sampler];
            ModelChannel c;
            c.node = ch.target_node;
            int width = 3;
            if (ch.target_path == "translation")
                c.property = ModelChannel::Property::Position;
            else if (ch.target_path == "rotation")
                c.property = ModelChannel::Property::Rotation, width = 4;
            else if (ch.target_path == "scale")
                c.property = ModelChannel::Property::Scale;
            else
                continue;  // morph weights: not used by the figures
            // Only STEP is remembered. CUBICSPLINE channels lose their tangents below, so they end
            // up stored just like LINEAR ones.
            c.step = s.interpolation == "STEP";
            c.times = readAccessor(m, s.input, 1, file, "clip \"" + clip.name + "\" times");
            auto values = readAccessor(m, s.output, width, file, "clip \"" + clip.name + "\" values");
            size_t keys = c.times.size();
            if (keys == 0) fail(file, "clip \"" + clip.name + "\" has a channel without keys");
            bool cubic = s.interpolation == "CUBICSPLINE";
            // A cubic key holds an in-tangent, a value and an out-tangent, so 10 rotation keys
            // need 10 * 4 * 3 = 120 floats, against 40 for the other modes.
            if (values.size() != keys * width * (cubic ? 3 : 1))
                fail(file, "clip \"" + clip.name + "\" has as many values as keys");
            // Equal neighbouring times are accepted; only a fall is refused. This order also makes
            // the last key the latest, which the clip length below relies on.
            for (size_t k = 1; k < keys; ++k)
                if (c.times[k] < c.times[k - 1]) fail(file, "clip \"" + clip.name + "\" has times that fall");
            for (size_t k = 0; k < keys; ++k) {
                // For key 2 of a rotation the value starts at (2 * 3 + 1) * 4 = 28 when cubic, and
                // at 2 * 4 = 8 otherwise.
                const float* v =
                    &values[(cubic ? k * 3 + 1 : k) * width];  // a cubic key's value is its middle
                if (width == 4) {
                    Quat q = mirror(Quat(v[3], v[0], v[1], v[2]));
                    // Rotations are stored as x, y, z, w, so a reader must move w to the front
                    // when building a Quat.
                    c.values.insert(c.values.end(), {q.x, q.y, q.z, q.w});
                } else if (c.property == ModelChannel::Property::Position) {
                    Vec3 p = mirror(Vec3(v[0], v[1], v[2]));
                    c.values.insert(c.values.end(), {p.x, p.y, p.z});
                } else {
                    c.values.insert(c.values.end(), {v[0], v[1], v[2]});
                }
            }
            // The clip lasts as long as its longest channel: last keys at 1.5 and 2.0 give 2.0.
            // Skipped channels do not count.
            clip.length = std::max(clip.length, c.times.back());
            clip.channels.push_back(std::move(c));
        }
        d->clips.push_back(std::move(clip));
    }
    return d;
}

// Models already read, by name. The lock must be held for any use of the map; the models
// themselves are const and can be shared once handed out.
struct Cache {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const ModelData>> models;
};
// A local static is built on first use, and C++ makes that safe between threads, so the cache is
// ready even if it is asked for during start-up.
Cache& cache() {
    static Cache c;
    return c;
}

// The variable exists for its initialiser, which registers the kind during static initialisation,
// so registerAssetKind has to work that early. The check only looks for the file and does not
// parse it.
const bool registered = [] {
    registerAssetKind("model", [](const std::string& n) { return std::filesystem::exists(Models::file(n)); });
    return true;
}();

}  // namespace

// Names need not be unique; the first match in file order wins, and -1 means none.
int ModelData::findNode(const std::string& name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return int(i);
    return -1;
}

// The pointer leads into this object's clips, so the caller must keep the ModelData alive while
// using it. Null means no such clip.
const ModelClip* ModelData::findClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

namespace Models {

std::filesystem::path file(const std::string& name) {
    return assetsDir() / "models" / (name + ".glb");
}

// Reads the file afresh on every call and bypasses the cache, which get() adds on top.
std::shared_ptr<const ModelData> read(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) throw ModelError(path.string() + ": no such file");
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    bool ok = loader.LoadBinaryFromFile(&m, &err, &warn, path.string());
    if (!ok) {
        // The warning text is used only when a failed load gave no error text; after a successful
        // load, warnings are dropped.
        std::string what = err.empty() ? warn : err;
        while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) what.pop_back();
        throw ModelError(path.string() + ": not a readable glTF binary" + (what.empty() ? "" : ": " + what));
    }
    return convert(m, path);
}

// The lock is held while the file is read, so two threads asking for the same new model read it
// once, and other callers wait meanwhile. If read() throws, nothing is stored and the next call
// tries again.
std::shared_ptr<const ModelData> get(const std::string& name) {
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    if (auto it = c.models.find(name); it != c.models.end()) return it->second;
    auto d = read(file(name));
    c.models[name] = d;
    return d;
}

}  // namespace Models

}  // namespace morgla
