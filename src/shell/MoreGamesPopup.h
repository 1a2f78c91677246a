#pragma once
#include <string>
#include <vector>

#include "ui/ShellScreen.h"

namespace tf {

// The cross-promotion list: one row per game of ours, each opening its own link.
class MoreGamesPopup : public ShellScreen {
public:
    struct Item {
        std::string name;
        std::string gameUrl;
    };
    static constexpr const char* kResource = "config/moregames.json";
    // The list as configured; a malformed file gives none (logged).
    static std::vector<Item> Load(const std::string& text);
    const std::vector<Item>& Items() const { return items_; }

protected:
    void OnCreated() override;
    void Refresh() override;

private:
    void OnItem(size_t index);
    std::vector<Item> items_;
};

}  // namespace tf
