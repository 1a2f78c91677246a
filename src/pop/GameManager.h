#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Routine.h"
#include "engine/util/Random.h"
#include "pop/PopView.h"
#include "pop/Star.h"

namespace tf {

class Context;
class DataManager;

enum class emClickMode { oneClick = 0, twoClick = 1 };
enum class emGameState { GameReady = 0, GamePlay = 1, GameEnd = 2, GameOver = 3 };
enum class ItemModel { None = 0, ChangeColor = 1, ChangeOrder = 2 };

// The star-pop rules: a 10 x 10 board of five colours, group taps, scoring, compaction, the level
// end with its bonus and verdict, the saved board, the revive and the two items' effects. It runs
// without a screen; a PopView shows what happens. Timed steps run as routines owned by `owner`
// (the pop screen), so they stop when the screen goes.
class GameManager {
  public:
    using StarPtr = std::shared_ptr<Star>;
    struct StarRecord {
        int x, y, color;
        bool operator==(const StarRecord&) const = default;
    };

    static constexpr int rowNum = 10;
    static constexpr int colNum = 10;
    static constexpr int kColours = 5;
    static constexpr float kPitch = 63;
    static constexpr float kDropHeight = 550;
    static constexpr float kDealFall = 0.5f;
    static constexpr float kMoveSeconds = 0.1f;
    static constexpr double kIntroIn = 0.2 + 0.5;
    static constexpr double kIntroOut = 1.0 + 0.5;
    static constexpr double kStarPop = 0.05;
    static constexpr double kLeftoverPop = 0.1;
    static constexpr int kLeftoverWaits = 10;
    static constexpr double kAfterLeftovers = 1;
    static constexpr double kCoinWait = 3;
    static constexpr double kReviveScoreDelay = 2;

    // `owner` carries the routines; without one the model makes its own.
    explicit GameManager(Context& ctx, Node* owner = nullptr);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    // The pop screen's game, or nullptr when there is none.
    static GameManager* Instance();

    void SetView(PopView* view) { view_ = view ? view : &nullView_; }
    PopView& View() const { return *view_; }
    Random& Rng() { return rng_; }

    emClickMode clickMode = emClickMode::oneClick;
    emGameState gameState = emGameState::GameReady;
    bool isBeingDelete = false;
    bool pasueGame = false;
    bool bIsPass = false;
    bool playMusic = true;
    bool isTipScoreText = true;
    StarPtr selectStarObj;
    ItemModel currentItemModel = ItemModel::None;
    int selectStarIndex = 0;
    std::deque<StarPtr> selectedList;
    std::vector<StarPtr> leaveStarList;
    std::string deleteTips;

    bool CanInTouch() const { return canInTouch_; }
    void CanInTouch(bool value);

    // Operations the screens call.
    void OnStartButton() { GameStart(); }
    void GameStart();
    void Restart();
    void Revive();
    void ButtonPauseClicked();
    void ClickModeClicked(bool on);
    // Takes the stored click mode; a change drops the current selection.
    void ReadClickMode();
    void SoundButtonClicked() { playMusic = !playMusic; }
    void GameOverClose() { Restart(); }
    void ChangeStarColor();
    void ChangeOrderStarsMatrix();
    void SaveLevelData();
    void SetLevelInfo(int level);

    // A press on the star at [x, y] (the screen's hit test found it).
    void OnTouchStar(int x, int y);
    // Whether a press would be taken now.
    bool TouchAccepted() const;
    // The board is dealt and still: no intro, deal, restore, rotation, pop or level end running.
    bool BoardSettled() const;
    bool Dealing() const { return dealing_; }
    bool Rotating() const { return rotating_; }

    // Rules, public for tests and tools.
    void GetSelectedList(const StarPtr& s);
    void adjustMatrix();
    bool IsEnded();
    void CheckPass();
    void ResetSelectList();
    Star* At(int x, int y) const;
    StarPtr StarAt(int x, int y) const;
    int StarCount() const;
    static Vec2 GetPosition(int x, int y) { return {kPitch * x, kPitch * y}; }
    static std::string ComboText(int picture);
    // The combo picture a group of n stars shows (-1: none).
    static int ComboPicture(int n);
    int LastCombo() const { return lastCombo_; }
    int PassBannerCount() const { return passBanners_; }

    // The board as text: "x|y|c" records joined by "||", rows bottom first.
    std::string BoardText() const;
    static std::string FormatBoard(const std::vector<StarRecord>& records);
    // nullopt (with the reason) when the text is not a board this game writes.
    static std::optional<std::vector<StarRecord>> ParseBoard(const std::string& text,
                                                             std::string* why = nullptr);
    // A tap's rule work without its timing (bots, benchmarks): group search, score, removal,
    // compaction, save and end check. Returns the points (0 for a lone star).
    int PopAt(int x, int y);
    // Places stars at once (tests and tools); replaces the board.
    void SetBoard(const std::vector<StarRecord>& records);

  private:
    DataManager& Data() const;
    void Start(Routine routine);
    void StopLevelRoutines();
    void ClearBoard(bool notify);
    StarPtr CreateStar(int color, int x, int y, Vec2 from, float speed);
    void RemoveStar(const StarPtr& star, bool effect);
    void MoveStar(int fromX, int fromY, int toX, int toY);
    void Highlight(const StarPtr& star, bool on);
    void PlayClear() const;

    Routine LevelStart();
    Routine InitStarsMatrix(double delaySeconds);
    Routine LoadLevelData(std::vector<StarRecord> records);
    Routine DeleteDelay();
    void AfterPop();
    bool IsPopping(const StarPtr& star) const;
    void GameEnd();
    Routine RewardShow();
    Routine DeleteLeaveStar();
    Routine CallNextLevel();
    void NextLevel();
    void GameRevive();
    void ReviveScore();
    Routine StartChangeOrderStarsMatrix();
    void EnableColorStarPlane(const StarPtr& star);
    void TextTweenTotalScore(int score);

    Context& ctx_;
    Random& rng_;
    std::shared_ptr<Node> ownNode_;
    NodeHandle owner_;
    std::shared_ptr<Node> levelNode_;
    PopView nullView_;
    PopView* view_ = &nullView_;
    std::array<std::array<StarPtr, colNum>, rowNum> starsMatrix{};
    uint32_t nextStarId_ = 1;
    bool canInTouch_ = true;
    bool dealing_ = false;
    bool rotating_ = false;
    int lastCombo_ = -1;
    int passBanners_ = 0;
    // The group of the pop sequence that is running.
    std::vector<StarPtr> popping_;
};

}  // namespace tf
