/*
 * Writes small scene and picture files into a temporary asset folder and loads them through the
 * real loaders. The scene tests follow a button action from its name in JSON to a method call, and
 * check that faulty fields are reported with a useful message. The sprite tests check that a
 * picture file takes precedence over a painted icon, and that painted sprites are made on demand
 * and kept. Assets and sprites are cached between loads, so the tests clear those caches where
 * fresh content matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "UiTestSupport.hpp"
#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRegistration.hpp"
#include "engine/ui/UiSprites.hpp"
#include "engine/ui/UiTextures.hpp"

#include <stb_image_write.h>

namespace Skyvane::Engine::Testing {
namespace {

// Stands in for a game screen whose method a button names in the scene file.
struct Counter : Component {
    int clicks = 0;
    void Click() { ++clicks; }
};

// Gives each test an asset folder of its own and registers the names that the JSON refers to.
// Registration has to come before loading, since the loader finds component types and button
// methods by these strings.
class UiAssetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterUiComponents();
        ComponentRegistry::Register<Counter>("Counter");
        UiMethods::Register<Counter>("Counter.Click", &Counter::Click);
        // The process id keeps test processes running at the same time out of each other's folder.
        _root = std::filesystem::temp_directory_path() / ("skyvane-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "scenes");
        Assets::SetRoot(_root);
        Assets::ClearCache();
    }
    void TearDown() override {
        UiTest::TearDown();
        std::filesystem::remove_all(_root);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a loader opens it.
    void Write(const std::string& text) { std::ofstream(_root / "scenes/ui.json") << text; }
    std::filesystem::path _root;
};

TEST_F(UiAssetTest, WidgetsAndTheirActionsLoadFromJson) {
    // The button's target refers to the id "canvas", the object that also carries the Counter. The
    // button's rectangle is 200 wide and placed at (300, 300), where the tap below lands.
    Write(R"({"objects": [
      {"id": "canvas", "name": "UI", "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "Counter"}],
       "children": [
         {"id": "play", "name": "Play", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 300], "sizeDelta": [200, 200]},
            {"type": "Image", "color": [0.2, 0.6, 1, 1], "cornerRadius": 30},
            {"type": "Button", "onClick": [{"target": {"ref": "canvas"}, "method": "Counter.Click"}]}],
          "children": [{"name": "Label", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "Play", "alignment": "LowerRight", "fontSize": 64}]}]},
         {"name": "Volume", "components": [
            {"type": "UiRect"},
            {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 30, "fillRect": {"ref": "fill"}}],
          "children": [{"id": "fill", "name": "Fill", "components": [{"type": "UiRect"}]}]}]}]})");
    SceneLoader::LoadSceneFile("scenes/ui.json");

    GameObject* ui = SceneManager::Instance().Find("UI");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetComponent<Canvas>()->sortingOrder, 3);
    Text* label = SceneManager::Instance().Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label->alignment, UiAlignment::LowerRight);
    Slider* slider = SceneManager::Instance().Find("Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value, 10) << "a loaded value outside the range is clamped on start";
    // The clamped value 10 in a range of 0 to 10 is a fraction of 1, so the fill reaches the full
    // width.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);

    Tap({300, 300});
    EXPECT_EQ(ui->GetComponent<Counter>()->clicks, 1);
}

// Every snippet becomes the only component of object "a". The second case therefore has a valid
// target and fails on the method, while the third has a valid method and fails on the target.
TEST_F(UiAssetTest, BadUiFieldsNameTheirPlace) {
    struct Case {
        const char* component;
        const char* message;
    } cases[] = {
        {R"({"type": "Text", "alignment": "Sideways"})", "/objects/0/components/0/alignment"},
        {R"({"type": "Button", "onClick": [{"target": {"ref": "a"}, "method": "Counter.Nope"}]})", "unknown method \"Counter.Nope\""},
        {R"({"type": "Button", "onClick": [{"target": {"ref": "nobody"}, "method": "Counter.Click"}]})", "no object with id \"nobody\""},
    };
    for (const Case& c : cases) {
        Write(std::string(R"({"objects": [{"id": "a", "components": [)") + c.component + "]}]}");
        // Every case rewrites the same path, so a cached copy would repeat the previous case's
        // scene.
        Assets::ClearCache();
        // Stays empty if loading succeeds, and the search below then fails the test.
        std::string error;
        try {
            SceneLoader::LoadSceneFile("scenes/ui.json");
        } catch (const AssetError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << c.component << " gave: " << error;
    }
}

TEST_F(UiAssetTest, SpritesComeFromPngFilesBeforePaintedIcons) {
    // A 2x1 picture named like a painted icon: the file wins. Grey-and-alpha input still arrives as RGBA.
    std::filesystem::create_directories(_root / "ui/sprites");
    const unsigned char greyAlpha[] = {255, 255, 0, 128};
    // Two pixels of two channels each make a row stride of 4 bytes.
    ASSERT_TRUE(stbi_write_png((_root / "ui/sprites/circle.png").c_str(), 2, 1, 2, greyAlpha, 4));
    // Drops any circle already painted, so that the next Get looks for the file.
    UiSprites::Clear();
    const UiSprite* circle = UiSprites::Get("circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->size, glm::vec2(2, 1));
    const UiTexture* picture = UiTextures::Get(circle->texture);
    ASSERT_NE(picture, nullptr);
    // The grey value is repeated into red, green and blue, and alpha is kept: (0, 128) becomes 0,
    // 0, 0, 128.
    EXPECT_EQ(picture->pixels, (std::vector<uint8_t>{255, 255, 255, 255, 0, 0, 0, 128}));
    EXPECT_EQ(UiSprites::Get("no such picture"), nullptr);
    UiSprites::Clear();  // later tests get the painted circle again
}

TEST_F(UiAssetTest, APainterTheGameAddsPaintsItsSpriteOnFirstUseAndOutlivesClear) {
    int painted = 0;
    UiSprites::AddPainter("badge", [&painted] {
        ++painted;
        SpritePainter p(32, 16);
        p.Fill(SpritePainter::Circle({8, 8}, 6), glm::vec4(1, 0, 0, 1));
        return p;
    });
    const std::vector<std::string> names = UiSprites::PainterNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "badge"), names.end());
    // Clear discards finished sprites but not the registered painters, so the Get below can still
    // paint the badge.
    UiSprites::Clear();
    const UiSprite* badge = UiSprites::Get("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->size, glm::vec2(32, 16));
    EXPECT_EQ(UiSprites::Get("badge"), badge);
    // The count also shows that listing the painter names did not paint anything.
    EXPECT_EQ(painted, 1) << "painted once, then kept";
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
