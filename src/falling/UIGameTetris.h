#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "falling/LevelData.h"
#include "falling/Tile.h"

namespace tf {

class TetrisBoardView;

// The falling-block rules on plain 12 x 25 integer grids [x][y] (x the column, y the row, row 1 the
// lowest): walls 100 in columns 0 and 10 and row 0, the well in columns 1-9 and rows 1-24 (rows
// 1-19 shown). It runs without a screen: time comes in through Update, drawing goes to an
// optional view, and the settled cells go into the mode's saved-game document.
class UIGameTetris {
  public:
    enum class GameState { playing = 0, lose = 1, win = 2 };
    static constexpr int kWidth = 12;
    static constexpr int kHeight = 25;
    static constexpr int kWall = 100;
    static constexpr int kTopRow = 19;
    static constexpr double kGameOverDelay = 0.2;
    using Grid = std::array<std::array<int, kHeight>, kWidth>;

    // Registers itself as the Instance; `random` draws the pieces.
    explicit UIGameTetris(Random& random);
    ~UIGameTetris();
    UIGameTetris(const UIGameTetris&) = delete;
    UIGameTetris& operator=(const UIGameTetris&) = delete;
    // The model last created in the current Context, or nullptr.
    static UIGameTetris* Instance();

    Grid arrGameField{};
    Grid arrBlock{};
    Grid arrNextBlock{};
    std::array<int, 2> posTileActiveXY{5, 20};
    const std::array<int, 2> posTileNextXY{5, 20};
    std::array<Tile, 9> myTile{};

    LevelData::Model CurrentLevel = LevelData::First();
    LevelData::Model ContinueLevel = LevelData::First();
    int continueScore = 0;
    int continueLine = 0;
    float Speed = 1;
    float dowmTime = 1;
    GameState gameState = GameState::playing;
    std::string BlockAction;
    std::string BlockForcedAction;
    bool isDoubleDown = false, isDoubleLeft = false, isDoubleRight = false;
    int NextRnd = 1;
    bool AutoLeft = false, AutoRight = false;
    int AutoLeftTimes = 0;

    Event<> UpdateScoreEvent, UpdateLevelEvent, UpdateSpeedEvent;

    void SetView(TetrisBoardView* view) { view_ = view; }

    int Score() const;
    void Score(int value);
    int Lines() const { return lines; }
    void Lines(int value);
    int AddScore() const { return addScroe; }

    // The frame's scaled duration: gravity and the pending game over advance by it.
    void Update(float dt);
    void MoveBlock(const std::string& action);
    void TickDown();
    void Restart();
    void ContinueLevelStart();
    void GetGameData();
    void DisplayGameField();
    void GameOver();
    void UpdateScore();
    void UpdateLevel();
    // The screen became active: the stored game comes back on a fresh board.
    void Activate();
    // Ends the game at once without the revive offer (the give-up button).
    void Stop();
    // Stores the game in progress, or the empty game once it is lost.
    void Store();

    static LevelData::Model GetUpdateLevel(int score);
    static int CalculateScore(int rows) { return 50 * rows * (rows + 1); }
    static void SetGamePause(bool pause);
    static bool IsPaused();

    bool Lost() const { return gameState == GameState::lose; }
    bool GameOverPending() const { return gameOverIn_ >= 0; }
    // Where a template's cell (tx, ty) lands for a pivot.
    static std::array<int, 2> CellOf(int px, int py, int tx, int ty) { return {px + tx - 1, py + ty - 1}; }
    // The quarter-turn of an offset from the pivot.
    static std::array<int, 2> Turn(int dx, int dy);

  private:
    struct Cell {
        int x, y, id;
    };
    void BuildTiles();
    void InitField();
    void DrawTile(Grid& grid, int id, int px, int py);
    int RandomPiece();
    void SpawnFirst();
    void SpawnNext();
    void DrawFalling();
    void DrawPreview();
    void Lock(const std::vector<Cell>& cells);
    // createClassicBlockElement for many cells with one pass over the document.
    static void RecordCells(const std::vector<Cell>& cells);
    void RunMoveStep();
    bool MoveStepOnce();
    void ScheduleGameOver();

    Random& random_;
    TetrisBoardView* view_ = nullptr;
    int scroe = 0;
    int lines = 0;
    int addScroe = 0;
    // Seconds of scaled time until the game-over routine, -1 when none is due.
    double gameOverIn_ = -1;
};

}  // namespace tf
