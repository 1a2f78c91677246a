#include "shell/ShopItem.h"

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

template <class T>
T* Part(Node& row, const char* path) {
    Node* n = row.Find(path);
    return n ? n->GetComponent<T>() : nullptr;
}

}  // namespace

ShopItem::~ShopItem() {
    // The profile lives as long as its Context; it is only reached while that Context is current.
    if (changed_ && Context::HasCurrent() && Context::Current().Find<PlayerInfo>() == subscribedTo_)
        changed_->UnsubscribeOwner(this);
}

void ShopItem::Setup(const std::string& picture, const std::string& title) {
    Node& row = node();
    if (auto* name = Part<Text>(row, "nameText")) name->text = title;
    shopImage = Part<Image>(row, "shopImage");
    if (shopImage) shopImage->sprite = picture;
    // Without a picture (no game draws it yet) an empty frame would read as a broken image.
    if (shopImage && picture.empty()) shopImage->node().SetActive(false);
    buyButton = row.Find("buyButton");
    selectButton = row.Find("selectButton");
    coinImage = row.Find("buyButton/coinImage");
    buyPriceText = Part<Text>(row, "buyButton/buyPriceText");
    selectText = Part<Text>(row, "selectButton/selectText");
    if (auto* b = Part<Button>(row, "buyButton")) b->clicked.Subscribe([this] { OnBuyButtonClick(); }, this);
    if (auto* b = Part<Button>(row, "selectButton"))
        b->clicked.Subscribe([this] { OnSelectButtonClick(); }, this);
    auto& profile = PlayerInfo::Instance();
    subscribedTo_ = &profile;
    changed_ = &ChangedEvent(profile);
    changed_->Subscribe([this] { UpdateSectectButton(); }, this);
    UpdateSectectButton();
}

void ShopItem::UpdateSectectButton() {
    const bool buy = !Owned() && !isFree;
    if (buyButton) buyButton->SetActive(buy);
    if (selectButton) selectButton->SetActive(!buy);
    if (buy) {
        currentButtonState = ButtonState::buy;
        if (buyPriceText) buyPriceText->text = std::to_string(buyPrice);
        if (coinImage) coinImage->SetActive(ShowsCoin());
        return;
    }
    const bool current = IsCurrent();
    currentButtonState = current ? ButtonState::select : ButtonState::unselect;
    if (selectText) selectText->text = UIManager::Localize(current ? "selected" : "select");
    if (selectButton)
        if (auto* image = selectButton->GetComponent<Image>()) image->color = current ? cBlue : cGreen;
}

// Whether to charge is decided from the owned flag now, not from the row's last shown state: the
// row may still show "buy" for an item that was bought (the one in use is never refreshed by the
// select step), and charging again would take the price twice.
void ShopItem::OnBuyButtonClick() {
    if (!Owned() && !isFree) {
        auto& profile = PlayerInfo::Instance();
        if (profile.Coin() < buyPrice) {
            UIManager::Instance().PushCoinPopup(UIManager::CoinShowType::NotEnough);
            return;
        }
        profile.Coin(profile.Coin() - buyPrice);
        RecordOwned();
        UIManager::Instance().SetTotalCoinUI();
    }
    SelectStep();
    UpdateSectectButton();
}

void ShopItem::OnSelectButtonClick() {
    SelectStep();
}

void ShopItem::Activate() {
    if (currentButtonState == ButtonState::buy)
        OnBuyButtonClick();
    else
        OnSelectButtonClick();
}

void ShopItem::SelectStep() {
    if (!IsCurrent()) MakeCurrent();
}

}  // namespace tf
