// Skinned figures: the game's models with their skeletons and clips, skinning, cross-fades of
// model clips, limp bodies, and the errors of broken model files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/limp.h"
#include "engine/model.h"
#include "engine/physics.h"
#include "engine/scenes.h"
#include "engine/skinned.h"
#include "test_support.h"

using namespace morgla;

namespace {

// A figure built in code as the house generator writes it: "<Who>Figure" with the Animation,
// "<Who>Skin" drawing over the bones below "<Who>Bone".
struct Figure {
    Engine engine;
    GameObject* root = nullptr;
    GameObject* skeleton = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    Animation* anim = nullptr;
    explicit Figure(const std::string& who, const json& clips) {
        engine.installSystems();
        auto model = Models::get(who);
        root = &engine.scene().create(who + "Figure");
        GameObject& skinObject = engine.scene().create(who + "Skin", root);
        skeleton = &engine.scene().create(who + "Bone", root);
        buildSkeleton(*model, *skeleton);
        skin = &skinObject.addComponent<SkinnedMeshRenderer>();
        skin->model.name = who;
        skin->rootBone.reset(skeleton);
        skin->onLoaded();
        anim = &root->addComponent<Animation>();
        anim->model = who;
        auto problems = anim->setClips(clips);
        EXPECT_TRUE(problems.empty()) << problems.front();
        engine.frame(1.0 / 60);
    }
    GameObject* bone(const std::string& name) {
        for (GameObject* o : engine.scene().ordered())
            if (o->name() == name) return o;
        return nullptr;
    }
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine.frame(1.0 / 60);
    }
    // A vertex carried by these joints only (the first found), or -1.
    int vertexOnlyOn(const std::set<std::string>& joints) const {
        const ModelData& m = *skin->modelData();
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            bool only = true;
            for (int k = 0; k < 4; ++k)
                if (m.vertices[i].weights[k] > 0 &&
                    !joints.count(m.nodes[m.joints[size_t(m.vertices[i].joints[k])]].name))
                    only = false;
            if (only) return int(i);
        }
        return -1;
    }
};

json clip(const std::string& name, const char* wrap = "loop") {
    return {{"modelClip", name}, {"wrap", wrap}};
}

float angleBetween(Quat a, Quat b) {
    return 2 * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b)))));
}

}  // namespace

