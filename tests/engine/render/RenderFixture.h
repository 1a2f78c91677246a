/*
 * Shared base for render tests: builds a small scene, draws it offscreen and hands back the
 * pixels. SetCanvas sizes the canvas and starts a new root, Box and Label hang nodes with one
 * component under a parent, and Render draws the tree under that root. Sprites come from the
 * catalog, which a test fills before it draws them.
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"

namespace tf::test {

inline SpriteDef FlatSprite(const std::string& name, float w, float h, std::array<uint8_t, 4> rgba) {
    SpriteDef def;
    def.name = name;
    def.width = w;
    def.height = h;
    def.draw = [rgba](int pw, int ph) {
        PixelImage img(pw, ph);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) std::copy(rgba.begin(), rgba.end(), img.At(x, y));
        return img;
    };
    return def;
}

inline std::array<int, 4> Px(const PixelImage& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Renders a scene offscreen with the software renderer, exactly as a window shows it.
class RenderTest : public ::testing::Test {
  protected:
    static constexpr Color kBlack{0, 0, 0, 1};

    RenderTest() { SetCanvas(720, 1280); }

    void SetCanvas(int w, int h) {
        canvas.Resize(w, h);
        // The old tree is let go here, so Box or Label pointers from an earlier canvas must not be
        // used afterwards. The canvas is resized first because the new root takes its rect from
        // canvas.size.
        root = Node::Create("root");
        root->SetRootRect(canvas.size);
        root->StretchToParent();
    }
    Node* Box(Node* parent, Vec2 position, Vec2 size, const std::string& sprite = "",
              Color color = {1, 1, 1, 1}) {
        Node* n = parent->CreateChild("box");
        n->SetSize(size);
        n->anchoredPosition = position;
        n->AddComponent<Image>(sprite, color);
        return n;
    }
    Node* Label(Node* parent, const std::string& text, Vec2 size, float fontSize, Color color) {
        Node* n = parent->CreateChild("label");
        n->SetSize(size);
        auto* t = n->AddComponent<Text>(text, fontSize);
        t->color = color;
        return n;
    }
    PixelImage Render(Color clear = kBlack) {
        PixelImage img;
        EXPECT_TRUE(offscreen.RenderToImage({root.get()}, canvas, clear, img));
        return img;
    }
    SceneRenderer& Scene() { return *offscreen.Scene(); }

    // Members are built in this order and destroyed in reverse, so the catalog and fonts passed to
    // the offscreen renderer exist before it and outlive it.
    SpriteCatalog catalog;
    FontLibrary fonts;
    OffscreenRenderer offscreen{catalog, fonts};
    Canvas canvas;
    std::shared_ptr<Node> root;
};

using Rgba = std::array<int, 4>;
inline constexpr Rgba kWhitePx{255, 255, 255, 255};
inline constexpr Rgba kBlackPx{0, 0, 0, 255};
inline constexpr Rgba kRedPx{255, 0, 0, 255};
inline constexpr Rgba kGreenPx{0, 255, 0, 255};
inline constexpr Rgba kBluePx{0, 0, 255, 255};

}  // namespace tf::test
