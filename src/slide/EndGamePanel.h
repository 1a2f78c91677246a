#pragma once
#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "slide/SlideKeyFocus.h"

namespace tf {

class GamePlaySlideUI;
class Image;
class Text;

// The slide game's end panel, inside the slide screen: the picture, the figures of the game, the
// best score, and replay, home and leaderboard.
class EndGamePanel : public Component {
  public:
    Image* status = nullptr;
    Text* scoreTxt = nullptr;
    Text* lineTxt = nullptr;
    Text* diffText = nullptr;
    Text* highScoreTxt = nullptr;
    Text* timerTxt = nullptr;
    Text* timeTypeTxt = nullptr;
    Text* title = nullptr;
    Node* highScoreObj = nullptr;
    Node* starObjs = nullptr;
    Node* infor = nullptr;
    Node* leaderboardBtn = nullptr;
    Node* replayBtn = nullptr;
    std::string completeSprite = "slide_complete";
    std::string gameoverSprite = "slide_gameover";

    // Finds the widgets and binds the buttons to the screen.
    void Attach(GamePlaySlideUI& game);
    void Show(bool shown);
    // Fills the panel for a finished game; counts the play, keeps the best and posts the score.
    void UpdateInfo(int level, int score, int lines, int seconds, bool isClassic, bool complete);
    // "{0:D1}:{1:D2}" of minutes and seconds.
    static std::string FormatTime(int seconds);

    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

  private:
    Text* TextAt(const char* path) const;
    void BindButton(const char* path, std::function<void()> fn);
    GamePlaySlideUI* game_ = nullptr;
    SlideKeyFocus keys_;
};

}  // namespace tf
