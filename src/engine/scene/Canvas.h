#pragma once
#include "engine/util/Math.h"

namespace tf {

// Maps the window's pixels to the 720 x 1280 reference canvas: origin at the centre, y up. When the
// window's height divided by its width (whole numbers) is at most 1 the canvas matches the reference
// height, otherwise the reference width; the other side grows with the window (no letterbox bars).
struct Canvas {
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;
    static constexpr float kUnitsPerWorld = 100;

    int pixelWidth = 720, pixelHeight = 1280;
    float scale = 1;  // pixels per canvas unit
    Vec2 size{kReferenceWidth, kReferenceHeight};
    // What shows behind the layout and around it on windows of another shape.
    Color background = Color::Hex("#EEF1F6");

    static bool MatchesHeight(int pixelWidth, int pixelHeight) {
        return pixelWidth > 0 && pixelHeight / pixelWidth <= 1;
    }
    void Resize(int w, int h) {
        pixelWidth = w < 1 ? 1 : w;
        pixelHeight = h < 1 ? 1 : h;
        if (MatchesHeight(pixelWidth, pixelHeight)) {
            scale = pixelHeight / kReferenceHeight;
            size = {pixelWidth / scale, kReferenceHeight};
        } else {
            scale = pixelWidth / kReferenceWidth;
            size = {kReferenceWidth, pixelHeight / scale};
        }
    }
    Vec2 ScreenToCanvas(Vec2 px) const {
        return {(px.x - pixelWidth / 2.0f) / scale, (pixelHeight / 2.0f - px.y) / scale};
    }
    Vec2 CanvasToScreen(Vec2 c) const { return {c.x * scale + pixelWidth / 2.0f, pixelHeight / 2.0f - c.y * scale}; }
    Vec2 ScreenToWorld(Vec2 px) const { return ScreenToCanvas(px) / kUnitsPerWorld; }
};

}  // namespace tf