TEST(Figures, EachModelHasItsSkeletonMeshAndClips) {
    struct Case {
        std::string who;
        std::vector<std::string> clips;  // walk, run, idle, search, catch and the behaviours' own
        bool standsOnTheFloor;           // the creature sits low in its water
    };
    std::vector<Case> cases = {
        {"Morgla",
         {"Walk", "Run", "idle", "Look", "Catch", "Hit", "lookBed", "arrowHit", "diskar", "spelarPiano",
          "pepperHit"},
         true},
        {"Krumlo", {"walk", "run", "idle", "search", "catch", "attack", "underbed", "arrowHit"}, true},
        {"Monster", {"walk", "run", "idle", "search", "catch", "attack"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        auto m = Models::get(c.who);
        ASSERT_GE(m->meshNode, 0);
        EXPECT_EQ(m->nodes[m->meshNode].name, c.who + "Skin");
        EXPECT_EQ(m->nodes[m->skeletonRoot].name, c.who + "Bone");
        EXPECT_LE(m->joints.size(), 32u);
        EXPECT_GT(m->vertices.size(), 500u);
        EXPECT_EQ(m->inverseBind.size(), m->joints.size());
        for (const auto& v : m->vertices) {
            float sum = v.weights[0] + v.weights[1] + v.weights[2] + v.weights[3];
            ASSERT_NEAR(sum, 1, 1e-4);
            for (int k = 0; k < 4; ++k)
                if (v.weights[k] > 0) {
                    ASSERT_LT(size_t(v.joints[k]), m->joints.size());
                }
        }
        for (const auto& name : c.clips) {
            const ModelClip* clip = m->findClip(name);
            ASSERT_NE(clip, nullptr) << name;
            EXPECT_GT(clip->length, 0.2f) << name;
            EXPECT_FALSE(clip->channels.empty()) << name;
        }
        if (c.standsOnTheFloor) {
            EXPECT_NEAR(m->boundsMin.y, 0, 0.08);
            EXPECT_GT(m->boundsMax.y, 2.0f);
        }
    }
    // The bind pose is the rest pose: a figure built from its model draws every vertex where the
    // model has it.
    Figure f("Morgla", json::object());
    for (size_t i = 0; i < f.skin->modelData()->vertices.size(); i += 97) {
        Vec3 p = f.skin->skinnedPosition(i), q = f.skin->modelData()->vertices[i].position;
        ASSERT_NEAR(glm::distance(p, q), 0, 1e-4) << i;
    }
}

TEST(Figures, AClipMovesTheBonesAndTheVerticesTheyCarry) {
    // The catch reaches out with both arms: the hands' vertices go forward and up with their bones,
    // the feet stay where they are.
    Figure f("Morgla", {{"Catch", clip("Catch", "once")}});
    int hand = f.vertexOnlyOn({"HandR"}), foot = f.vertexOnlyOn({"FootL", "LowerLegL"});
    ASSERT_GE(hand, 0);
    ASSERT_GE(foot, 0);
    GameObject* handBone = f.bone("HandR");
    ASSERT_NE(handBone, nullptr);
    Vec3 handBefore = f.skin->skinnedPosition(hand), footBefore = f.skin->skinnedPosition(foot);
    Vec3 boneBefore = handBone->transform().position();
    float offsetBefore = glm::distance(handBefore, boneBefore);

    f.anim->play("Catch");
    f.run(1.0);
    Vec3 handAfter = f.skin->skinnedPosition(hand), boneAfter = handBone->transform().position();
    EXPECT_GT(handAfter.z - handBefore.z, 0.5f);
    EXPECT_GT(handAfter.y - handBefore.y, 0.4f);
    EXPECT_GT(boneAfter.z - boneBefore.z, 0.5f);
    // Carried rigidly by its one bone.
    EXPECT_NEAR(glm::distance(handAfter, boneAfter), offsetBefore, 1e-4);
    EXPECT_NEAR(glm::distance(f.skin->skinnedPosition(foot), footBefore), 0, 1e-4);

    // A vertex weighed between two bones goes part of the way with each.
    const ModelData& m = *f.skin->modelData();
    std::vector<Mat4> mats;
    f.skin->skinMatrices(mats);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const ModelVertex& v = m.vertices[i];
        if (v.weights[1] < 0.3f) continue;
        Vec3 a = Vec3(mats[size_t(v.joints[0])] * Vec4(v.position, 1));
        Vec3 b = Vec3(mats[size_t(v.joints[1])] * Vec4(v.position, 1));
        if (glm::distance(a, b) < 0.05f) continue;
        Vec3 p = f.skin->skinnedPosition(i);
        float w = v.weights[0] + v.weights[1];
        Vec3 expected = (a * v.weights[0] + b * v.weights[1]) / w;
        if (w > 0.999f) {
            EXPECT_NEAR(glm::distance(p, expected), 0, 1e-4);
            return;
        }
    }
    ADD_FAILURE() << "no vertex shared by two bones that the catch pulls apart";
}

TEST(Figures, CrossFadingModelClipsBlendsTheBonePoses) {
    // Where the cross-fade from idle to the catch stands half way, the upper arm's rotation lies
    // between the two clips' rotations at the same clip times.
    json clips = {{"idle", clip("idle")}, {"Catch", clip("Catch", "once")}};
    Figure blend("Morgla", clips), idleOnly("Morgla", clips), catchOnly("Morgla", clips);
    blend.anim->play("idle");
    idleOnly.anim->play("idle");
    blend.run(1.0);
    idleOnly.run(1.0);
    blend.anim->crossFade("Catch", 1.0f);
    catchOnly.anim->play("Catch");
    blend.run(0.5);
    idleOnly.run(0.5);
    catchOnly.run(0.5);
    EXPECT_NEAR((*blend.anim)["Catch"].weight(), 0.5f, 0.02f);

    Quat a = idleOnly.bone("UpperArmR")->transform().localRotation();
    Quat b = catchOnly.bone("UpperArmR")->transform().localRotation();
    Quat mixed = blend.bone("UpperArmR")->transform().localRotation();
    float apart = angleBetween(a, b);
    ASSERT_GT(apart, 0.3f);
    EXPECT_NEAR(angleBetween(a, mixed), apart / 2, apart * 0.1f);
    EXPECT_NEAR(angleBetween(mixed, b), apart / 2, apart * 0.1f);

    // Once the fade is over the catch alone holds the arm.
    blend.run(0.6);
    catchOnly.run(0.6);
    EXPECT_LT(angleBetween(blend.bone("UpperArmR")->transform().localRotation(),
                           catchOnly.bone("UpperArmR")->transform().localRotation()),
              1e-3f);
}

TEST(Figures, BrokenOrMissingModelFilesAreErrorsNamingTheFile) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir / "models");
    std::string good = testing_support::readFile(Models::file("Krumlo"));
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file
        const char* says;
    };
    std::string noSkin = good;
    // The same file with its skin's key renamed: a mesh that nothing bends.
    auto at = noSkin.find("\"skin\":0");
    ASSERT_NE(at, std::string::npos);
    noSkin.replace(at, 8, "\"sk_n\":0");
    std::vector<Case> cases = {
        {"Missing", "", "no such file"},
        {"NotGltf", "this is not a model", "not a readable glTF binary"},
        {"Truncated", good.substr(0, good.size() / 3), "not a readable glTF binary"},
        {"NoSkin", noSkin, "no skinned mesh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = dir / "models" / (std::string(c.name) + ".glb");
        if (!c.bytes.empty()) testing_support::writeFile(file, c.bytes);
        try {
            Models::read(file);
            ADD_FAILURE() << "read without an error";
        } catch (const ModelError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }

    // In a scene, the loader's check reports it with the object and the file.
    testing_support::writeFile(dir / "scene.json", R"({"scene": "Broken", "objects": [
        {"name": "Figure", "children": [
          {"name": "BrokenSkin", "components": [
            {"type": "SkinnedMeshRenderer", "model": "NotGltf", "rootBone": "Figure/BrokenBone"}]},
          {"name": "BrokenBone"}]}]})");
    const char* saved = std::getenv("MORGLA_ASSETS");
    std::string savedValue = saved ? saved : "";
    setenv("MORGLA_ASSETS", dir.path().c_str(), 1);
    Engine engine;
    try {
        engine.buildScene(dir / "scene.json");
        ADD_FAILURE() << "the scene loaded";
    } catch (const LoadError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Figure/BrokenSkin"), std::string::npos) << what;
        EXPECT_NE(what.find((dir / "models" / "NotGltf.glb").string()), std::string::npos) << what;
    }
    if (saved)
        setenv("MORGLA_ASSETS", savedValue.c_str(), 1);
    else
        unsetenv("MORGLA_ASSETS");
}

