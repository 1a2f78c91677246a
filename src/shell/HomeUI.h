#pragma once
#include "ui/ShellScreen.h"

namespace tf {

// The falling-block start screen: start, sound, themes, skins, more games, video and home.
class HomeUI : public ShellScreen {
  public:
    Node* highScore = nullptr;
    Node* audioOnImage = nullptr;
    Node* audioOffImage = nullptr;

    // Sound on or off; switching off mutes only until the program ends.
    void OnAudio();
    void Start() override;
    // The back key is the home button (closing the screen alone left an empty window).
    bool OnBackKey() override;

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    void ShowAudio(bool on);
};

}  // namespace tf
