#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameDataManager.h"
#include "core/GameMode.h"
#include "engine/input/PointerEvent.h"
#include "engine/time/Routine.h"
#include "engine/time/Tween.h"
#include "grid/BlockManager.h"
#include "grid/BlockTrayManager.h"
#include "grid/NodeBoardView.h"
#include "grid/NodeTrayView.h"
#include "grid/PlacementTarget.h"
#include "grid/ShapeDrag.h"
#include "grid/UpcomingBlockFillMode.h"
#include "present/ScoreCountUp.h"
#include "ui/BaseUI.h"

namespace tf {

class HitArea;
class Text;

// The game screen of the square-grid modes (UIScreens GamePlayUI): drag a tray shape onto the board
// with a live preview, place it, clear full rows and columns cell by cell, count the score up, keep
// the best score and the move snapshots, and end the game when no shape fits. The plus, timer, bomb
// and color modes switch their changes on by the current mode.
class GamePlay : public BaseUI, public PlacementTarget {
  public:
    // A (row, column) of the board. Routines keep these across their waits, never cell records.
    using Cell = std::pair<int, int>;

    static constexpr float kCellPitch = 55;
    static constexpr float kBarWidth = 555;
    static constexpr float kBarRedWidth = 150;
    static constexpr int kSecondsPerLine = 5;
    static constexpr int kMaxBombs = 10;
    static constexpr int kMaxCoins = 3;
    static constexpr int kMovesPerCoin = 10;
    static constexpr double kHammerDelay = 0.8;
    // A held shape is drawn this much bigger than in the tray.
    static constexpr float kHeldScale = 0.9f;
    // The lift of a dragged shape's centre over the pointer, in world units: half the shape's
    // height plus one and a half cells, so the whole shape and its preview stay above the finger.
    static Vec2 DragLift(int shapeRows);

    // Layout paths under the screen.
    static constexpr const char* kContent = "GamePlay-Content";
    static constexpr const char* kTray = "GamePlay-Content/NextBlocks-Container";
    static constexpr const char* kBoard = "GamePlay-Content/Play-Area/Board";
    static constexpr const char* kSampleBlock = "GamePlay-Content/Play-Area/Effects/sampleBlock";
    // The hammer effect; made beside the sample block when the layout has none.
    static constexpr const char* kCleanBlock = "GamePlay-Content/Play-Area/Effects/cleanBlock";
    static constexpr const char* kTip = "GamePlay-Content/Play-Area/TipParent/txt-TipNum";
    static constexpr const char* kLabelTemplate = "GamePlay-Content/txt-Bomb";
    static constexpr const char* kScoreText = "GamePlay-Content/ScoreRow/txt-Score";
    static constexpr const char* kBestText = "GamePlay-Content/TopBar/Best/txt-BestScore";
    static constexpr const char* kTimer = "GamePlay-Content/Timer";
    static constexpr const char* kBarImage = "GamePlay-Content/Timer/BarImage";
    static constexpr const char* kHelpButton = "GamePlay-Content/TopBar/Help";
    static constexpr const char* kHammerBg = "GamePlay-Content/ScoreRow/Hammer/Hammerbg";
    static constexpr const char* kUndoButton = "GamePlay-Content/ScoreRow/Undo";
    static constexpr const char* kLogo = "GamePlay-Content/logo";

    GamePlay();
    ~GamePlay() override;

    // Score and best score live in the guarded store.
    static int Score();
    static void Score(int value);
    static int BestScore();
    static void BestScore(int value);

    int TotalMoves = 0;
    // (anchor row, anchor column) of the last placement: where the score tip rises.
    Vec2 SelectPosisitionV3;
    int PlaceBlockNum = 0;
    std::vector<Cell> hintColorBlocks;
    Color blockColor;
    Vec2 ininTipNumV3{-238.6f, 279.84f};
    std::vector<Cell> ColorBlocksToDestroy;
    // The cell being hammered; (-1, -1) when none.
    Cell currentCleanBlock{-1, -1};
    int TimerValue = 120;
    int TotalTimerValue = 120;
    bool isGamePaused = false;
    UpcomingBlockFillMode upcomingBlockFillMode = UpcomingBlockFillMode::AddNewOnAllEmpty;

    BlockManager& Board() { return *board_; }
    BlockTrayManager& Tray() { return *tray_; }
    NodeTrayView* TrayView() { return trayView_.get(); }
    // The tray shape being dragged, if any.
    ShapeDrag& Drag() { return drag_; }

    void UpdateUI() override;
    void Awake() override;
    void OnEnable() override;

    // Keyboard play while this screen is the current one: Tab or Space picks the next tray shape,
    // the arrows move it cell by cell over the board with the live preview, Enter places it by the
    // same fit rule and move routine as a release.
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }
    // Escape (the back key) first puts a shape held by the keyboard back; true when it did.
    bool PutBackKeyboardShape();
    // The board cell a keyboard-held shape's probe is over; (-1, -1) when none is held.
    Cell KeyboardCell() const { return keySlot_ >= 0 ? keyCell_ : Cell{-1, -1}; }

