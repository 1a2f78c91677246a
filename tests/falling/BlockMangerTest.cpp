/*
 * Checks how the block skin in use turns a cell value into a sprite name, and which name comes
 * back when that sprite is not registered. Both tests register the falling-block art in the
 * context before asking the BlockManger singleton for names. The first test switches skins part
 * way through, so its later expectations depend on the SetBlockById call above them.
 */
#include "falling/BlockManger.h"
#include "falling/FallingArt.h"
#include "profile/PlayerInfo.h"
#include "support/LogCapture.h"
#include "support/TestContext.h"

namespace tf {
namespace {

class SkinService : public test::ContextTest {};

TEST_F(SkinService, TheTwoSkinsNameTheirCellsAndShopPicturesAndAFreshInstallUsesBlock2) {
    RegisterFallingArt(ctx->sprites);
    auto& skins = BlockManger::Instance();
    EXPECT_EQ(skins.currentBlockType, BlockType::Block2);
    // Value 0 gives the bare base name, while other values are appended as digits, so 7 gives
    // Square7.
    EXPECT_EQ(skins.Square(0), "Block/Block2/Square");
    EXPECT_EQ(skins.Square(7), "Block/Block2/Square7");
    EXPECT_EQ(skins.shopSprite, "BlockShopBg/BlockBlock2");
    skins.SetBlockById(BlockType::Default);
    EXPECT_EQ(skins.Square(3), "Block/default/Square3");
    EXPECT_EQ(skins.GetShopSpriteById(BlockType::Default), "BlockShopBg/BlockDefault");
    EXPECT_EQ(NewBlockData::Get(BlockType::Block2).Price, 500);
    EXPECT_EQ(NewBlockData::Get(BlockType::Default).unlockType, NewBlockData::UnlockType::free);
    EXPECT_EQ(NewBlockData::Get(BlockType::Block2).name, "Block2");
    for (int i = 0; i <= 7; ++i) {
        for (BlockType type : {BlockType::Default, BlockType::Block2})
            EXPECT_NE(ctx->sprites.Find("Block/" + NewBlockData::Get(type).sprites[static_cast<size_t>(i)]),
                      nullptr)
                << "every cell sprite is drawn";
    }
}

TEST_F(SkinService, AMissingCellSpriteFallsBackToTheBaseSquareWithALogLine) {
    RegisterFallingArt(ctx->sprites);
    // Emptying the catalog and registering the base alone makes Square4 miss while its fallback
    // still exists.
    ctx->sprites = SpriteCatalog();
    SpriteDef base;
    base.name = "Block/Block2/Square";
    ctx->sprites.Register(base);
    test::CapturedLog log;
    BlockManger& skins = BlockManger::Instance();
    EXPECT_EQ(skins.Square(4), "Block/Block2/Square");
    EXPECT_TRUE(log.Contains("no sprite 'Block/Block2/Square4'")) << log.Text();
}

}  // namespace
}  // namespace tf
