/*
 * Builds small canvases and checks the draw list that UiRenderer::Build makes of them: where the
 * vertices lie, their colours, and how quads are gathered into commands by texture. Each plain
 * quad gives four vertices and six indices, which is how the tests find a widget's part of the
 * list. No frame runs, since Build reads the scene as it stands. One list serves several builds,
 * each replacing what the last one left.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/GlyphAtlas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRenderer.hpp"
#include "engine/ui/UiSprites.hpp"
#include "engine/ui/UiTextures.hpp"

namespace Skyvane::Engine::Testing {
namespace {

using UiRendererTest = UiTest;

// Leaves sprite and corner radius unset, so the image draws as a plain quad on the white texture
// unless the caller changes the returned reference.
Image& MakeImage(UiRect& rect, glm::vec4 color) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    return image;
}

TEST_F(UiRendererTest, CanvasesInSortingOrderAndGroupAlphaMultipliesDown) {
    // The canvas that draws last is created first, so creation order alone would give the wrong
    // result.
    Canvas& top = MakeCanvas(2, "Top");
    Canvas& bottom = MakeCanvas(1, "Bottom");
    MakeImage(MakeRect(top.transform(), {100, 100}, {50, 50}), {1, 0, 0, 1});
    UiRect& panel = MakeRect(bottom.transform(), {500, 500}, {400, 400}, "Panel");
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    UiRect& inner = MakeRect(panel.transform(), {200, 200}, {100, 100}, "Inner");
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    MakeImage(inner, {0, 0, 1, 0.8f});
    UiRect& hidden = MakeRect(bottom.transform(), {10, 10}, {10, 10}, "Hidden");
    MakeImage(hidden, {0, 1, 0, 1});
    // An inactive object adds no vertices: the eight expected below are the two visible quads.
    hidden.gameObject().SetActive(false);

    UiDrawList list;
    UiRenderer::Build(list);
    ASSERT_EQ(list.vertices.size(), 8u);
    // Bottom canvas first; its image at a quarter of its own alpha.
    EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 0, 1, 0.2f));
    // The panel's corner is at 300, so the inner centre is at 500 and its 100 px square runs from
    // 450 to 550. Vertex 0 is the lower-left corner and vertex 2 the upper-right.
    EXPECT_EQ(list.vertices[0].pos, glm::vec2(450, 450));
    EXPECT_EQ(list.vertices[2].pos, glm::vec2(550, 550));
    EXPECT_EQ(list.vertices[4].color, glm::vec4(1, 0, 0, 1));
    // Both plain quads share the white texture: one command for both.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, UiTextures::White);
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.indices.size(), 12u);

    // A group at alpha 0 draws nothing below it.
    panel.gameObject().GetComponent<CanvasGroup>()->alpha = 0;
    UiRenderer::Build(list);
    // Only the top canvas's quad is left. Had Build appended to the list, there would be twelve
    // vertices.
    EXPECT_EQ(list.vertices.size(), 4u);
}

TEST_F(UiRendererTest, RoundedPanelsSpritesAndTextUseTheirTextures) {
    Canvas& canvas = MakeCanvas();
    Image& panel = MakeImage(MakeRect(canvas.transform(), {540, 960}, {600, 300}), {1, 1, 1, 1});
    panel.cornerRadius = 40;
    Image& disc = MakeImage(MakeRect(canvas.transform(), {100, 100}, {200, 100}), {1, 1, 1, 1});
    disc.sprite = "circle";
    disc.preserveAspect = true;

    UiDrawList list;
    UiRenderer::Build(list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, UiSprites::Get("round")->texture);
    // A rounded panel is cut into a 3x3 grid, so that the corners keep their size while the edges
    // and the middle stretch.
    EXPECT_EQ(list.commands[0].indexCount, 9u * 6u) << "nine pieces";
    // The lower-left corner piece is 40 px square and shows the disc's lower-left quarter.
    EXPECT_EQ(list.vertices[0].pos, glm::vec2(240, 810));
    EXPECT_EQ(list.vertices[2].pos, glm::vec2(280, 850));
    // Texture v runs downwards, so the picture's lower-left corner is (0, 1), and the piece's
    // inner corner falls on the disc's centre.
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(0, 1));
    EXPECT_EQ(list.vertices[2].uv, glm::vec2(0.5f, 0.5f));
    // The square disc keeps its shape: 100x100 in the middle of its 200x100 box.
    EXPECT_EQ(list.commands[1].texture, UiSprites::Get("circle")->texture);
    // The disc is drawn last, so its quad is the last four vertices.
    const UiVertex* c = &list.vertices[list.vertices.size() - 4];
    EXPECT_EQ(c[0].pos, glm::vec2(50, 50));
    EXPECT_EQ(c[2].pos, glm::vec2(150, 150));
    const UiTexture* discPicture = UiTextures::Get(UiSprites::Get("circle")->texture);
    ASSERT_NE(discPicture, nullptr);
    EXPECT_EQ(discPicture->width * discPicture->height * 4, static_cast<int>(discPicture->pixels.size()));
    EXPECT_EQ(discPicture->pixels[3], 0) << "corner outside the disc is transparent";
    // Row 64, column 64 of a picture 128 pixels wide, at four bytes a pixel; the + 3 picks the
    // alpha byte.
    EXPECT_EQ(discPicture->pixels[(64 * 128 + 64) * 4 + 3], 255) << "centre is opaque";

    // The skip comes after the checks that need no font, so those still count on a machine without
    // the fonts.
    if (!Font::Get("Bold")) GTEST_SKIP() << "DejaVu fonts are not installed";
    Text& label = MakeRect(canvas.transform(), {540, 1500}, {800, 200}).gameObject().AddComponent<Text>();
    label.text = "Hi <color=#00FF00>!</color>";
    label.color = {1, 0, 0, 1};
    UiRenderer::Build(list);
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[2].texture, GlyphAtlas::Instance().texture());
    EXPECT_EQ(list.commands[2].indexCount, 3u * 6u) << "H, i and ! (the space draws nothing)";
    // Three glyphs make twelve vertices, so this is the first one of H, in the label's own colour;
    // the last vertex belongs to the "!" and takes the tag's colour.
    EXPECT_EQ(list.vertices[list.vertices.size() - 12].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(list.vertices.back().color, glm::vec4(0, 1, 0, 1));
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