    // Pointer events, from the screen's colliders (tray slots and board cells).
    void OnPointerDown(Node* object, const PointerEvent& e);
    void OnBeginDrag(const PointerEvent& e);
    void OnDrag(const PointerEvent& e);
    void OnPointerUp(const PointerEvent& e);

    // The move routine, started by a release over a fitting cell.
    Routine PlaceObject(int row, int column);
    // Clears the full lines (the colour groups in the color mode) and scores them.
    Routine CheckForRowColumn();
    // Adds `points` (unless `added`: they are in the score already) and counts the label up.
    Routine UpdateScore(int points, bool showTip, bool added = false);
    void CheckForRestObjectPlacing();
    void SaveBoardData();
    bool CheckForEmptyBlocks(const Node* cell) const;
    void CheckForHintBlocks(const Node* cell);
    void ResetBlockColor();
    // The collider at a canvas point, as the input system's hit test sees it within this screen.
    Node* PointTest(Vec2 canvasPoint) const;
    // The world position of the selected shape's probe.
    Vec2 ProbeWorldPosition() const { return drag_.ProbeWorldPosition(); }

    // The board as the dragged shape's placement target.
    Node* HitRoot() const override { return nodePtr(); }
    std::optional<Cell> CellOf(Node* hit) const override;
    void ShowPreview(Cell cell) override;
    void ClearPreview() override { ResetBlockColor(); }
    bool Fits(Cell cell) const override;
    void Drop(Cell cell) override;
    void Return() override { ReturnSelectedShape(); }

    // Buttons.
    void PauseUI();
    void OnHelpBtnClicked();
    void ItemUI();
    void SetItemUI();
    void OnUndoButtonPressed();
    void HideUndo();

    // Coin pick-ups and the hammer.
    void PlaceItem();
    int GetCoinNum() const;
    void ItemCleanBlock(Node* object);
    Routine SetBlockData(int row, int column);
    // The game screen a board object belongs to, or nullptr.
    static GamePlay* Owning(Node* object);

    // Timer mode.
    void SetTimer(int seconds);
    void RestartTimer(int seconds);
    void TogglePauseGame(bool paused);
    void BarProgress(float width);
    void OnBarCompelete();
    const TweenPtr& BarTween() const { return barTween_; }

    // Bomb mode.
    void BombCounter();
    void PlaceBomb();

    // Color mode.
    bool HasMatch(int row, int column) const;
    void GetColoreBlockDataToDestroy(int row, int column);

    static bool TutorialRunning();
    static GameMode Mode();

  private:
    void EnsureCreated();
    void WireColliders();
    void ShowScoreTip(int points);
    Routine ClearFullLines();
    Routine ClearColorGroups();
    // The cleared cells' final state written into the document before the clear is shown.
    // The clear's points are added at once too; the count-up that follows is told so.
    void WriteClearedCells(const std::vector<Cell>& cells, int points);
    // The break effect and the emptying of one cell (both clears).
    void BreakCell(int row, int column);
    void SpawnBreakEffect(const BlockData& cell);
    Node* CleanBlock();
    void SpawnCleanEffect(const BlockData& cell);
    Routine CleanEffect(NodeHandle effect);
    void ReturnSelectedShape();
    void KeyboardPick();
    void KeyboardMove(int dRow, int dColumn);
    void KeyboardPlace();
    void KeyboardShow();
    // The lift for the shape in a tray slot.
    Vec2 LiftFor(int slot) const;
    int SelectedSlot() const;
    const BlockShape* SelectedShape() const;
    Node* Find(const char* path) const { return node().Find(path); }
    Text* TextAt(const char* path) const;
    void SetTextAt(const char* path, const std::string& text) const;
    void SetScoreText(int value);
    void ShowNode(const char* path, bool shown) const;
    void ResetForNewGame();
    // The run of cells with the same face (CellBoard::Face: colour or mark) from (row, column) in
    // one direction; `stopAtEmpty` for groups.
    int Run(int row, int column, int dRow, int dColumn, int face, bool stopAtEmpty,
            std::vector<Cell>* out) const;

    std::unique_ptr<BlockManager> board_;
    std::unique_ptr<BlockTrayManager> tray_;
    std::unique_ptr<NodeBoardView> boardView_;
    std::unique_ptr<NodeTrayView> trayView_;
    ShapeDrag drag_{*this};
    TweenPtr barTween_;
    uint32_t effectSeed_ = 1;
    // The score text and its count-up; the points tip.
    ScoreCountUp score_;
    bool created_ = false;
    // The slot the keyboard holds (-1: none) and the cell its probe is over.
    int keySlot_ = -1;
    Cell keyCell_{4, 4};
};

}  // namespace tf
