/*
 * Turns UTF-8 text into positioned lines and runs, using nothing about the font except the
 * measuring callbacks passed in. Layout decodes the text once, then LayoutAt splits it at
 * newlines, wraps the paragraphs if asked, builds the lines and checks the block against the box;
 * with best fit, Layout repeats this at several sizes. Wrapping measures through BuildLine, the
 * function that also builds the final lines, so both agree on a line's width. No state is kept
 * between calls.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace tf {
namespace {

bool IsSpace(char32_t c) {
    // U+3000 is the full-width space used in CJK text. The no-break space U+00A0 is not treated as
    // a space here.
    return c == U' ' || c == U'\t' || c == 0x3000;
}
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Closing punctuation stays with the character before it, opening punctuation with the one after.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、！？；：）」』】〉》”’…,.!?;:)]}%\uFF05\uFF0E";
    return kClosing.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〈《“‘([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// Narrows the view without copying; a line of nothing but spaces becomes empty.
std::u32string_view TrimTrailingSpaces(std::u32string_view s) {
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Share of the spare width that goes to the left of a line.
float AlignFactor(HAlign a) {
    return a == HAlign::Left ? 0.0f : a == HAlign::Center ? 0.5f : 1.0f;
}

}  // namespace

// A bad sequence gives one U+FFFD and skips one byte, not the whole sequence, so decoding picks up
// again at the next valid lead byte. One broken character can therefore yield several U+FFFD.
std::u32string TextLayout::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three. A
        // stray continuation byte matches none of these and gives -1.
        int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // The second test catches a sequence cut off by the end of the input, so the loop below
        // cannot read past it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E4 BD
        // A0 starts as 0x4, becomes 0x13D, then 0x4F60.
        char32_t cp = b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cb & 0x3F);
        }
        // Smallest code point that needs each length. Anything lower is an overlong form, such as
        // C0 80 for zero, and is rejected along with surrogates and values above U+10FFFF.
        static constexpr char32_t kMinForLength[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string TextLayout::EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and out-of-range values have no UTF-8 form, so they are replaced and the
        // output stays well-formed.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The ranges also take in CJK punctuation, Hangul syllables and full-width forms, so
// CanBreakBefore has to filter out punctuation itself.
bool TextLayout::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

bool TextLayout::IsAscii(std::string_view utf8) {
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Tells whether a line may end just before index i. The end of the text counts as a break, which
// lets Wrap accept the whole remainder as a candidate.
bool TextLayout::CanBreakBefore(const std::u32string& text, size_t i) {
    if (i == 0 || i >= text.size()) return i == text.size();
    char32_t prev = text[i - 1], next = text[i];
    // The break comes after a run of spaces, not before it, so the spaces stay on the earlier
    // line, where Wrap trims them.
    if (IsSpace(next)) return false;
    if (IsSpace(prev)) return true;
    // Between two non-CJK characters only a space allows a break, so a hyphenated word stays whole
    // here.
    if (!IsCjk(prev) && !IsCjk(next)) return false;
    return !NoBreakBefore(next) && !NoBreakAfter(prev);
}

float TextLayout::Measure(std::u32string_view line, int pixelSize, const TextLayoutOptions& options,
                          const TextMetrics& metrics) {
    return BuildLine(line, pixelSize, options, metrics).width;
}

TextLine TextLayout::BuildLine(std::u32string_view line, int pixelSize, const TextLayoutOptions& options,
                               const TextMetrics& metrics) {
    TextLine out;
    if (line.empty()) return out;
    // The line is measured as one string, so the width includes whatever spacing the font applies
    // between characters.
    if (!options.monospaceDigits) {
        TextRun run{EncodeUtf8(line), 0, 0, false};
        run.width = metrics.width(run.utf8, pixelSize);
        out.width = run.width;
        out.runs.push_back(std::move(run));
        return out;
    }
    // With a digit slot of 10 and a colon 4 wide, "12:30" gives runs at 0, 10, 20, 24 and 34 and a
    // width of 44. Changing a digit leaves the width alone.
    float digit = metrics.digitAdvance(pixelSize);
    size_t i = 0;
    while (i < line.size()) {
        TextRun run;
        run.x = out.width;
        if (IsDigit(line[i])) {
            run.utf8 = std::string(1, static_cast<char>(line[i]));
            run.width = digit;
            run.digit = true;
            ++i;
        } else {
            size_t j = i;
            while (j < line.size() && !IsDigit(line[j])) ++j;
            run.utf8 = EncodeUtf8(line.substr(i, j - i));
            run.width = metrics.width(run.utf8, pixelSize);
            i = j;
        }
        out.width += run.width;
        out.runs.push_back(std::move(run));
    }
    return out;
}

std::vector<std::u32string> TextLayout::Wrap(const std::u32string& paragraph, int pixelSize, float maxWidth,
                                             const TextLayoutOptions& options, const TextMetrics& metrics) {
    std::vector<std::u32string> lines;
    std::u32string_view all(paragraph);
    size_t start = 0;
    while (start < paragraph.size()) {
        // Greedy: the longest prefix that ends at a break opportunity and fits.
        size_t fitEnd = start;
        // With characters 10 wide and a limit of 55, "aa bb cc" accepts "aa " and "aa bb ", then
        // stops at 80. Trailing spaces are left out of the measurement, so they cannot push a word
        // to the next line.
        for (size_t end = start + 1; end <= paragraph.size(); ++end) {
            if (!CanBreakBefore(paragraph, end)) continue;
            if (Measure(TrimTrailingSpaces(all.substr(start, end - start)), pixelSize, options, metrics) >
                maxWidth)
                break;
            fitEnd = end;
        }
        if (fitEnd == start) {
            // One word wider than the box: split it between characters, at least one per line.
            fitEnd = start + 1;
            // Starting from one character guarantees progress even when the box is narrower than a
            // single glyph.
            while (fitEnd < paragraph.size() &&
                   Measure(all.substr(start, fitEnd + 1 - start), pixelSize, options, metrics) <= maxWidth)
                ++fitEnd;
        }
        lines.emplace_back(TrimTrailingSpaces(all.substr(start, fitEnd - start)));
        start = fitEnd;
        while (start < paragraph.size() && IsSpace(paragraph[start])) ++start;
    }
    // A blank paragraph still yields one empty line, so it keeps its height in the block.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

TextLayoutResult TextLayout::LayoutAt(const std::u32string& text, int pixelSize,
                                      const TextLayoutOptions& options, const TextMetrics& metrics) {
    TextLayoutResult result;
    result.pixelSize = pixelSize;
    if (text.empty()) return result;
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find(U'\n', start);
        // When no newline is left, npos as the count takes the rest. Text ending in a newline gets
        // a final empty line.
        std::u32string paragraph = text.substr(start, nl == std::u32string::npos ? nl : nl - start);
        // Drops the carriage return of a CRLF line ending.
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
        if (options.wrap && options.boxWidth > 0) {
            for (auto& l : Wrap(paragraph, pixelSize, options.boxWidth, options, metrics))
                lines.push_back(std::move(l));
        } else {
            lines.push_back(std::move(paragraph));
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    float lineHeight = metrics.lineHeight(pixelSize);
    float step = lineHeight * options.lineSpacing;
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLine line = BuildLine(lines[i], pixelSize, options, metrics);
        line.y = step * static_cast<float>(i);
        result.width = std::max(result.width, line.width);
        result.lines.push_back(std::move(line));
    }
    // Needs a second pass, since the widest line is known only now. Centred lines of 100 and 60
    // start at 0 and 20.
    for (auto& line : result.lines) line.x = (result.width - line.width) * AlignFactor(options.hAlign);
    // The last line adds its plain height, not the spaced step: three lines of height 20 at
    // spacing 1.5 make 2 * 30 + 20 = 80.
    result.height = step * static_cast<float>(lines.size() - 1) + lineHeight;
    // Half a pixel of tolerance, so a width of 100.4 still fits a box of 100.
    constexpr float kSlack = 0.5f;
    result.fits = (options.boxWidth <= 0 || result.width <= options.boxWidth + kSlack) &&
                  (options.boxHeight <= 0 || result.height <= options.boxHeight + kSlack);
    return result;
}

TextLayoutResult TextLayout::Layout(std::string_view utf8, const TextLayoutOptions& options,
                                    const TextMetrics& metrics) {
    std::u32string text = DecodeUtf8(utf8);
    int hi = std::max(1, options.pixelSize);
    if (!options.bestFit) return LayoutAt(text, hi, options, metrics);
    TextLayoutResult best = LayoutAt(text, hi, options, metrics);
    if (best.fits) return best;
    int lo = std::clamp(options.minPixelSize, 1, hi);
    TextLayoutResult low = LayoutAt(text, lo, options, metrics);
    // If even the smallest size overflows, that layout is returned with fits false.
    if (!low.fits || lo == hi) return low;
    // Fitting shrinks as the size falls, so bisect between a size that fits and one that does not.
    best = std::move(low);
    while (hi - lo > 1) {
        // lo fits, hi does not, and best holds the layout at lo. From 14 and 28, where 23 is the
        // largest that fits, this tries 21, 24, 22 and 23.
        int mid = lo + (hi - lo) / 2;
        TextLayoutResult r = LayoutAt(text, mid, options, metrics);
        if (r.fits) {
            lo = mid;
            best = std::move(r);
        } else {
            hi = mid;
        }
    }
    return best;
}

}  // namespace tf
