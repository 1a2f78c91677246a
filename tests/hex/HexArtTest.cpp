#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteCatalog.h"
#include "hex/HexArt.h"

namespace tf {
namespace {

int Alpha(const PixelImage& img, float fx, float fy) {
    int x = std::min(img.width - 1, static_cast<int>(fx * img.width));
    int y = std::min(img.height - 1, static_cast<int>(fy * img.height));
    return img.At(x, y)[3];
}

// Every sprite of the hex sprite table exists, and each cell is a pointy-topped hexagon: solid in
// the middle and below the top corner, clear in the tile's corners and beside the top corner.
TEST(HexArt, CellsArePointyHexagonsForEveryColourAndState) {
    SpriteCatalog catalog;
    HexArt::Register(catalog);
    std::vector<std::string> names{HexArt::kEmpty, HexArt::kCoin};
    for (const BlockImageDetails& d : HexArt::ImageList()) {
        names.push_back(d.sprite);
        names.push_back(d.spriteBroken);
    }
    EXPECT_EQ(HexArt::ImageList().size(), 7u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const SpriteDef* def = catalog.Find(name);
        ASSERT_TRUE(def);
        EXPECT_FLOAT_EQ(def->width / def->height, HexArt::kWidth / HexArt::kHeight);
        PixelImage img = def->draw(104, 120);
        ASSERT_EQ(img.width, 104);
        EXPECT_GT(Alpha(img, 0.7f, 0.3f), 200);   // off the cracks of the broken ones
        EXPECT_GT(Alpha(img, 0.5f, 0.08f), 100);  // just under the top corner
        EXPECT_GT(Alpha(img, 0.06f, 0.5f), 100);  // the upright left edge
        EXPECT_LT(Alpha(img, 0.05f, 0.05f), 10);  // tile corners
        EXPECT_LT(Alpha(img, 0.95f, 0.95f), 10);
        EXPECT_LT(Alpha(img, 0.15f, 0.08f), 10);  // beside the top corner
    }
}

}  // namespace
}  // namespace tf
