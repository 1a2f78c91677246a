/*
 * Loads the rating popup from its layout and handles its two buttons. Both close it without
 * touching the current screen; the rate button also counts the visit and opens the rating link.
 */
#include "shell/LevelHelpPopup.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"
#include "profile/DataConfigManager.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

LevelHelpPopup* LevelHelpPopup::Build(UIManager& manager) {
    auto layout = UIManager::LoadHidden(kLayout);
    if (!layout) {
        spdlog::error("not find path = {}", kLayout);
        return nullptr;
    }
    auto* popup = layout->GetComponent<LevelHelpPopup>();
    // A layout without the component is given up before it is attached, so the manager's node
    // gains no child.
    if (!popup) {
        spdlog::error("UI预设中未找到BaseUI脚本！");
        return nullptr;
    }
    layout->StretchToParent();
    layout->SetName("LevelHelpPopup");
    popup->animatePopup = true;
    popup->hasCloseAnimation = true;
    manager.node().AddChild(layout);
    return popup;
}

void LevelHelpPopup::OnCreated() {
    Bind("Rate", [this] { OnRate(); });
    Bind("Close", [this] { CloseAndNoOpenPreWind(false); });
}

void LevelHelpPopup::OnRate() {
    auto& profile = PlayerInfo::Instance();
    // MainScreen::ShouldOfferRate stops offering once this count is not zero.
    profile.Ratetimes(profile.Ratetimes() + 1);
    Context::Current().platform.OpenURL(DataConfigManager::Instance().RatGames());
    CloseAndNoOpenPreWind(false);
}

}  // namespace tf
