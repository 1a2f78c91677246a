#pragma once
#include "engine/util/Math.h"
#include "ui/ShellScreen.h"
#include "ui/UIManager.h"

namespace tf {

class Image;
class Text;

// The coins popup: opened when the player lacks coins (NotEnough) or asks for more (BuyCoin); a
// rewarded video pays free coins through the reward dialog.
class CoinPopup : public ShellScreen {
  public:
    using ShowType = UIManager::CoinShowType;
    static constexpr Color kVideoReadyColor = Color::Bytes(233, 78, 96);
    static constexpr Color kVideoMissingColor = Color::Bytes(165, 165, 165);
    static constexpr const char* kTitle = "Panel/Title";
    static constexpr const char* kVideoButton = "Panel/FreeCoins";
    static constexpr const char* kTip = "Panel/Tip";
    static constexpr const char* kMessage = "Panel/Message";
    // What a watched coin video pays (the ads facade's reward), as the popup tells it.
    static constexpr int kVideoCoins = 20;

    Text* TitleText = nullptr;
    Image* imageText = nullptr;
    Node* tip = nullptr;
    ShowType showType = ShowType::NotEnough;

    void SetShowTypeUI(ShowType type);
    void OnFreeCoins();
    // Closes only this popup.
    void Close() override;

    void Awake() override;
    void OnEnable() override;

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    void FindWidgets();
    void OnVideoEnd(bool success);
};

}  // namespace tf
