#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GameDataManager.h"
#include "engine/input/Keys.h"
#include "engine/input/PointerEvent.h"
#include "engine/time/Routine.h"
#include "engine/time/Tween.h"
#include "grid/BlockManager.h"
#include "grid/NodeBoardView.h"
#include "grid/PlacementTarget.h"
#include "grid/ShapeDrag.h"
#include "grid/UpcomingBlockFillMode.h"
#include "hex/BlockHexTrayManager.h"
#include "hex/HexBoardLayout.h"
#include "hex/HexTrayView.h"
#include "present/ScoreCountUp.h"
#include "ui/BaseUI.h"

namespace tf {

class Text;

// The game screen of the hexa mode (UIScreens GamePlayHexUI): the square grid's turn on the hex
// board. Drag (or, with the keys, steer) a tray shape with a live preview, place it, clear the
// full lines of the three families cell by cell, score cells or lines, keep the best score and the
// move snapshots, place coin cells, use the hammer, and end the game when no shape fits.
class GameHexPlay : public BaseUI, public PlacementTarget {
  public:
    using Cell = PlacementTarget::Cell;

    static constexpr int kMaxCoins = 3;
    static constexpr int kMovesPerCoin = 9;
    static constexpr double kSaveDelay = 0.2;
    static constexpr double kHammerDelay = 0.8;
    static constexpr Vec2 kCoinTarget{300, 520};
    static constexpr const char* kScoreKey = "GameHexPlayScore";
    static constexpr const char* kBestScoreKey = "GameHexPlayBestScore";

    // Layout paths under the screen.
    static constexpr const char* kTray = "GamePlay-Content/NextBlocks-Container";
    static constexpr const char* kBoard = "GamePlay-Content/Play-Area/Board";
    static constexpr const char* kSampleBlock = "GamePlay-Content/Play-Area/Effects/sampleBlock";
    static constexpr const char* kCleanBlock = "GamePlay-Content/Play-Area/Effects/cleanBlock";
    static constexpr const char* kTipParent = "GamePlay-Content/Play-Area/TipParent";
    static constexpr const char* kTip = "GamePlay-Content/Play-Area/TipParent/txt-TipNum";
    static constexpr const char* kLabelTemplate = "GamePlay-Content/txt-Bomb";
    static constexpr const char* kScoreText = "GamePlay-Content/ScoreRow/txt-Score";
    static constexpr const char* kBestText = "GamePlay-Content/TopBar/Best/txt-BestScore";
    static constexpr const char* kHammerBg = "GamePlay-Content/ScoreRow/Hammer/Hammerbg";
    static constexpr const char* kUndoButton = "GamePlay-Content/ScoreRow/Undo";
    static constexpr const char* kLogo = "GamePlay-Content/logo";

    GameHexPlay();
    ~GameHexPlay() override;
    // The hex screen once it exists (it is made once and kept), or nullptr.
    static GameHexPlay* Instance();

    static int Score();
    static void Score(int value);
    static int BestScore();
    static void BestScore(int value);

    int TotalMoves = 0;
    bool blockSelected = false;
    NodeHandle SelectedObject;
    Vec2 SelectPosisitionV3;
    int PlaceBlockNum = 0;
    std::vector<Cell> hintColorBlocks;
    bool isBeginingPlace = false;
    Color blockColor;
    std::vector<RowColumnData> column1List;
    std::vector<RowColumnData> column2List;
    UpcomingBlockFillMode upcomingBlockFillMode = UpcomingBlockFillMode::AddNewOnAllEmpty;
    Cell currentCleanBlock{-1, -1};
    Color HammerbgEnableColor = Color::Bytes(183, 170, 236, 255);
    Color HammerbgDisabkeColor{1, 1, 1, 1};
    std::string coinImage = "hexcell_coin";
    std::string blockTrayImage = "hexcell_empty";

