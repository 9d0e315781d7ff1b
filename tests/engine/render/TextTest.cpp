/*
 * Tests text from layout to pixels, and the editing of input fields. Drawing tests render fields
 * and count "ink", the pixels that differ from the background, in areas where glyphs must or must
 * not appear, so they don't depend on exact glyph shapes. Layout tests look at line widths and
 * glyph positions without drawing. Editing tests send text and keys through a TextInputFocus,
 * which passes them to the focused TextInput.
 */
#include <cstdio>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextInput.h"
#include "engine/text/TextInputFocus.h"
#include "engine/text/TextLayout.h"

namespace engine::test {
namespace {

// Pixels of `bm` inside `r` whose colour differs from `background`.
int inkIn(const Bitmap& bm, Rect r, Rgba background) {
    int n = 0;
    // The right and bottom edges are excluded, so neighbouring areas share no pixels. The
    // tolerance of 30 ignores faint antialiasing at glyph edges.
    for (int y = int(r.y); y < int(r.bottom()); ++y)
        for (int x = int(r.x); x < int(r.right()); ++x)
            if (!near(rgbaAt(bm, x, y), background, 30)) ++n;
    return n;
}

TEST_F(RenderTest, KoreanAndEnglishTextDrawsGlyphs) {
    game.setBackgroundColor(0xFFFFFF);
    auto* field = game.make<TextField>(
        TextField::Def{.width = 400, .height = 60, .text = "팝콘 Popcorn", .size = 30, .bold = true});
    field->setPosition(40, 100);
    field->setHAlign(HAlign::Left);
    auto bm = frame();
    // "팝콘" takes roughly the first 70 pixels, "Popcorn" follows.
    EXPECT_GT(inkIn(*bm, {40, 100, 70, 60}, {255, 255, 255, 255}), 150) << "Korean glyphs";
    EXPECT_GT(inkIn(*bm, {115, 100, 130, 60}, {255, 255, 255, 255}), 150) << "Latin glyphs";
    EXPECT_EQ(inkIn(*bm, {300, 100, 140, 60}, {255, 255, 255, 255}), 0) << "nothing past the text";
    // Korean and Latin glyphs of one field must share a single draw call.
    EXPECT_EQ(renderer.drawCalls(), 1);
}

TEST_F(RenderTest, TextColourAndAlignmentFollowTheField) {
    struct Case {
        HAlign h;
        VAlign v;
        Rect inkExpected, blankExpected;
    };
    // The field covers 400 by 200 from the origin. For the centred case, ink is expected around
    // its middle at 200, 100, and the strip along the left edge must stay blank.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, {0, 0, 100, 40}, {300, 0, 100, 200}},
        {HAlign::Center, VAlign::Center, {150, 80, 100, 40}, {0, 0, 100, 200}},
        {HAlign::Right, VAlign::Bottom, {300, 160, 100, 40}, {0, 0, 100, 200}},
    };
    for (const Case& c : cases) {
        // A new stage for each case, otherwise the earlier fields would still be drawn. frame() is
        // not used because it draws the fixture's own stage.
        Stage stage{480, 800, 0x000000};
        auto* field = stage.make<TextField>(
            TextField::Def{.width = 400, .height = 200, .text = "HELLO", .size = 30, .color = 0x00FF00});
        field->setHAlign(c.h);
        field->setVAlign(c.v);
        renderer.renderFrame(stage, overlay);
        auto bm = renderer.readFrame();
        EXPECT_GT(inkIn(*bm, c.inkExpected, {0, 0, 0, 255}), 50) << int(c.h) << "/" << int(c.v);
        EXPECT_EQ(inkIn(*bm, c.blankExpected, {0, 0, 0, 255}), 0) << int(c.h) << "/" << int(c.v);
        // Ink is the field's colour: no red or blue anywhere.
        bool onlyGreen = true;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) {
                Rgba p = rgbaAt(*bm, x, y);
                if (p.r > 8 || p.b > 8) onlyGreen = false;
            }
        EXPECT_TRUE(onlyGreen);
    }

    // A container's tint multiplies into its text like into every other child.
    Stage stage{480, 800, 0x000000};
    // Yellow times green, channel by channel, leaves pure green: the red of 255 is multiplied by
    // 0.
    auto* panel = stage.make<Sprite>();
    panel->setColor(0x00FF00);
    panel->make<TextField>(TextField::Def{.width = 400, .height = 200, .text = "HELLO", .size = 30, .color = 0xFFFF00});
    renderer.renderFrame(stage, overlay);
    auto bm = renderer.readFrame();
    // Without this check a panel that draws nothing would pass the colour test below.
    EXPECT_GT(inkIn(*bm, {0, 0, 400, 200}, {0, 0, 0, 255}), 50);
    int notGreen = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) notGreen += rgbaAt(*bm, x, y).r > 8 || rgbaAt(*bm, x, y).b > 8;
    EXPECT_EQ(notGreen, 0) << "yellow text in a green-tinted panel is green";
}

