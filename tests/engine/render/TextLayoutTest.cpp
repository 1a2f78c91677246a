/*
 * Checks how text is broken into lines, aligned, spaced, shrunk to a box and decoded from UTF-8,
 * with made-up font metrics so that the expected numbers can be worked out by hand. A layout test
 * fills a TextLayoutOptions, passes it with FakeMetrics to TextLayout::Layout and compares the
 * lines, positions and sizes that come back. At 20 px a character is 10 px wide, or 5 px for '1',
 * and a line is 20 px high.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

namespace tf {
namespace {

// A fake font: every character is half the pixel size wide except '1', which is a quarter (so
// proportional digits differ from tabular ones); lines are one pixel size apart.
TextMetrics FakeMetrics() {
    TextMetrics m;
    // Width is summed over decoded characters, not bytes, so a three-byte Chinese character counts
    // once. A fault in DecodeUtf8 would therefore show up in layout tests too.
    m.width = [](std::string_view utf8, int size) {
        float w = 0;
        for (char32_t c : TextLayout::DecodeUtf8(utf8)) w += c == U'1' ? size / 4.0f : size / 2.0f;
        return w;
    };
    m.lineHeight = [](int size) { return static_cast<float>(size); };
    m.digitAdvance = [](int size) { return size / 2.0f; };
    return m;
}

std::vector<std::string> LineTexts(const TextLayoutResult& r) {
    std::vector<std::string> out;
    // Runs are joined back into one string per line, so the comparison does not depend on how a
    // line is cut into runs.
    for (auto& line : r.lines) {
        std::string s;
        for (auto& run : line.runs) s += run.utf8;
        out.push_back(s);
    }
    return out;
}

struct WrapCase {
    const char* name;
    std::string text;
    float boxWidth;
    bool wrap;
    std::vector<std::string> lines;
};

class TextLayoutWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextLayoutWrap, BreaksLinesWhereTheScriptAllows) {
    const WrapCase& c = GetParam();
    TextLayoutOptions o;
    o.pixelSize = 20;  // 10 px per character
    o.boxWidth = c.boxWidth;
    o.wrap = c.wrap;
    TextLayoutResult r = TextLayout::Layout(c.text, o, FakeMetrics());
    EXPECT_EQ(LineTexts(r), c.lines);
    // Holds at the default line spacing. Empty lines count too: "ab\ncd\r\n\nef" is four lines, 80
    // px.
    EXPECT_FLOAT_EQ(r.height, 20.0f * static_cast<float>(c.lines.size()));
}

// "aaa bbb" takes 70 px and fits in 75, while adding " ccc" makes 110 and forces a break. With
// "你好，世界" in 25 px, "你好" alone would fit at 20, but the comma may not start a line, so 好 moves
// down with it. A box narrower than a character still gets one character per line, so each line
// uses up some text, and a width of 0 means no limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutWrap,
    ::testing::Values(
        WrapCase{"LatinAtSpaces", "aaa bbb ccc", 75, true, {"aaa bbb", "ccc"}},
        WrapCase{"SpacesDroppedAtBreaks", "aaa   bbb", 45, true, {"aaa", "bbb"}},
        WrapCase{"ExactFitStaysOnOneLine", "aaa bbb", 70, true, {"aaa bbb"}},
        WrapCase{"NoWrapKeepsLongLines", "aaa bbb ccc", 30, false, {"aaa bbb ccc"}},
        WrapCase{"ExplicitBreaksWithoutWrap", "ab\ncd\r\n\nef", 500, false, {"ab", "cd", "", "ef"}},
        WrapCase{"ExplicitBreaksWithWrap", "aaa bbb\nc", 45, true, {"aaa", "bbb", "c"}},
        WrapCase{"CjkBetweenAnyCharacters", "你好世界再见", 35, true, {"你好世", "界再见"}},
        WrapCase{
            "CjkClosingPunctuationStaysWithItsCharacter", "你好，世界", 25, true, {"你", "好，", "世界"}},
        WrapCase{"CjkOpeningPunctuationStaysWithTheNext", "你「好」", 30, true, {"你", "「好」"}},
        WrapCase{"MixedLatinAndCjk", "score 你好", 65, true, {"score", "你好"}},
        WrapCase{"OverlongWordSplitsByCharacter", "abcdefghij", 35, true, {"abc", "def", "ghi", "j"}},
        WrapCase{"BoxNarrowerThanOneCharacterStillProgresses", "abc", 5, true, {"a", "b", "c"}},
        WrapCase{"ZeroWidthBoxDoesNotWrap", "aaa bbb", 0, true, {"aaa bbb"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, AlignsLinesInsideTheWidestLine) {
    struct Case {
        HAlign align;
        float secondLineX;
    };
    // The lines are 70 and 10 px wide, which leaves 60 px beside the second: none, half or all of
    // it goes on its left. No box width is set, so the widest line is the frame.
    for (Case c : {Case{HAlign::Left, 0}, Case{HAlign::Center, 30}, Case{HAlign::Right, 60}}) {
        TextLayoutOptions o;
        o.pixelSize = 20;
        o.hAlign = c.align;
        TextLayoutResult r = TextLayout::Layout("aaa bbb\nc", o, FakeMetrics());
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_FLOAT_EQ(r.width, 70);
        EXPECT_FLOAT_EQ(r.lines[0].x, 0);
        EXPECT_FLOAT_EQ(r.lines[1].x, c.secondLineX) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(r.lines[1].y, 20);
    }
}

TEST(TextLayout, LineSpacingSpreadsLines) {
    TextLayoutOptions o;
    o.pixelSize = 20;
    o.lineSpacing = 1.5f;
    TextLayoutResult r = TextLayout::Layout("a\nb\nc", o, FakeMetrics());
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_FLOAT_EQ(r.lines[2].y, 60);
    EXPECT_FLOAT_EQ(r.height, 80);  // two gaps of 30, then the last line's own height
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        int size, minSize;
        float boxW, boxH;
        bool wrap;
        int expected;
        bool fits;
    };
    // One pixel more must fail: at 22 px "hello world" is 121 px wide, over 120. At 25 px "aa bb"
    // is 62.5, over 60, so the text would wrap to four lines, 100 px high in a 60 px box.
    const Case cases[] = {
        {"hello world", 40, 10, 120, 50, false, 21, true},   // 11 chars * 21/2 = 115.5 <= 120
        {"hello world", 20, 10, 120, 50, false, 20, true},   // already fits: never grows
        {"hello world", 40, 30, 120, 50, false, 30, false},  // floor wins even when it overflows
        {"aa bb cc dd", 40, 8, 60, 60, true, 24, true},      // two lines of "aa bb" at 24 px
        {"a\nb\nc", 40, 8, 500, 60, false, 20, true},        // three lines limited by height
    };
    for (const Case& c : cases) {
        TextLayoutOptions o;
        o.pixelSize = c.size;
        o.minPixelSize = c.minSize;
        o.boxWidth = c.boxW;
        o.boxHeight = c.boxH;
        o.wrap = c.wrap;
        o.bestFit = true;
        TextLayoutResult r = TextLayout::Layout(c.text, o, FakeMetrics());
        EXPECT_EQ(r.pixelSize, c.expected) << c.text << " from " << c.size;
        EXPECT_EQ(r.fits, c.fits) << c.text;
    }
}

TEST(TextLayout, MonospaceDigitsUseTheWidestDigitAdvance) {
    TextLayoutOptions o;
    o.pixelSize = 20;
    TextLayoutResult proportional = TextLayout::Layout("1:11", o, FakeMetrics());
    EXPECT_FLOAT_EQ(proportional.width, 25);  // 5 + 10 + 5 + 5
    o.monospaceDigits = true;
    TextLayoutResult mono = TextLayout::Layout("1:11", o, FakeMetrics());
    EXPECT_FLOAT_EQ(mono.width, 40);
    ASSERT_EQ(mono.lines.size(), 1u);
    std::vector<float> xs;
    std::vector<bool> digits;
    // Neighbouring digits are not merged: four runs are expected, 10 px apart, and the digit flag
    // is false for the colon.
    for (auto& run : mono.lines[0].runs) {
        xs.push_back(run.x);
        digits.push_back(run.digit);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 20, 30}));
    EXPECT_EQ(digits, (std::vector<bool>{true, false, true, true}));
    // "111" and "888" are the same width, so a count-up does not jitter.
    EXPECT_FLOAT_EQ(TextLayout::Layout("111", o, FakeMetrics()).width,
                    TextLayout::Layout("888", o, FakeMetrics()).width);
}

TEST(TextLayout, EmptyTextHasNoLines) {
    TextLayoutResult r = TextLayout::Layout("", {}, FakeMetrics());
    // Unlike the blank line between two breaks, empty text makes no line at all, so the height is
    // 0.
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
}

TEST(TextLayout, Utf8DecodingReplacesBrokenBytes) {
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80"),
              (std::u32string{U'a', 0xE9, 0x4F60, 0x1F600}));
    // Lone continuation, truncated sequence, overlong encoding, surrogate.
    EXPECT_EQ(TextLayout::DecodeUtf8("\x80"), std::u32string(1, 0xFFFD));
    // Each bad byte gives its own U+FFFD: two for this cut-off three-byte sequence, and three for
    // the surrogate U+D800 below, which is encoded in three bytes.
    EXPECT_EQ(TextLayout::DecodeUtf8("x\xE4\xBD"), (std::u32string{U'x', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(TextLayout::DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(TextLayout::DecodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
    std::string mixed = "Score 你好 😀";
    EXPECT_EQ(TextLayout::EncodeUtf8(TextLayout::DecodeUtf8(mixed)), mixed);
}

}  // namespace
}  // namespace tf
