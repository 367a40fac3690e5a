/*
 * Covers rich text in two stages. The parser tests check how markup becomes a list of characters
 * carrying kind, link, colour and weight, with unknown markup kept as text. The widget tests then
 * check the laid-out result: which link lies under a screen point, where lines wrap, and how an
 * inline sprite is sized. Those need real fonts, because the expected positions are computed from
 * glyph advances.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSprites.hpp"

namespace Skyvane::Engine::Testing {
namespace {

using Kind = RichChar::Kind;

TEST(RichTextParseTest, SpritesLinksColoursAndLiteralTags) {
    RichText t = RichText::Parse("<sprite=1> 5:7:3");
    // One entry for the sprite and six for " 5:7:3". PlainText leaves the sprite out.
    ASSERT_EQ(t.chars.size(), 7u);
    EXPECT_EQ(t.chars[0].kind, Kind::Sprite);
    EXPECT_EQ(t.chars[0].codepoint, 1u);
    EXPECT_EQ(t.PlainText(), " 5:7:3");

    t = RichText::Parse("By <link=\"https://a.example\">Ann</link> & <link=b>Bo</link>\nthanks");
    // Each character stores an index into `links`, or -1 outside a link. "By " takes entries 0 to
    // 2, "Ann" 3 to 5, " & " 6 to 8, "Bo" 9 and 10, and the line break 11.
    ASSERT_EQ(t.links, (std::vector<std::string>{"https://a.example", "b"}));
    EXPECT_EQ(t.PlainText(), "By Ann & Bo\nthanks");
    EXPECT_EQ(t.chars[2].link, -1);  // the space before the link
    EXPECT_EQ(t.chars[3].link, 0);
    EXPECT_EQ(t.chars[6].link, -1);
    EXPECT_EQ(t.chars[9].link, 1);
    EXPECT_EQ(t.chars[11].kind, Kind::LineBreak);

    t = RichText::Parse("<color=#FF000080>r</color>g<b>B</b>");
    ASSERT_TRUE(t.chars[0].color.has_value());
    EXPECT_FLOAT_EQ(t.chars[0].color->r, 1.0f);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(t.chars[0].color->a, 128 / 255.0f, 1e-6f);
    EXPECT_FALSE(t.chars[1].color.has_value());
    EXPECT_TRUE(t.chars[2].bold);

    // Not the markup the game uses: shown as typed. So is a stray '<' and a malformed byte.
    EXPECT_EQ(RichText::Parse("a<i>b</i> 1 < 2 <sprite=x>").PlainText(), "a<i>b</i> 1 < 2 <sprite=x>");
    // The two bytes of é pass through unchanged. FF can never occur in UTF-8 and becomes the
    // replacement character U+FFFD, whose bytes are EF BF BD.
    EXPECT_EQ(RichText::Parse("caf\xC3\xA9 \xFF").PlainText(), "caf\xC3\xA9 \xEF\xBF\xBD");
}

// Skips its tests when either face is absent, so they may dereference Font::Get without a check.
class TextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (!Font::Get("Bold") || !Font::Get("Book")) GTEST_SKIP() << "DejaVu fonts are not installed";
    }
};

TEST_F(TextTest, LinkUnderThePointerAndPlainTextBesideIt) {
    Canvas& canvas = MakeCanvas();
    // A single line, left aligned, in a wide box at the bottom-left of the screen.
    UiRect& rect = MakeRect(canvas.transform(), {500, 50}, {1000, 100});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.fontSize = 50;
    text.alignment = UiAlignment::MiddleLeft;
    text.text = "Made by <link=\"https://one.example\">Ann</link> and <link=\"two\">Bo</link>";
    ASSERT_EQ(text.lineCount(), 1);

    const Font& bold = *Font::Get("Bold");
    // Adds up one advance per byte, which is valid only for ASCII text like the strings here. The
    // cast keeps a signed char from turning into a huge code.
    auto width = [&](const std::string& s) {
        float w = 0;
        for (char c : s) w += bold.Advance(static_cast<unsigned char>(c), 50);
        return w;
    };
    // The box spans x from 0 to 1000 and the text is left aligned, so a width measured from the
    // line's start is also a screen x.
    const float annStart = width("Made by "), annEnd = annStart + width("Ann");
    const float y = 50;  // the middle of the line
    EXPECT_EQ(text.FindLinkAt({annStart + 3, y}), 0);
    EXPECT_EQ(text.LinkIdAt({annEnd - 3, y}), "https://one.example");
    EXPECT_EQ(text.FindLinkAt({annStart - 10, y}), -1) << "plain text before the link";
    EXPECT_EQ(text.FindLinkAt({annEnd + 10, y}), -1) << "plain text after the link";
    EXPECT_EQ(text.LinkIdAt({annEnd + width(" and ") + 5, y}), "two");
    // The box ends at y = 100, and this point is at 130.
    EXPECT_EQ(text.FindLinkAt({annStart + 3, y + 80}), -1) << "above the line";

    // The label moves with its rectangle, and its links with it.
    rect.anchoredPosition.y += 500;
    EXPECT_EQ(text.FindLinkAt({annStart + 3, y}), -1);
    EXPECT_EQ(text.FindLinkAt({annStart + 3, y + 500}), 0);
}

TEST_F(TextTest, WrapsAtSpacesAndPlacesInlineSprites) {
    Canvas& canvas = MakeCanvas();
    UiRect& rect = MakeRect(canvas.transform(), {540, 960}, {300, 600});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.fontSize = 60;
    text.text = "alpha beta gamma";
    // No two of the words fit side by side in 300 units at size 60, so each gets its own line.
    EXPECT_EQ(text.lineCount(), 3);
    text.wrap = false;
    EXPECT_EQ(text.lineCount(), 1);
    EXPECT_GT(text.preferredSize().x, 300);

    text.wrap = true;
    text.sprites = {"round", "circle"};
    // The number is a zero-based index into `sprites`, so 1 selects "circle".
    text.text = "<sprite=1>";
    const TextLayout& layout = text.LayoutFor({300, 600}, 1.0f);
    ASSERT_EQ(layout.quads.size(), 1u);
    EXPECT_TRUE(layout.quads[0].sprite);
    EXPECT_EQ(layout.quads[0].texture, UiSprites::Get("circle")->texture);
    // Square picture, as tall as the face's ascent-to-descent, standing on the line.
    const Font& bold = *Font::Get("Bold");
    EXPECT_NEAR(layout.quads[0].rect.height(), bold.Ascent(60) - bold.Descent(60), 1e-3f);
    EXPECT_NEAR(layout.quads[0].rect.width(), layout.quads[0].rect.height(), 1e-3f);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