class TextLayoutTest : public ::testing::Test {
protected:
    FontRegistry fonts;
    // Has to stay below `fonts`: members are initialised in order of declaration, and this
    // reference is obtained from the registry.
    FontFace& face = *fonts.face("", true);

    // Lays out at size 20 in a box 200 high, so tests vary just the text, width and alignment.
    TextLayout::Result lay(const std::string& text, float width, HAlign h = HAlign::Left) {
        TextLayout::Options o;
        o.boxWidth = width;
        o.boxHeight = 200;
        o.hAlign = h;
        return TextLayout::layout(text, face, fonts.fallback(true), 20, o);
    }
};

TEST_F(TextLayoutTest, BreaksLinesAtNewlinesAndWrapsAtTheBoxWidth) {
    struct Case {
        std::string text;
        float width;
        std::size_t lines;  // 0: wrapped onto two lines or more
    };
    // A newline at the very end still opens a second line.
    const Case cases[] = {
        {"one line", 400, 1},
        {"two\nlines", 400, 2},
        {"trailing\n", 400, 2},
        {"word wrap happens here", 80, 0},
        {"네트워크 접속이 원할하지 않습니다.\n잠시후에 다시 실행해주세요.", 400, 2},
        {"네트워크 접속이 원할하지 않습니다.", 120, 0},
        {"Supercalifragilistic", 60, 0},  // one word longer than the box breaks between letters
        {"", 400, 1},
    };
    for (const Case& c : cases) {
        auto r = lay(c.text, c.width);
        if (c.lines)
            EXPECT_EQ(r.lineWidths.size(), c.lines) << c.text;
        else
            EXPECT_GE(r.lineWidths.size(), 2u) << c.text;
        // Half a pixel of slack for rounding in the summed widths.
        for (float w : r.lineWidths) EXPECT_LE(w, c.width + 0.5f) << c.text;
        // Wrapping drops only the spaces it breaks at.
        std::u32string all;
        // Rebuilds the text from the glyphs to prove that wrapping neither loses, repeats nor
        // reorders a letter. Spaces inside a line may remain as glyphs, so they are removed from
        // both sides; newlines are removed from the expected text alone, so a glyph for one would
        // fail.
        for (auto& g : r.glyphs) all.push_back(g.codepoint);
        std::u32string expected;
        for (char32_t cp : TextLayout::decodeUtf8(c.text))
            if (cp != U' ' && cp != U'\n') expected.push_back(cp);
        std::erase(all, U' ');
        EXPECT_EQ(all, expected) << c.text;
    }
}

TEST_F(TextLayoutTest, CentersEachLineOnItsOwn) {
    auto r = lay("a\nwide line", 300, HAlign::Center);
    ASSERT_EQ(r.lineWidths.size(), 2u);
    float firstX = r.glyphs.front().x;
    EXPECT_NEAR(firstX, (300 - r.lineWidths[0]) / 2, 1);
    // The newline has no glyph, so index 1 is the "w" that starts the second line.
    EXPECT_GT(firstX, r.glyphs[1].x) << "the short line starts further in";

    // Korean lines, one given and one wrapped: each starts half its spare width in, one line height
    // below the previous one.
    auto k = lay("확인\n네트워크 접속이 원활하지 않습니다.", 200, HAlign::Center);
    ASSERT_GE(k.lineWidths.size(), 3u);
    std::vector<float> starts, baselines;
    // Glyphs come line by line, so a change of y marks the first glyph of a new line.
    for (const auto& g : k.glyphs)
        if (baselines.empty() || g.y != baselines.back()) {
            starts.push_back(g.x);
            baselines.push_back(g.y);
        }
    // Fails if a line has no glyphs or if y varies within a line; the loop below relies on both
    // lists matching.
    ASSERT_EQ(starts.size(), k.lineWidths.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_GT(k.lineWidths[i], 0) << "line " << i;
        EXPECT_NEAR(starts[i], (200 - k.lineWidths[i]) / 2, 1) << "line " << i;
        if (i > 0) {
            EXPECT_NEAR(baselines[i] - baselines[i - 1], k.height / float(starts.size()), 1) << "line " << i;
        }
    }
}