    BlockManager& Board() { return *board_; }
    BlockHexTrayManager& Tray() { return *tray_; }
    HexTrayView* TrayView() { return trayView_.get(); }
    const HexBoardLayout& Layout() const { return layout_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateUI() override;

    // Pointer events from the screen's hit areas (tray slots and board cells).
    void OnPointerDown(Node* object, const PointerEvent& e);
    void OnBeginDrag(const PointerEvent& e);
    void OnDrag(const PointerEvent& e);
    void OnPointerUp(const PointerEvent& e);
    // Keys: Space takes the next tray shape, the arrows steer it, Enter places it, Back returns it.
    void OnKey(Key key);

    Routine PlaceObject(int row, int column);
    Routine CheckForRowColumn();
    Routine UpdateScore(int points);
    void CheckForRestObjectPlacing();
    void SaveBoardData();
    bool CheckForEmptyBlocks(Cell cell) const;
    void CheckForHintBlocks(Cell cell);
    void ResetBlockColor();
    // The topmost active hit area of the screen at a canvas point.
    Node* PointTest(Vec2 canvasPoint) const;
    Vec2 ProbeWorldPosition() const;

    // Where a dragged shape lands: the board's cells.
    Node* HitRoot() const override { return nodePtr(); }
    std::optional<Cell> CellOf(Node* hit) const override;
    void ShowPreview(Cell cell) override { CheckForHintBlocks(cell); }
    void ClearPreview() override { ResetBlockColor(); }
    bool Fits(Cell cell) const override { return CheckForEmptyBlocks(cell); }
    // One release starts at most one placement until the next drag starts or the placement ends.
    void Drop(Cell cell) override;
    void Return() override { ReturnSelectedShape(); }
    // The cell the keys steer the held shape over; (-1, -1) when the keys hold nothing.
    Cell KeyCursor() const { return keySlot_ >= 0 ? keyCell_ : Cell{-1, -1}; }

    // Buttons.
    void PauseUI();
    void ItemUI();
    void SetItemUI();
    void OnUndoButtonPressed();
    // The paid revive: the previous move's board and score, and three single hexes.
    void Revive();
    void HideUndo();

    // Coins and the hammer.
    void PlaceItem();
    int GetCoinNum();
    void ItemCleanBlock(Node* object);
    Routine SetBlockData(int row, int column);

  private:
    void EnsureCreated();
    void WireColliders();
    // The empty cells' tint and `blockColor` by light/dark mode.
    void OnThemeChanged(bool isDark);
    Node* CellNode(int row, int column) const;
    Node* Find(const char* path) const { return node().Find(path); }
    void SetTextAt(const char* path, const std::string& text) const;
    void SetScoreText(int value) { score_.Set(value); }
    void ShowNode(const char* path, bool shown) const;
    void ResetForNewGame();
    // Stored bombs are not part of the hexa game, nor coin counts outside 1 to 3.
    void DropForeignEntries();
    void RestoreCellLook(BlockData& cell);
    int SelectedSlot() const;
    const BlockShape* SelectedShape() const;
    void Select(Node* shape);
    void ReturnSelectedShape();
    Routine SaveLater(int placement);
    void ShowScoreTip(int points);
    // One listed cell of a clear: its break effect, the emptying, a coin cell's pay-out.
    void ClearListedCell(int row, int column);
    void BreakCell(int row, int column);
    void SpawnBreakEffect(const BlockData& cell);
    Node* CleanBlock();
    void SpawnCleanEffect(const BlockData& cell);
    Routine CleanEffect(NodeHandle effect);
    // Keys.
    void TakeNextShape();
    void MoveKeyCursor(Key key);
    void ShowKeyShape();
    void DropKeyHold();

    std::unique_ptr<BlockManager> board_;
    std::unique_ptr<BlockHexTrayManager> tray_;
    std::unique_ptr<NodeBoardView> boardView_;
    std::unique_ptr<HexTrayView> trayView_;
    HexBoardLayout layout_;
    ShapeDrag drag_{*this};
    ScoreCountUp score_;
    uint32_t effectSeed_ = 1;
    bool created_ = false;
    bool trayDealt_ = false;
    // Placements are numbered so the timed save knows whether its own clearing still runs.
    int placements_ = 0;
    std::set<int> clearing_;
    std::set<int> saveAfterScore_;
    int keySlot_ = -1;
    Cell keyCell_{4, 4};
    bool keyUpRight_ = true;
};

}  // namespace tf
