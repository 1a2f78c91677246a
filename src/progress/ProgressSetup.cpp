/*
 * Ties screen type names to component classes, so a layout node of a registered type gets the
 * matching component. It also fills two callbacks through which other managers reach this folder's
 * classes: one marks an achievement as sent, the other sets the reward dialog's coin amount.
 */
#include "progress/ProgressSetup.h"

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "engine/Context.h"
#include "progress/AchievementsManager.h"
#include "progress/AchievementsPopup.h"
#include "progress/CoinPopup.h"
#include "progress/DailyRewardPopup.h"
#include "progress/DialogPopup.h"
#include "progress/DialogPopup2.h"
#include "progress/GameOverUI.h"
#include "progress/ItemPopup.h"
#include "progress/ReviveUI.h"
#include "progress/TipsPopup.h"
#include "services/SocialManager.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

template <class T>
void RegisterScreen(LayoutLoader& layouts, const char* type) {
    // `T` is fixed by the template, so the lambda needs no capture; the node's JSON is ignored.
    layouts.Register(type, [](Node& n, const nlohmann::json&) { n.AddComponent<T>(); });
}

}  // namespace

void RegisterProgress(Context& ctx) {
    RegisterScreen<DialogPopup2>(ctx.layouts, "DialogPopup2");
    RegisterScreen<CoinPopup>(ctx.layouts, "CoinPopup");
    RegisterScreen<DialogPopup>(ctx.layouts, "DialogPopup");
    RegisterScreen<ItemPopup>(ctx.layouts, "ItemPopup");
    RegisterScreen<ReviveUI>(ctx.layouts, "ReviveUI");
    RegisterScreen<TipsPopup>(ctx.layouts, "TipsPopup");
    RegisterScreen<AchievementsPopup>(ctx.layouts, "AchievementsPopup");
    // An unlock the platform accepted is not asked for again.
    SocialManager::Instance().markAchievementSent = [](const std::string& id) {
        AchievementsManager::Instance().SetShowGPAchievementsType(id, 1);
    };
    RegisterScreen<GameOverUI>(ctx.layouts, "GameOverUI");
    RegisterScreen<DailyRewardPopup>(ctx.layouts, "DailyRewardPopup");
    ctx.Get<GameControllerHooks>().giveCoinReward = [](BaseUI* dialog, int coin) {
        // The cast gives null for a null dialog or another screen type, and the amount is then
        // dropped.
        if (auto* reward = dynamic_cast<DialogPopup2*>(dialog)) reward->SetCoin(coin);
    };
}

}  // namespace tf
