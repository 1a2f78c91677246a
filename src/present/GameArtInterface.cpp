#include <algorithm>

#include "present/GameArtKit.h"

// Interface sprites are white (or near-white) so one sprite serves both themes: the renderer
// multiplies them by the theme's colour.
namespace tf::art {
namespace {

void PaintPanel(Raster& r, float w, float h) {
    // The shadow fits inside the 40-unit border: 12 units of margin plus the 28-unit corner.
    Shape body = Shape::RoundedRect(12, 12, w - 24, h - 24, 28);
    r.Shadow(body, {0, 3}, 9, Rgb(0x000000, 0.16f));
    r.Fill(body, kWhite);
}

void PaintButton(Raster& r, float w, float h) {
    // A pill at the natural height; one fixed radius keeps the corners the same when the button is
    // drawn taller, so nine-slicing never shows a seam.
    const float shade = 5;
    float radius = std::min(44 - shade / 2, (h - shade) / 2);
    r.Fill(Shape::RoundedRect(0, 0, w, h, radius), Rgb(0xDCDFE6));
    r.Fill(Shape::RoundedRect(0, 0, w, h - shade, radius), kWhite);
}

void PaintBar(Raster& r, float w, float h, bool fill) {
    Shape bar = Shape::RoundedRect(0, 0, w, h, std::min(12.0f, h / 2));
    if (!fill) {
        r.Fill(bar, kWhite);
        return;
    }
    r.Fill(bar, Paint::Vertical(0, kWhite, h, Rgb(0xE6E9EF)));
    r.Fill(Shape::Intersect(bar, Shape::RoundedRect(6, 3.5f, w - 12, 5, 2.5f)), kWhite);
}

}  // namespace

void RegisterInterface(SpriteCatalog& catalog) {
    catalog.Register(Fitted("white", 4, 4, [](Raster& r) { r.Clear(kWhite); }));
    catalog.Register(Sliced("panel", 120, 120, 40, PaintPanel));
    catalog.Register(Sliced("panel_flat", 96, 96, 32, [](Raster& r, float w, float h) {
        r.Fill(Shape::RoundedRect(0, 0, w, h, 28), kWhite);
    }));
    catalog.Register(Sliced("button", 160, 88, 44, PaintButton));
    // The keyboard focus: an outline drawn around the focused control, tinted with the accent.
    catalog.Register(Sliced("focus_ring", 96, 96, 36, [](Raster& r, float w, float h) {
        r.Fill(Shape::Subtract(Shape::RoundedRect(0, 0, w, h, 34), Shape::RoundedRect(5, 5, w - 10, h - 10, 29)),
               kWhite);
    }));
    catalog.Register(Fitted("circle", 64, 64, [](Raster& r) {
        r.Fill(Shape::Circle({32, 32}, 32), kWhite);
    }));
    catalog.Register(Fitted("ring", 64, 64, [](Raster& r) {
        r.Fill(Shape::Ring({32, 32}, 31, 24.5f), kWhite);
    }));
    catalog.Register(
        Sliced("bar_bg", 100, 24, 12, [](Raster& r, float w, float h) { PaintBar(r, w, h, false); }));
    catalog.Register(
        Sliced("bar_fill", 100, 24, 12, [](Raster& r, float w, float h) { PaintBar(r, w, h, true); }));
    catalog.Register(Fitted("particle", 16, 16, [](Raster& r) {
        r.Fill(Shape::Circle({8, 8}, 8),
               Paint::Radial({8, 8}, 1.5f, kWhite, 8, kWhite.WithAlpha(0)).Smooth());
    }));
    catalog.Register(Fitted("glow", 128, 128, [](Raster& r) {
        // Bright in the middle and fading out smoothly, so additive or alpha use shows no ring.
        r.Fill(Shape::Circle({64, 64}, 64),
               Paint::Radial({64, 64}, 0, kWhite.WithAlpha(0.9f), 64, kWhite.WithAlpha(0)).Smooth());
        r.Fill(Shape::Circle({64, 64}, 40),
               Paint::Radial({64, 64}, 0, kWhite.WithAlpha(0.5f), 40, kWhite.WithAlpha(0)).Smooth());
    }));
}

}  // namespace tf::art
