#pragma once
#include <array>
#include <memory>

#include "engine/time/Scheduler.h"
#include "ui/ShellScreen.h"

namespace tf {

class Button;
class NodeTetrisView;
class Text;
class UIGameTetris;

// The falling-block game screen: the model's area (well, falling piece, preview), score, best,
// lines, level and speed, the direction buttons in three layouts with hold-to-repeat, rotate,
// pause, sound and give-up, the floating tips, and the keys (arrows, Space) through the same
// routines. Showing the screen brings the stored game back on a fresh board.
class InGameUI : public ShellScreen {
  public:
    enum class Direction { down = 0, left = 1, right = 2 };
    static constexpr const char* kArea = "Play/Tetris";
    static constexpr const char* kLayouts[3] = {"Controls/OperatorDouble", "Controls/OperatorLeft",
                                                "Controls/OperatorRight"};
    static constexpr double kCoinTipDelay = 1.5;
    static constexpr double kLevelTipDelay = 4.5;
    static constexpr double kSpeedTipDelay = 1.5;
    static constexpr float kTipRise = 90;
    static constexpr float kTipSeconds = 0.9f;

    Node* pauseButton = nullptr;
    Node* audioButton = nullptr;
    Node* gameoverButton = nullptr;
    Node* OperatorDouble = nullptr;
    Node* OperatorLeft = nullptr;
    Node* OperatorRight = nullptr;
    Node* audioOnImage = nullptr;
    Node* audioOffImage = nullptr;
    Text* highScore = nullptr;
    Text* currentScore = nullptr;
    Text* currentLines = nullptr;
    Text* currentLevel = nullptr;
    Text* currentSpeed = nullptr;
    Node* scoreTip = nullptr;
    Node* speedTip = nullptr;
    Node* levelTip = nullptr;
    Node* coinTip = nullptr;
    Node* logoObj = nullptr;

    InGameUI();
    ~InGameUI() override;

    UIGameTetris& Model() { return *model_; }
    // The screen is open and nothing in front of it takes the pointer (a popup's backdrop); an
    // overlay such as an achievement tip leaves it playable.
    bool Playable() const;

    void OnClickDownBtnDown();
    void OnClickDownBtnUp();
    void OnClickLeftBtnDown();
    void OnClickLeftBtnUp();
    void OnClickRightBtnDown();
    void OnClickRightBtnUp();
    void OnClickLeftBtn();
    void OnClickRightBtn();
    void OnRotate();
    void OnPauseButtonClick();
    void OnAudioButtonClick();
    void OnGameOverButtonClick();

    void UpdateScore();
    void UpdateSpeed();
    void UpdateLevel();

    // "X " and the speed in its shortest decimal form.
    static std::string SpeedText(float speed);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    void FindWidgets();
    void BindDirections(Node* layout);
    void HandleKeys();
    bool& Held(Direction d);
    void Press(Direction d);
    void Release(Direction d);
    void Step(Direction d);
    Routine Repeat(Direction d);
    void ReleaseAll();
    void ShowTip(Node* tip, const std::string& text);
    void ShowAudio(bool on);
    void CountTo(Text* label, int value);

    std::unique_ptr<UIGameTetris> model_;
    std::unique_ptr<NodeTetrisView> view_;
    std::array<RoutineId, 3> repeats_{};
    std::array<Vec2, 4> tipBase_{};
};

}  // namespace tf