TEST(Figures, AKnockedOutFigureFallsLimpAndComesToRestOnTheFloor) {
    struct Case {
        std::string who;
        float mass;
    };
    for (const Case& c : std::vector<Case>{{"Morgla", 60}, {"Krumlo", 110}}) {
        SCOPED_TRACE(c.who);
        Figure f(c.who, {{"Walk", clip(c.who == "Morgla" ? "Walk" : "walk")}});
        GameObject& floor = f.engine.scene().create("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().setSize({20, 1, 20});
        // The enemy's own collider, moved by its agent up to the knock-out, is still where the body
        // stands: the limbs must not be thrown out of it.
        GameObject& enemy = f.engine.scene().create("Enemy");
        auto& capsule = enemy.addComponent<CapsuleCollider>();
        capsule.setRadius(0.45f);
        capsule.setHeight(2.7f);
        f.run(1.0 / 60);
        enemy.transform().setPosition({0, 1.3f, 0});
        f.anim->play("Walk");
        f.run(0.4);
        LimpBody& limp = f.root->addComponent<LimpBody>();
        limp.skin.reset(&f.skin->gameObject());
        limp.mass = c.mass;
        Vec3 headStart = f.bone("Head")->transform().position();
        limp.goLimp();
        EXPECT_FALSE(f.anim->isPlaying());
        EXPECT_GE(limp.limbCount(), 10u);  // trunk, head, arms and legs in two parts each at least

        // It falls: within two seconds the head is near the floor; the skin never goes through it.
        const ModelData& m = *f.skin->modelData();
        auto lowestVertex = [&] {
            float y = 1e9f;
            for (size_t i = 0; i < m.vertices.size(); i += 5) y = std::min(y, f.skin->skinnedPosition(i).y);
            return y;
        };
        float lowest = 1e9f;
        for (int i = 0; i < 120; ++i) {
            f.run(1.0 / 60);
            lowest = std::min(lowest, lowestVertex());
        }
        EXPECT_LT(f.bone("Head")->transform().position().y, 0.7f);
        EXPECT_GT(lowest, -0.1f);
        // And lies still: the bones stop moving, the skin with them, all above the floor.
        f.run(8.0);
        Vec3 head = f.bone("Head")->transform().position();
        f.run(0.5);
        EXPECT_LT(glm::distance(f.bone("Head")->transform().position(), head), 0.01f);
        EXPECT_LT(limp.fastestSpeed(), 0.05f);
        EXPECT_GT(limp.lowestPoint(), -0.03f);
        EXPECT_GT(lowestVertex(), -0.1f);
        // It lies about where it stood.
        Vec3 p = f.bone(c.who + "Bone")->transform().position();
        EXPECT_LT(glm::length(Vec2(p.x - headStart.x, p.z - headStart.z)), 2.0f);
    }
}
