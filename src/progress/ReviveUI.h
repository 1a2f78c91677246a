#pragma once
#include "ui/ShellScreen.h"

namespace tf {

class Image;
class Text;

// The revive offer shown when a game is lost: continue for coins (20, 40, 60, ... per game), once
// per game for a rewarded video, or decline and see the results.
class ReviveUI : public ShellScreen {
  public:
    static constexpr const char* kTitle = "Panel/Title";
    static constexpr const char* kTimeBar = "Panel/TimeBar/Fill";
    static constexpr const char* kCoinRevive = "Panel/CoinRevive/PricePill/Price";
    static constexpr const char* kVideo = "Panel/VideoRevive";
    // The panel drops the video button's row while it is hidden.
    static constexpr float kPanelHeight = 720;
    static constexpr float kVideoRowHeight = 104;

    Text* Title = nullptr;
    Image* timeSprite = nullptr;
    Text* coinRevive = nullptr;
    Node* videoObj = nullptr;

    void OnCoinRevive();
    void OnVideoRevive();
    // The close button, and a video that failed: the game ends.
    void OnDecline();

  protected:
    void OnCreated() override;
    void Refresh() override;
    // Closing the offer alone would leave a board with no move and no end: back declines it.
    bool OnBackKey() override;

  private:
    void FindWidgets();
    void OnVideoEnd(bool success);
    // The current game revives; false (and the results shown) when it restored nothing.
    bool Revive();
    void Decline();
};

}  // namespace tf
