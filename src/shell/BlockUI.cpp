/*
 * Builds one BlockItem row per skin, in the order BlocksOrder() gives, so row i shows entry i, and
 * sends the back action to the start screen.
 */
#include "shell/BlockUI.h"

#include "engine/scene/Node.h"
#include "present/BlockSkins.h"
#include "shell/BlockItem.h"
#include "ui/UIManager.h"

namespace tf {

void BlockUI::OnCreated() {
    ShopUI::OnCreated();
    const auto order = BlockSkins::Instance().BlocksOrder();
    BuildRows(static_cast<int>(order.size()), [&order](Node& row, int i) -> ShopItem* {
        auto* item = row.AddComponent<BlockItem>();
        item->Init(order[i]);
        return item;
    });
}

void BlockUI::OnBack() {
    Manager().PushScreen(UIScreens::HomeUI);
}

}  // namespace tf