TEST(Utf8, DecodesKoreanAndSurvivesBrokenBytes) {
    EXPECT_EQ(TextLayout::decodeUtf8("팝콘 A"), std::u32string(U"팝콘 A"));
    // 0xFF cannot occur in UTF-8, so it becomes one U+FFFD and decoding resumes at the "b". The
    // literal is split because "b" would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(TextLayout::decodeUtf8("a\xFF"
                                     "b"),
              std::u32string(U"a\uFFFDb"));
    // The first two bytes of a three-byte character; each one is replaced separately.
    EXPECT_EQ(TextLayout::decodeUtf8("\xED\x8C"), std::u32string(U"\uFFFD\uFFFD")) << "cut sequence";
    // Counts characters, not the six bytes they take up.
    EXPECT_EQ(TextLayout::length("랭킹"), 2u);
}

TEST(TextInputEditing, MaxLengthCountsCharactersAndBackspaceRemovesOne) {
    TextInput input(380, 30);
    input.setMaxChars(12);
    TextInputFocus focus(false);
    focus.textInput("ignored");  // nothing focused yet
    EXPECT_EQ(input.text(), "");

    focus.focus(&input);
    EXPECT_TRUE(input.focused());
    focus.textInput("포미");
    focus.textInput("kitchen12345");  // only 10 more fit
    EXPECT_EQ(input.length(), 12);
    EXPECT_EQ(input.text(), "포미kitchen123");
    focus.backspace();
    focus.backspace();
    EXPECT_EQ(input.text(), "포미kitchen1");
    // Ten characters are left at this point, so nine deletions leave one.
    for (int i = 0; i < 9; ++i) focus.backspace();
    EXPECT_EQ(input.text(), "포") << "a Korean syllable goes as a whole";

    // Composition shows but is not text until committed; backspace then belongs to the IME.
    focus.textEditing("ㅁ");
    EXPECT_EQ(input.composition(), "ㅁ");
    focus.backspace();
    EXPECT_EQ(input.text(), "포");
    focus.textInput("미");
    EXPECT_EQ(input.text(), "포미");
    EXPECT_EQ(input.composition(), "");

    // Setting the text directly obeys the same limit: 16 letters are cut to 12.
    input.setText("abcdefghijklmnop");
    EXPECT_EQ(input.text(), "abcdefghijkl");
    focus.blur();
    EXPECT_FALSE(input.focused());
}

// handleEvent() returns whether the event was used, which depends on an input having focus and on
// the kind of key.
TEST(TextInputEditing, RoutesSdlTextEditingAndKeys) {
    TextInput input(200, 30);
    TextInputFocus focus(false);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "가나");
    EXPECT_FALSE(focus.handleEvent(text)) << "nothing focused";

    focus.focus(&input);
    EXPECT_TRUE(focus.handleEvent(text));
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::snprintf(editing.edit.text, sizeof editing.edit.text, "%s", "다");
    EXPECT_TRUE(focus.handleEvent(editing));
    EXPECT_EQ(input.composition(), "다");
    // An empty editing text clears the composition. This has to happen before the backspace below,
    // which would otherwise belong to the IME and leave the text alone.
    editing.edit.text[0] = 0;
    focus.handleEvent(editing);  // composition cancelled
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    EXPECT_TRUE(focus.handleEvent(key));
    EXPECT_EQ(input.text(), "가");
    key.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(focus.handleEvent(key)) << "letters arrive as text, not keys";
    key.key.keysym.sym = SDLK_RETURN;
    EXPECT_TRUE(focus.handleEvent(key));
    EXPECT_FALSE(input.focused()) << "return ends editing";
}

TEST(TextInputEditing, FocusDropsAnInputThatDies) {
    TextInputFocus focus(false);
    auto input = std::make_unique<TextInput>(100, 30);
    focus.focus(input.get());
    // Destroying the input must clear the pointer held by `focus`, which outlives it here.
    input.reset();
    EXPECT_EQ(focus.focused(), nullptr);
    focus.textInput("x");  // must not touch the dead input
}

TEST_F(RenderTest, TextInputDrawsWhiteBoxWithText) {
    game.setBackgroundColor(0x333333);
    auto* input = game.make<TextInput>(200, 40, "", 20, 0x000000, true);
    input->setPosition(100, 100);
    input->setText("pomi");
    auto bm = frame();
    // Near the bottom right corner of the box, which spans 100 to 300 by 100 to 140, and so clear
    // of the text at its left.
    EXPECT_TRUE(near(rgbaAt(*bm, 295, 135), {255, 255, 255, 255})) << "white box";
    // One pixel left of the box, where the background 0x333333 must show: 51 per channel.
    EXPECT_TRUE(near(rgbaAt(*bm, 99, 120), {51, 51, 51, 255}));
    EXPECT_GT(inkIn(*bm, {100, 100, 60, 40}, {255, 255, 255, 255}), 40) << "the text";
}

}  // namespace
}  // namespace engine::test
