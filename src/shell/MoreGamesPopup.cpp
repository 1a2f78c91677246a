/*
 * Reads a JSON list of games and shows up to three of them as rows that open a link. OnCreated
 * loads the list into items_, hides the rows without an entry and binds the others; the row
 * handlers index the same items_ later.
 */
#include "shell/MoreGamesPopup.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/Context.h"
#include "profile/DataConfigManager.h"
#include "ui/UIManager.h"

namespace tf {

std::vector<MoreGamesPopup::Item> MoreGamesPopup::Load(const std::string& text) {
    std::vector<Item> items;
    // With exceptions turned off, malformed text comes back as a discarded value and gives an
    // empty list.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        spdlog::warn("MoreGames: {} is not a JSON list; no games are shown", kResource);
        return items;
    }
    for (auto& e : json) {
        // The types are checked first because get<std::string> throws on anything else. A bad
        // entry leaves no gap: if the second of three is bad, the third moves up to row 2.
        if (!e.is_object() || !e.contains("name") || !e.contains("url") || !e["name"].is_string() ||
            !e["url"].is_string()) {
            spdlog::warn("MoreGames: an entry of {} is not {{name, url}}; skipped", kResource);
            continue;
        }
        items.push_back({e["name"].get<std::string>(), e["url"].get<std::string>()});
    }
    return items;
}

void MoreGamesPopup::OnCreated() {
    Bind("Close", [] {
        Click();
        Manager().PushScreen(UIScreens::MainScreenUI);
    });
    Bind("Rate", [this] {
        Play(AudioType::ButtonClick3);
        Context::Current().platform.OpenURL(DataConfigManager::Instance().RatGames());
        CloseAndNoOpenPreWind(true);
    });
    auto text = Context::Current().resources.LoadText(kResource);
    items_ = text ? Load(*text) : std::vector<Item>{};
    for (size_t i = 0; i < 3; ++i) {
        // Items count from 0 and the layout's rows from 1, so items_[0] fills Game1.
        std::string row = "Panel/Games/Game" + std::to_string(i + 1);
        Show(row, i < items_.size());
        if (i < items_.size()) {
            SetText(row + "/Name", items_[i].name);
            Bind("Game" + std::to_string(i + 1), [this, i] { OnItem(i); });
        }
    }
}

void MoreGamesPopup::Refresh() {}

void MoreGamesPopup::OnItem(size_t index) {
    if (index >= items_.size()) return;
    Play(AudioType::ButtonClick3);
    Context::Current().platform.OpenURL(items_[index].gameUrl);
}

}  // namespace tf
