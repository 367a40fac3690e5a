/*
 * Turns small inline JSON scenes into live objects and checks what the loader makes of them. The
 * fixture registers the render component types before every test, then runs the steps of a level
 * load: open a build, create the objects, resolve references, close the build. One test reads a
 * good scene back through its components, the other collects error texts from faulty ones. Both
 * work on the single shared SceneManager, so objects from one load stay there until it is cleared.
 */
#include <gtest/gtest.h>

#include "engine/assets/FieldReader.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadText.hpp"
#include "engine/render/MeshLibrary.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleBurst.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/engine/render/TestRig.hpp"

namespace Skyvane::Engine::Testing {
namespace {

class RenderComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterRenderComponents(); }
    // References are resolved only after every object has been built, so one may point to an
    // object later in the array. When building throws, EndBuild is not reached.
    std::vector<GameObject*> Load(const nlohmann::json& objects) {
        LoadContext context("level.json");
        SceneManager::Instance().BeginBuild();
        auto roots = SceneLoader::BuildObjects(objects, context, "/objects", nullptr);
        context.ResolveReferences();
        SceneManager::Instance().EndBuild(roots);
        return roots;
    }
    // Only AssetError is caught here; another exception type escapes to the test framework and
    // fails the test.
    std::string LoadError(const nlohmann::json& objects) {
        try {
            Load(objects);
        } catch (const AssetError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(RenderComponentsTest, SceneFilesDescribeRenderersCamerasEffectsAndLabels) {
    // The kind has to be added before Load, which looks up the name "rig" while it builds the
    // third object.
    MeshLibrary::AddKind("rig", [](FieldReader&) { return TestRig(); });  // a kind of mesh the game adds
    auto roots = Load(nlohmann::json::parse(R"([
      {"name":"Rock","components":[{"type":"MeshRenderer","mesh":"rock","params":{"seed":3,"radius":2},
         "material":{"color":[0.3,0.3,0.35,1]},"castShadows":false}]},
      {"name":"Rock2","components":[{"type":"MeshRenderer","mesh":"rock","params":{"seed":3,"radius":2},
         "material":{"color":[0.3,0.3,0.35,1]}}]},
      {"name":"Rig","components":[{"type":"SkinnedMeshRenderer","mesh":"rig"}]},
      {"name":"Cam","tag":"MainCamera","components":[{"type":"Camera","fieldOfView":50,"far":600}]},
      {"name":"Hit","components":[{"type":"ParticleSystem","burst":40,"playOnAwake":true}]},
      {"name":"Label","components":[{"type":"HeadText","text":"1st","fontSize":60}]},
      {"name":"World","components":[{"type":"RenderSettings","skyHorizon":[1,0.9,0.8,1],"fogEnd":200}]}
    ])"));
    ASSERT_EQ(roots.size(), 7u);
    // The roots come back in the order of the JSON array, so the indices below follow the scene
    // text above.
    auto* rock = roots[0]->GetComponent<MeshRenderer>();
    auto* rock2 = roots[1]->GetComponent<MeshRenderer>();
    ASSERT_NE(rock, nullptr);
    EXPECT_FALSE(rock->castShadows);
    EXPECT_EQ(rock->mesh(), rock2->mesh());                              // one mesh for the same description
    EXPECT_EQ(&rock->sharedMaterial(), &rock2->sharedMaterial());        // and one shared material
    EXPECT_FLOAT_EQ(rock->sharedMaterial().color().b, 0.35f);
    auto* rig = roots[2]->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(rig, nullptr);
    // The JSON lists only a SkinnedMeshRenderer, yet a lookup for MeshRenderer must find one too.
    EXPECT_NE(roots[2]->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(rig->bones().size(), 5u);
    EXPECT_EQ(roots[2]->transform().childCount(), 1);                    // the bone tree hangs under Body
    EXPECT_EQ(Camera::main(), roots[3]->GetComponent<Camera>());
    EXPECT_FLOAT_EQ(Camera::main()->farClipPlane, 600.0f);
    // No Simulate call is made here: with playOnAwake the whole burst of 40 is already out when
    // Load returns.
    EXPECT_EQ(roots[4]->GetComponent<ParticleBurst>()->particleCount(), 40);
    EXPECT_EQ(roots[5]->GetComponent<HeadText>()->text(), "1st");
    Environment env = RenderSettings::Current();
    EXPECT_EQ(env.fogColor, glm::vec4(1, 0.9f, 0.8f, 1));                // fog follows the horizon
    EXPECT_FLOAT_EQ(env.fogEnd, 200.0f);
}

TEST_F(RenderComponentsTest, BadRenderFieldsNameTheirPlace) {
    // The message need only occur somewhere in the error. Cases that give just the path leave the
    // wording after it free.
    struct Case {
        const char* json;
        const char* message;
    };
    // Each path is the context's file name, the "/objects" prefix given to BuildObjects, then the
    // indices and field names down to the fault. Where two fields contradict each other, the
    // second is named: near 5 with far 1 is reported at far.
    for (const Case& c : {
             Case{R"([{"components":[{"type":"MeshRenderer","mesh":"teapot"}]}])",
                  "level.json: /objects/0/components/0/mesh: unknown mesh \"teapot\""},
             Case{R"([{"components":[{"type":"MeshRenderer","mesh":"box","params":{"size":[1,1]}}]}])",
                  "level.json: /objects/0/components/0/params/size: expected an array of 3 numbers"},
             Case{R"([{"components":[{"type":"MeshRenderer","mesh":"box","material":{"shader":"Glass"}}]}])",
                  "level.json: /objects/0/components/0/material/shader"},
             Case{R"([{"components":[{"type":"Camera","near":5,"far":1}]}])", "level.json: /objects/0/components/0/far"},
             Case{R"([{"components":[{"type":"RenderSettings","fogStart":50,"fogEnd":10}]}])",
                  "level.json: /objects/0/components/0/fogEnd"},
         }) {
        std::string error = LoadError(nlohmann::json::parse(c.json));
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " gave: " << error;
        // Load may have thrown between BeginBuild and EndBuild, so the scene is emptied before the
        // next case builds into it.
        SceneManager::Instance().Clear();
    }
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
