#pragma once
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/util/Random.h"
#include "slide/SlideBoard.h"
#include "slide/SlideScore.h"
#include "ui/BaseUI.h"

namespace tf {

class Brick;
class EndGamePanel;
class Text;

// The slide screen (UIScreens GamePlaySlideUI): rows of bricks pushed up from below, one brick slid
// at a time along its row, gravity, full rows cleared with combos, levels that widen the bricks,
// and at the top the revive offer and the end panel. Each opening starts a new game; nothing is
// saved but the best score and the tutorial flag. The board's timed steps run on a holder node
// made for each board, so a new board (a revive, a replay) or leaving the screen stops them all.
class GamePlaySlideUI : public BaseUI {
  public:
    enum class GAMESTATE { PLAYING = 0, PAUSED = 1, ENDGAME = 2 };

    static constexpr int NUM_COL = SlideBoard::NUM_COL;
    static constexpr int BRICK_SIZE = SlideBoard::BRICK_SIZE;
    static constexpr int BORDER_SIZE = SlideBoard::BORDER_SIZE;
    static constexpr float kShadowHeight = 800;
    // The column starts a little below the floor so it reaches past the board's top edge evenly.
    static constexpr float kShadowBottom = -10;
    static constexpr double kIdleSeconds = 5;
    static constexpr float kWiggle = 20, kWiggleSeconds = 0.5f, kHandLift = 20, kHandMove = 30;
    static constexpr float kMoveTime = 0.1f;
    static constexpr float kTipX = 300, kTipRise = 50;
    // The bar's 95 units are drawn this many times wider.
    static constexpr float kBarScale = 4;

    static constexpr const char* kArea = "Content/Board/Area";
    static constexpr const char* kShadow = "Content/Board/Area/Shadow";
    static constexpr const char* kBricks = "Content/Board/Area/Bricks";
    static constexpr const char* kPointsTip = "Content/Board/Area/Points";
    static constexpr const char* kComboTip = "Content/Board/Area/Combo";
    static constexpr const char* kLevelTip = "Content/Board/Area/LevelTip";
    static constexpr const char* kHand = "Content/Board/Area/guidTip1";
    static constexpr const char* kGoal = "Content/Goal";
    static constexpr const char* kLevelText = "Content/Goal/Level/Text";
    static constexpr const char* kBarFill = "Content/Goal/Track/Fill";
    static constexpr const char* kScoreText = "Content/Score";
    static constexpr const char* kBestText = "Content/TopBar/Best/Text";
    static constexpr const char* kLeaderboard = "Content/TopBar/Leaderboard";
    static constexpr const char* kTutorial = "Content/Board/Tutorial";
    static constexpr const char* kEndPanel = "EndGamePanel";

    // The slide screen of the current scene, or nullptr.
    static GamePlaySlideUI* Instance();

    GAMESTATE gameState = GAMESTATE::PLAYING;
    // When the player last touched a brick (the idle hint's clock); long ago when the screen is built.
    double inputDateTime = -1e9;
    // The id of the brick being dragged, 0 when none.
    int CurrentInputBrick = 0;

    SlideBoard& Board() { return board_; }
    const SlideBoard& Board() const { return board_; }
    SlideScore& Score() { return score_; }
    const SlideScore& Score() const { return score_; }
    // The run's seeded generator: a seed and a script replay a game.
    static Random& Rng();
    int currentBrick() const { return board_.CurrentBrick(); }

    void UpdateUI() override;
    // A new game (the screen's opening, the end panel's and the pause popup's replay).
    void InitSlideGame();
    // A new board that keeps the level, the score and the progress.
    void ReviveSlideGame();
    // The player moved a brick to another cell.
    void OnBrickStopped();
    void OnPauseClick();
    void OnResumeClick();
    // A focus loss or another freeze from outside: the pause opens over a game in play.
    void PauseIfPlaying();
    void ShowEndGame(bool isClassic, bool complete);
    void OnLeaderboardClick();
    void OnHomeClick();

    int FindMoveMinX(int brick) const;
    int FindMoveMaxX(int brick) const;
    void EnableShadowBrick(bool enable);
    void UpdateShadowBrickSize(Vec2 size);
    void UpdateShadowBrickPos(float x);
    void UpdateInputDateTime(double when) { inputDateTime = when; }
    // Takes a brick's view off the screen: it fades and goes 0.5 s later.
    void RemoveBrick(int id);
    double Now() const;

    Brick* BrickView(int id) const;
    Brick* BrickAt(int column, int row) const;
    EndGamePanel* Panel() const;
    bool EndPanelShown() const;

    // Replaces the board with `board` as it is, nothing falling and no cycle running (tests, bots and
    // replays set up positions this way).
    void LoadBoard(const SlideBoard& board);

    // Turn cycle and clear sequence.
    Routine UpdateBrickY(bool needCreateBrick);
    bool CheckAndClear();
    Routine ClearRows(std::vector<int> rows);
    void AddScoreClassic(int newScore);

    // Keys: Up/Down pick a brick that can move, Left/Right slide it, Enter lets go of it.
    int KeyBrick() const { return keyBrick_; }
    void PickWithKeys(int direction);
    void MoveWithKeys(int direction);
    void DropWithKeys();
    // A pointer press takes over from a key pick: the picked brick goes back to its cell.
    void DropKeyPick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }
    bool OnBackKey() override;

  private:
    void EnsureCreated();
    // A fresh board and a new game's figures; a new game also resets the per-game revive counters,
    // a revive does not, so that is left to the callers.
    void DealBoard();
    void NewHolder();
    Node* Holder() const { return holder_.Get(); }
    void CreateBrick();
    void CreateGuidBrick();
    Brick* SpawnABrick(const BrickData& data);
    void StartCycle(bool needCreateBrick);
    void SetFalling(bool falling);
    void RaiseBricks();
    void Gravity();
    void IdleHint();
    void EnableBrickAnim(Brick& brick, bool left);
    void PlayGuidAnimation(Brick& brick, bool left);
    void HideFloatingTexts();
    void ShowFloatingText(const char* path, const std::string& text, float height, float seconds);
    // The score, level, bar and best after points were added.
    void ShowScoreStep(const SlideScore::Step& step);
    void ShowScore();
    void ShowLevel();
    void ShowHighScore();
    void UpdateProgressBar();
    void HandleKeys();
    bool IsCurrent() const;
    Text* TextAt(const char* path) const;
    void Show(const char* path, bool shown) const;

    SlideBoard board_;
    SlideScore score_;
    NodeHandle holder_;
    bool reviveOffered_ = false;
    bool created_ = false;
    int keyBrick_ = 0;
};

}  // namespace tf
