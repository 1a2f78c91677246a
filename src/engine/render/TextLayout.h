#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Text.h"

namespace tf {

// How a font measures at a pixel size. Layout uses nothing else, so it runs without a window and
// tests can hand it a fake font.
struct TextMetrics {
    std::function<float(std::string_view utf8, int pixelSize)> width;
    std::function<float(int pixelSize)> lineHeight;    // baseline to baseline
    std::function<float(int pixelSize)> digitAdvance;  // advance of the widest digit
};

struct TextLayoutOptions {
    int pixelSize = 28;
    int minPixelSize = 14;
    // The label's box in pixels; a side of zero or less does not constrain wrapping or fitting.
    float boxWidth = 0, boxHeight = 0;
    HAlign hAlign = HAlign::Center;
    bool wrap = false;
    bool bestFit = false;
    bool monospaceDigits = false;
    float lineSpacing = 1;
};

// A stretch of a line drawn in one go; with monospaced digits every digit is a run of its own.
struct TextRun {
    std::string utf8;
    float x = 0;  // from the line's start, pixels
    float width = 0;
    bool digit = false;  // drawn centred in a slot of `width`
};

struct TextLine {
    std::vector<TextRun> runs;
    float x = 0, y = 0;  // line's top-left inside the block (y down), alignment applied
    float width = 0;
};

// A laid-out block: lines aligned inside a block as wide as the widest line.
struct TextLayoutResult {
    std::vector<TextLine> lines;
    int pixelSize = 0;
    float width = 0, height = 0;
    bool fits = true;  // inside the box on every constrained side
};

class TextLayout {
  public:
    static TextLayoutResult Layout(std::string_view utf8, const TextLayoutOptions& options,
                                   const TextMetrics& metrics);

    // Invalid bytes decode as U+FFFD, so broken text still lays out.
    static std::u32string DecodeUtf8(std::string_view utf8);
    static std::string EncodeUtf8(std::u32string_view text);
    // Scripts written without spaces, where a line may break between any two characters.
    static bool IsCjk(char32_t c);
    static bool IsAscii(std::string_view utf8);

  private:
    static TextLayoutResult LayoutAt(const std::u32string& text, int pixelSize,
                                     const TextLayoutOptions& options, const TextMetrics& metrics);
    static std::vector<std::u32string> Wrap(const std::u32string& paragraph, int pixelSize, float maxWidth,
                                            const TextLayoutOptions& options, const TextMetrics& metrics);
    static float Measure(std::u32string_view line, int pixelSize, const TextLayoutOptions& options,
                         const TextMetrics& metrics);
    static TextLine BuildLine(std::u32string_view line, int pixelSize, const TextLayoutOptions& options,
                              const TextMetrics& metrics);
    static bool CanBreakBefore(const std::u32string& text, size_t i);
};

}  // namespace tf
