#include "progress/DialogPopup2.h"

#include <string>

#include "engine/Context.h"
#include "engine/scene/Text.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

void DialogPopup2::OnCreated() {
    Bind("Collect", [this] { OnCollect(); });
    // A claim is stored before this dialog pays: quitting with it open must not lose the coins.
    Context::Current().onQuit.Subscribe([this] {
        if (isShow) OnCollect();
    }, this);
}

void DialogPopup2::OnDestroy() {
    if (Context::HasCurrent()) Context::Current().onQuit.UnsubscribeOwner(this);
}

void DialogPopup2::Refresh() {
    ShowCoin();
}

void DialogPopup2::SetCoin(int n) {
    Coin = n;
    ShowCoin();
}

void DialogPopup2::ShowCoin() {
    if (!coinText)
        if (Node* n = Child(kCoinText)) coinText = n->GetComponent<Text>();
    if (coinText) coinText->text = "+" + std::to_string(Coin);
}

void DialogPopup2::OnCollect() {
    // A second tap while the dialog animates out must not pay twice.
    if (!isShow) return;
    auto& profile = PlayerInfo::Instance();
    int balance = profile.Coin();
    if (auto* m = UIManager::Find())
        m->UpdateTotalCoinUI(static_cast<float>(balance), static_cast<float>(balance + Coin));
    profile.Coin(profile.Coin() + Coin);
    Play(AudioType::Coin);
    CloseAndNoOpenPreWind(false);
}

}  // namespace tf
