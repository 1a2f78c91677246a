#include "present/BlockSkins.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"

namespace tf {

namespace {

// Until the falling-block game installs its skin service.
class StandInSkins : public BlockSkins {
  public:
    std::vector<Entry> BlocksOrder() const override {
        return {{BlockType::Default, "BlockDefault", 0, true}, {BlockType::Block2, "Block2", 500, false}};
    }
    void SetBlockById(BlockType type) override {
        spdlog::info("skins: {} chosen; no game draws block skins yet", BlockTypeName(type));
    }
    std::string GetShopSpriteById(BlockType type) const override {
        // Every type other than Default gets the Block2 picture.
        std::string name =
            std::string("BlockShopBg/Block") + (type == BlockType::Default ? "Default" : "Block2");
        // An empty name tells the caller that the catalog has no such sprite.
        return Context::Current().sprites.Find(name) ? name : "";
    }
};

struct SkinsHolder {
    std::unique_ptr<BlockSkins> skins = std::make_unique<StandInSkins>();
};

}  // namespace

BlockSkins& BlockSkins::Instance() {
    return *Context::Current().Get<SkinsHolder>().skins;
}

void BlockSkins::Install(Context& ctx, std::unique_ptr<BlockSkins> skins) {
    // Null is ignored so that Instance can always dereference the holder. Installing destroys the
    // previous service, so references obtained earlier become invalid.
    if (skins) ctx.Get<SkinsHolder>().skins = std::move(skins);
}

}  // namespace tf
