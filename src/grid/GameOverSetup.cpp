#include "grid/GameOverSetup.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "engine/Context.h"
#include "grid/BlockManager.h"
#include "grid/GameOver.h"
#include "grid/GridHooks.h"
#include "progress/ItemManager.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

// Where the picked-up coins fly: the top bar's coin counter, seen from the game screen's tip parent.
constexpr Vec2 kCoinTarget{300, 520};
constexpr const char* kTipParent = "GamePlay-Content/Play-Area/TipParent";

Node* TipParent() {
    UIManager* ui = UIManager::Find();
    BaseUI* game = ui ? ui->Get(UIScreens::GamePlayUI) : nullptr;
    return game ? game->node().Find(kTipParent) : nullptr;
}

}  // namespace

void RegisterGridResults(Context& ctx) {
    ctx.layouts.Register("GameOver", [](Node& n, const nlohmann::json&) { n.AddComponent<GameOver>(); });
    ctx.Get<GameControllerHooks>().giveGameOver = [](BaseUI* results, GameMode mode, int score, int best,
                                                     const std::string& reason) {
        if (auto* over = dynamic_cast<GameOver*>(results)) over->setScore(mode, score, best, reason);
    };
    // A coin cell cleared by a line pays out through the fly-in (the cell's position is in the
    // board's frame, which the tip parent shares).
    ctx.Get<GridHooks>().startTipCoin = [](int coins, Vec2 localStart) {
        ItemManager::Instance().TipCoin(coins, localStart, kCoinTarget, TipParent(),
                                        ItemManager::kFlightSeconds);
    };
}

}  // namespace tf
