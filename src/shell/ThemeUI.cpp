#include "shell/ThemeUI.h"

#include "engine/scene/Node.h"
#include "present/ThemeData.h"
#include "services/AdsManager.h"
#include "shell/ThemeItem.h"
#include "ui/UIManager.h"

namespace tf {

void ThemeUI::OpenFrom(UIScreens from) {
    auto& ui = UIManager::Instance();
    if (auto* shop = ui.Get<ThemeUI>(UIScreens::ThemeUI)) shop->returnTo = from;
    ui.PushScreen(UIScreens::ThemeUI);
}

void ThemeUI::OnCreated() {
    ShopUI::OnCreated();
    const auto& order = ThemeData::ThemesOrder();
    BuildRows(static_cast<int>(order.size()), [&order](Node& row, int i) -> ShopItem* {
        auto* item = row.AddComponent<ThemeItem>();
        item->Init(order[i]);
        return item;
    });
}

// From the start screen back returns there: the results screen would show a game that was never
// finished (and could book it again). From a paused or finished game it goes back to that game.
void ThemeUI::OnBack() {
    UIScreens next = returnTo != UIScreens::NONEUI ? returnTo
                     : Manager().TetrisModelPause  ? UIScreens::PauseUI
                                                   : UIScreens::GameOverUI;
    returnTo = UIScreens::NONEUI;
    CloseAndNoOpenPreWind(true);
    Manager().PushScreen(next);
    AdsManager::Instance().ShowBanner();
}

}  // namespace tf
