/*
 * Loads small JSON scenes and templates from disk and checks the objects that come out, or the one
 * error message when a file is wrong. The fixture points the asset root at a temporary folder,
 * each test writes its files there, and the loader is then given paths relative to that root.
 * Results are looked up through the scene manager's single instance. A test component with a field
 * of each supported kind shows how values, references and template paths travel from JSON into
 * C++.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine::Testing {
namespace {

// Carries a number, an integer, a text, a vector, both kinds of reference and a template path, so
// one component exercises each kind of field the tests load.
struct Mover : Component {
    float speed = 1.0f;
    int laps = 0;
    std::string label;
    glm::vec3 offset{0.0f};
    Ref<GameObject> target;
    Ref<Mover> buddy;
    TemplateRef spawn;
    // Left out of Reflect, so a file cannot set it; only Awake writes it.
    bool awokenWithTarget = false;
    // The visitor gets each JSON key together with the field it fills. The same names end the
    // paths in error messages, as in "/objects/0/components/0/speed", so renaming one changes both
    // the file format and the messages.
    template <class F>
    void Reflect(F& f) {
        f("speed", speed);
        f("laps", laps);
        f("label", label);
        f("offset", offset);
        f("target", target);
        f("buddy", buddy);
        f("spawn", spawn);
    }
    // References are resolved before Awake.
    void Awake() override { awokenWithTarget = target.alive(); }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Register<Mover>("Mover");
        // The process id keeps test processes that run at the same time out of each other's files.
        _root = std::filesystem::temp_directory_path() / ("skyvane-assets-" + std::to_string(::getpid()));
        // Both folders must exist before Write is called, because an ofstream does not create
        // missing directories.
        std::filesystem::create_directories(_root / "scenes");
        std::filesystem::create_directories(_root / "templates");
        Assets::SetRoot(_root);
    }
    void TearDown() override { std::filesystem::remove_all(_root); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line loads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(_root / path) << text; }
    // Turns only an AssetError into text; an exception of another type escapes and fails the test.
    std::string LoadError(const std::string& path) {
        try {
            SceneLoader::LoadSceneFile(path);
        } catch (const AssetError& e) {
            return e.what();
        }
        return "";
    }
    std::filesystem::path _root;
};

TEST_F(SceneLoaderTest, BuildsObjectsComponentsChildrenAndReferences) {
    // "target" points to an object listed earlier, "buddy" to a child that comes after the
    // component naming it. Both directions have to work, and the child's being inactive must not
    // stop its component from being found.
    Write("scenes/A.json", R"({"objects":[
      {"id":"goal","name":"Goal","tag":"Finish","position":[1,2,3]},
      {"id":"m","name":"Runner","components":[{"type":"Mover","speed":2.5,"laps":3,"label":"x","offset":[0,1,0],
         "target":{"ref":"goal"},"buddy":{"ref":"m2"}}],
       "children":[{"id":"m2","name":"Child","active":false,"components":[{"type":"Mover"}]}]}
    ]})");
    SceneLoader::LoadSceneFile("scenes/A.json");
    GameObject* runner = SceneManager::Instance().Find("Runner");
    ASSERT_NE(runner, nullptr);
    Mover* mover = runner->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->laps, 3);
    EXPECT_EQ(mover->target->name(), "Goal");
    EXPECT_EQ(mover->target->tag(), "Finish");
    EXPECT_EQ(mover->buddy->gameObject().name(), "Child");
    EXPECT_TRUE(mover->awokenWithTarget);
    EXPECT_FALSE(mover->buddy->gameObject().activeSelf());
    EXPECT_EQ(runner->transform().childCount(), 1);
}

TEST_F(SceneLoaderTest, TemplatesAreCopiedWithOverrides) {
    Write("templates/T.json", R"({"objects":[{"name":"Coin","components":[{"type":"Mover","speed":4}],
      "children":[{"name":"Glow"}]}]})");
    Write("scenes/B.json", R"({"objects":[{"template":"templates/T.json","name":"Coin2","position":[0,5,0],
      "components":[{"type":"Mover","laps":9}]}]})");
    SceneLoader::LoadSceneFile("scenes/B.json");
    GameObject* coin = SceneManager::Instance().Find("Coin2");
    ASSERT_NE(coin, nullptr);
    // The scene's Mover entry is merged into the template's Mover rather than added beside it: one
    // component, with speed 4 from the template and laps 9 from the scene.
    EXPECT_EQ(coin->GetComponents<Mover>().size(), 1u);
    EXPECT_FLOAT_EQ(coin->GetComponent<Mover>()->speed, 4.0f);
    EXPECT_EQ(coin->GetComponent<Mover>()->laps, 9);
    // Instantiating from code gives a separate object with its own id, and the template's child
    // comes along.
    GameObject& copy = SceneLoader::Instantiate(TemplateRef{"templates/T.json"});
    EXPECT_NE(copy.GetInstanceID(), coin->GetInstanceID());
    EXPECT_EQ(copy.transform().childCount(), 1);
}

struct ErrorCase {
    const char* text;
    const char* expected;
};

TEST_F(SceneLoaderTest, MalformedFilesGiveOneMessageWithFilePathAndExpectation) {
    // Each message reads file, JSON path, expectation. Text that does not parse and a wrong top
    // level are both reported at "/". In the syntax case the second line is two spaces, a brace
    // and then the comma, hence column 4.
    const ErrorCase cases[] = {
        {R"({"objects":[{"components":[{"type":"Mover","speed":"fast"}]}]})",
         "scenes/E.json: /objects/0/components/0/speed: expected a number"},
        {R"({"objects":[{"position":[1,2]}]})", "scenes/E.json: /objects/0/position: expected an array of 3 numbers"},
        {R"({"objects":[{"components":[{"type":"Nope"}]}]})",
         "scenes/E.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects":[{"components":[{"type":"Mover","target":{"ref":"ghost"}}]}]})",
         "scenes/E.json: /objects/0/components/0/target: no object with id \"ghost\" in this file"},
        {R"({"objects":[{"components":[{"type":"Mover","buddy":{"ref":"g"}}]},{"id":"g"}]})",
         "scenes/E.json: /objects/0/components/0/buddy: object \"g\" has no Mover component"},
        {R"({"objects":[{"nmae":"typo"}]})", "scenes/E.json: /objects/0/nmae: unknown object property"},
        {"{\"objects\": [\n  {,}\n]}", "scenes/E.json: /: not valid JSON at line 2, column 4"},
        {R"({"things":[]})", "scenes/E.json: /: expected an object with an \"objects\" array"},
    };
    for (const ErrorCase& c : cases) {
        Write("scenes/E.json", c.text);
        // All cases reuse one path, so without this a cached copy of the previous text could be
        // loaded in place of the new one.
        Assets::ClearCache();
        EXPECT_EQ(LoadError("scenes/E.json"), c.expected) << c.text;
        // A failed load leaves nothing half-built behind.
        EXPECT_TRUE(SceneManager::Instance().objects().empty()) << c.text;
    }
}

TEST_F(SceneLoaderTest, MissingFileNamesWhereItLooked) {
    std::string message = LoadError("scenes/Missing.json");
    // Only a part of the message is compared, so it may go on to say where the file was looked
    // for.
    EXPECT_NE(message.find("scenes/Missing.json: /: cannot read the file"), std::string::npos) << message;
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
