#pragma once
#include "slide/SlideKeyFocus.h"
#include "ui/ShellScreen.h"

namespace tf {

class Image;
class Text;

// The slide game's revive offer at top-out: a new board that keeps level and score, for coins
// (20, 40, 60, ... per game) or once per game for a rewarded video; closing it ends the game.
class ReviveSlideUI : public ShellScreen {
  public:
    static constexpr const char* kCoinRevive = "Panel/CoinRevive/PricePill/Price";
    static constexpr const char* kTimeBar = "Panel/TimeBar/Fill";
    static constexpr const char* kVideo = "Panel/VideoRevive";
    static constexpr float kPanelHeight = 720;
    static constexpr float kVideoRowHeight = 104;

    Text* coinRevive = nullptr;
    Node* videoObj = nullptr;
    Image* timeSprite = nullptr;
    float totalTime = 3.5f;
    float currentTime = 0;
    bool NeedClose = false;
    bool HaseClose = false;

    void OnCoinRevive();
    void OnVideoRevive();
    // The close button and a video that did not pay: the end panel.
    void CloseReviveUI();

    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

  protected:
    void OnCreated() override;
    void Refresh() override;
    bool OnBackKey() override;

  private:
    void OnVideoEnd(bool success);
    void StartRevive();
    SlideKeyFocus keys_;
};

}  // namespace tf
