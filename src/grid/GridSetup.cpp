#include "grid/GridSetup.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/Context.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"
#include "grid/BlockManager.h"
#include "grid/GamePlay.h"
#include "grid/GridHooks.h"
#include "grid/SelectBrixelModelPopup.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

using nlohmann::json;

Vec2 ReadPair(const json& desc, const char* key, Vec2 fallback) {
    auto it = desc.find(key);
    if (it == desc.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// The board's cells "Block_<row>_<column>": row 0 at the top, columns to the right, `origin` the
// centre of cell (0, 0) in the node's space. Each cell takes the pointer over its whole pitch.
void BuildBoardCells(Node& board, const json& desc) {
    const int rows = std::clamp(desc.value("rows", 10), 1, 20);
    const int columns = std::clamp(desc.value("columns", 10), 1, 20);
    const float pitch = desc.value("pitch", GamePlay::kCellPitch);
    const float size = std::min(desc.value("cellSize", pitch), pitch);
    const Vec2 origin = ReadPair(desc, "origin", {0, 0});
    const std::string sprite = desc.value("sprite", std::string("cell_empty"));
    const Color tint = Color::Hex(desc.value("color", std::string("#D9DEE8")));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Node* cell = board.CreateChild(BlockManager::CellName(r, c));
            cell->sizeDelta = {size, size};
            cell->anchoredPosition = origin + Vec2{c * pitch, -r * pitch};
            cell->AddComponent<Image>(sprite, tint);
            cell->AddComponent<HitArea>()->padding = (pitch - size) / 2;
        }
}

}  // namespace

void RegisterGrid(Context& ctx) {
    ctx.layouts.Register("GamePlay", [](Node& n, const json& desc) {
        auto* game = n.AddComponent<GamePlay>();
        if (desc.value("upcomingBlockFillMode", 0) == 1)
            game->upcomingBlockFillMode = UpcomingBlockFillMode::AddNewOnAnyUse;
    });
    ctx.layouts.Register("SelectBrixelModelPopup",
                         [](Node& n, const json&) { n.AddComponent<SelectBrixelModelPopup>(); });
    ctx.layouts.Register("BoardCells", BuildBoardCells);

    // Coins are placed on the game screen proper (the tutorial never asks); the hammer acts on the
    // screen the tapped cell belongs to.
    ctx.Get<GridHooks>().placeItem = [] {
        if (UIManager* ui = UIManager::Find())
            if (auto* game = ui->Get<GamePlay>(UIScreens::GamePlayUI)) game->PlaceItem();
    };
    ctx.Get<GridHooks>().itemCleanBlock = [](Node* object) {
        if (GamePlay* game = GamePlay::Owning(object)) game->ItemCleanBlock(object);
    };
}

}  // namespace tf
