/*
 * Moves one falling piece in arrBlock against the settled cells of arrGameField, then settles it,
 * clears rows, scores and saves. Gravity (Update, TickDown) and player input (MoveBlock) share one
 * path: both set an action string and run MoveStepOnce until it reports completion. A blocked step
 * down goes to Lock, which copies the piece into the field, lets DisplayGameField clear rows or
 * declare the loss, brings in the next piece and stores the document. Restart must come before
 * GetGameData, which only lays stored cells over the current board.
 */
#include "falling/UIGameTetris.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "falling/TetrisBoardView.h"
#include "present/AudioManager.h"
#include "profile/DataLock.h"
#include "profile/PlayerInfo.h"
#include "progress/AchievementsManager.h"

namespace tf {

namespace {

constexpr const char* kScoreKey = "Tetrisscore";
constexpr const char* kLeft = "left";
constexpr const char* kRight = "right";
constexpr const char* kDown = "down";
constexpr const char* kRotate = "rotate";

// Kept in the Context, so each Context has its own current model.
struct TetrisSlot {
    UIGameTetris* instance = nullptr;
};

struct Offset {
    int dx, dy;
};
// Cell offsets from the pivot, dx from -1 to 1 and dy from -1 to 2, the range that fits the 3 x 4
// grid of a Tile. Each shape includes (0, 0), which Turn leaves in place, so the pivot is a filled
// cell and stays inside the well.
struct Template {
    Offset cells[4];
    Color color;
};
// Ids 1 to 7: T, O, I, S, Z, J, L.
constexpr Template kTemplates[7] = {
    {{{-1, 0}, {0, 0}, {1, 0}, {0, 1}}, {1, 235 / 255.0f, 4 / 255.0f, 1}},
    {{{-1, -1}, {0, -1}, {-1, 0}, {0, 0}}, {0, 0, 1, 1}},
    {{{0, -1}, {0, 0}, {0, 1}, {0, 2}}, {1, 0, 0, 1}},
    {{{-1, -1}, {0, -1}, {0, 0}, {1, 0}}, {0, 1, 0, 1}},
    {{{0, -1}, {1, -1}, {-1, 0}, {0, 0}}, {0, 1, 1, 1}},
    {{{-1, -1}, {0, -1}, {0, 0}, {0, 1}}, {0.5f, 0.5f, 0.5f, 1}},
    {{{0, -1}, {1, -1}, {0, 0}, {0, 1}}, {1, 0, 1, 1}},
};

constexpr int kPieceO = 2, kPieceI = 3, kPieceJ = 6, kPieceL = 7;

// A whole decimal number, or nothing: stored text is not trusted.
std::optional<int> ParseWhole(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must use up the whole text: "12a" stops early and an overflowing value sets ec,
    // so both give nothing.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

UIGameTetris::UIGameTetris(Random& random) : random_(random) {
    BuildTiles();
    InitField();
    Context::Current().Get<TetrisSlot>().instance = this;
}

UIGameTetris::~UIGameTetris() {
    if (!Context::HasCurrent()) return;
    // An older model destroyed after a newer one was created must not unregister the newer one.
    if (auto* slot = Context::Current().Find<TetrisSlot>(); slot && slot->instance == this)
        slot->instance = nullptr;
}

UIGameTetris* UIGameTetris::Instance() {
    if (!Context::HasCurrent()) return nullptr;
    auto* slot = Context::Current().Find<TetrisSlot>();
    return slot ? slot->instance : nullptr;
}

void UIGameTetris::BuildTiles() {
    for (int id = 1; id <= 7; ++id) {
        Tile& t = myTile[static_cast<size_t>(id)];
        const Template& src = kTemplates[id - 1];
        // The shift by one turns offsets into indices: (-1, 0) is stored at arrTile[0][1], the
        // pivot at arrTile[1][1].
        for (const Offset& o : src.cells) t.arrTile[o.dx + 1][o.dy + 1] = id;
        t.colTile = src.color;
    }
}

int UIGameTetris::Score() const {
    return DataLock::Instance().getData(kScoreKey);
}

void UIGameTetris::Score(int value) {
    if (value == scroe) return;
    scroe = value;
    DataLock::Instance().setData(kScoreKey, value);
}

// Also writes the count into the document header. Restart and GetGameData assign the field
// directly instead, so they write no header here.
void UIGameTetris::Lines(int value) {
    if (value == lines) return;
    lines = value;
    GameDataManager::Instance().SetHeader("linesValue", "lines", std::to_string(value));
}

std::array<int, 2> UIGameTetris::Turn(int dx, int dy) {
    struct Entry {
        int bx, by, ax, ay;
    };
    // Ten of the entries follow (dx, dy) to (dy, -dx). The last, (2, 0) to (0, 2), differs on
    // purpose: the long bar covers dy -1 to 2 upright and dx -1 to 2 lying, and this entry brings
    // it back to the same upright cells, so it stays within the 4 x 4 window that the scans read.
    static constexpr Entry kTable[] = {
        {-1, -1, -1, 1}, {0, -1, -1, 0}, {1, -1, -1, -1}, {-1, 0, 0, 1}, {0, 0, 0, 0}, {1, 0, 0, -1},
        {-1, 1, 1, 1},   {0, 1, 1, 0},   {1, 1, 1, -1},   {0, 2, 2, 0},  {2, 0, 0, 2},
    };
    for (const Entry& e : kTable)
        if (e.bx == dx && e.by == dy) return {e.ax, e.ay};
    return {0, 0};
}

// Column 11 stays 0. It is no part of the well but gives the window scans room: with the pivot in
// column 9 they read up to column 11.
void UIGameTetris::InitField() {
    for (auto& column : arrGameField) column.fill(0);
    for (int y = 0; y < kHeight; ++y) {
        arrGameField[0][static_cast<size_t>(y)] = kWall;
        arrGameField[10][static_cast<size_t>(y)] = kWall;
    }
    for (int x = 1; x <= 9; ++x) arrGameField[static_cast<size_t>(x)][0] = kWall;
}

void UIGameTetris::DrawTile(Grid& grid, int id, int px, int py) {
    const Tile& t = myTile[static_cast<size_t>(id)];
    for (int tx = 0; tx < 3; ++tx)
        for (int ty = 0; ty < 4; ++ty) {
            auto [x, y] = CellOf(px, py, tx, ty);
            // Zeros are written too, so drawing a new preview erases the old one in the same
            // twelve cells.
            grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = t.arrTile[tx][ty];
        }
}

int UIGameTetris::RandomPiece() {
    return random_.Range(1, 8);
}

void UIGameTetris::SpawnFirst() {
    // An abandoned game may leave its piece anywhere in the grid, so all of it is cleared.
    // SpawnNext can skip this because MoveStepOnce has already lifted the old piece out.
    for (auto& column : arrBlock) column.fill(0);
    posTileActiveXY = {5, 20};
    DrawTile(arrBlock, RandomPiece(), 5, 20);
    NextRnd = RandomPiece();
    DrawTile(arrNextBlock, NextRnd, posTileNextXY[0], posTileNextXY[1]);
    DrawPreview();
    if (view_) view_->ClearFalling();
    // Shown at once, not only from its first step down.
    DrawFalling();
}

void UIGameTetris::SpawnNext() {
    posTileActiveXY = {5, 20};
    DrawTile(arrBlock, NextRnd, 5, 20);
    NextRnd = RandomPiece();
    DrawTile(arrNextBlock, NextRnd, posTileNextXY[0], posTileNextXY[1]);
}

void UIGameTetris::DrawFalling() {
    if (!view_) return;
    auto [px, py] = posTileActiveXY;
    for (int y = py - 1; y <= py + 2; ++y)
        for (int x = px - 1; x <= px + 2; ++x) {
            int v = arrBlock[static_cast<size_t>(x)][static_cast<size_t>(y)];
            if (v != 0 && y <= kTopRow) view_->FallingCell(x, y, v);
        }
}

void UIGameTetris::DrawPreview() {
    if (!view_) return;
    view_->ClearPreview();
    auto [px, py] = posTileNextXY;
    for (int y = py - 1; y <= py + 2; ++y)
        for (int x = px - 1; x <= px + 2; ++x)
            if (int v = arrNextBlock[static_cast<size_t>(x)][static_cast<size_t>(y)]; v != 0)
                view_->PreviewCell(x, y, v);
}

void UIGameTetris::Update(float dt) {
    if (gameOverIn_ >= 0) {
        gameOverIn_ -= dt;
        // The small tolerance absorbs rounding, so frame times that add up to the delay do not
        // need one more frame. The timer is disarmed before GameOver runs, which makes the call
        // happen once.
        if (gameOverIn_ <= 1e-6) {
            gameOverIn_ = -1;
            GameOver();
        }
    }
    dowmTime += dt;
    // Resetting to 0 drops the surplus time, so a long frame causes one step down at most. While
    // isDoubleDown is set, gravity from here is suspended.
    if (dowmTime > CurrentLevel.downTime && !isDoubleDown && gameState == GameState::playing) {
        TickDown();
        dowmTime = 0;
    }
}

void UIGameTetris::MoveBlock(const std::string& action) {
    // A non-empty BlockAction means a step is still running, so a move requested from within it is
    // dropped.
    if (!BlockAction.empty() || Lost()) return;
    if (action != kLeft && action != kRight && action != kDown && action != kRotate) return;
    BlockAction = action;
    RunMoveStep();
}

void UIGameTetris::TickDown() {
    if (Lost()) return;
    BlockForcedAction = kDown;
    RunMoveStep();
}

void UIGameTetris::RunMoveStep() {
    // A kick or its follow-up runs the step again with the next action, within this call.
    while (!MoveStepOnce()) {
    }
    BlockAction.clear();
    BlockForcedAction.clear();
}

// Runs one action in two passes: the first tests each cell's target and lifts the cells out of
// arrBlock, the second puts them back moved, or in place if blocked. Lifting first matters because
// old and new positions overlap. Collisions are tested against arrGameField alone, so a piece
// never blocks itself. Returns false when BlockAction was replaced and the step must run again.
bool UIGameTetris::MoveStepOnce() {
    auto& field = arrGameField;
    auto at = [](Grid& g, int x, int y) -> int& { return g[static_cast<size_t>(x)][static_cast<size_t>(y)]; };
    const int px = posTileActiveXY[0], py = posTileActiveXY[1];
    const bool forcedDown = BlockForcedAction == kDown;
    const bool playerDown = BlockAction == kDown;
    const bool left = BlockAction == kLeft, right = BlockAction == kRight, rotate = BlockAction == kRotate;
    bool downBlocked = false, sideBlocked = false, turnBlocked = false;
    std::vector<Cell> cells;
    cells.reserve(4);
    for (int y = py - 1; y <= py + 2; ++y)
        for (int x = px - 1; x <= px + 2; ++x) {
            const int id = at(arrBlock, x, y);
            if (id == 0) continue;
            if ((forcedDown || playerDown) && at(field, x, y - 1) != 0) downBlocked = true;
            if (left && at(field, x - 1, y) != 0) sideBlocked = true;
            if (right && at(field, x + 1, y) != 0) sideBlocked = true;
            if (rotate) {
                // Wall kicks: these shapes would turn into a wall here, so the piece is moved away
                // first and turned afterwards. All cells of a piece share one id, so the return
                // happens at the first filled cell, before anything is lifted out of arrBlock.
                if (px == 9 && id == kPieceJ) {
                    AutoLeft = true;
                    BlockAction = kLeft;
                    return false;
                }
                if (px == 9 && id == kPieceI) {
                    // The bar needs two columns: its pivot goes from 9 to 8 to 7, and lying down
                    // it then covers columns 6 to 9. The counter runs 2, 1, 0 and the turn follows
                    // the second move.
                    AutoLeftTimes = 2;
                    BlockAction = kLeft;
                    return false;
                }
                // One column is enough on this side even for the bar: with the pivot at 2 it lies
                // in columns 1 to 4.
                if (px == 1 && (id == kPieceL || id == kPieceI)) {
                    AutoRight = true;
                    BlockAction = kRight;
                    return false;
                }
                auto [tx, ty] = Turn(x - px, y - py);
                if (at(field, px + tx, py + ty) != 0) turnBlocked = true;
            }
            cells.push_back({x, y, id});
            at(arrBlock, x, y) = 0;
        }
    if (view_) view_->ClearFalling();
    if (cells.empty()) return true;  // nothing falls (before the first restart)

    if (downBlocked) {
        // The lifted cells now exist only in this list. Lock settles them and spawns the next
        // piece into arrBlock with a fresh pivot, so the pivot read at the start is stale from
        // here on, and the DrawFalling below shows the new piece.
        Lock(cells);
    } else {
        for (const Cell& c : cells) {
            int nx = c.x, ny = c.y;
            if (forcedDown || playerDown) {
                ny = c.y - 1;
            } else if (left && !sideBlocked) {
                nx = c.x - 1;
            } else if (right && !sideBlocked) {
                // The O keeps its cells, since turning them about the pivot would shift the
                // square.
                nx = c.x + 1;
            } else if (rotate && !turnBlocked && c.id != kPieceO) {
                auto [tx, ty] = Turn(c.x - px, c.y - py);
                nx = px + tx;
                ny = py + ty;
            }
            // A blocked sideways move or turn arrives here with nx and ny unchanged, which
            // restores the piece where it was.
            at(arrBlock, nx, ny) = c.id;
        }
        if (forcedDown || playerDown) posTileActiveXY[1] = py - 1;
        if (left && !sideBlocked) {
            posTileActiveXY[0] = px - 1;
            // The sideways half of a kick is done, so the pending turn or second move is queued
            // for the next round.
            if (AutoLeft) {
                AutoLeft = false;
                BlockAction = kRotate;
                return false;
            }
            if (AutoLeftTimes == 1) {
                AutoLeftTimes = 0;
                BlockAction = kRotate;
                return false;
            }
            if (AutoLeftTimes == 2) {
                AutoLeftTimes = 1;
                BlockAction = kLeft;
                return false;
            }
        } else if (right && !sideBlocked) {
            posTileActiveXY[0] = px + 1;
            if (AutoRight) {
                AutoRight = false;
                BlockAction = kRotate;
                return false;
            }
        }
    }
    DrawFalling();
    return true;
}

// Writes each cell's id into its "classicblock" element, adding the element if there is none. An
// emptied cell is stored with val 0, not removed. If a cell occurs more than once in the list, the
// last entry wins, which the row collapse relies on.
void UIGameTetris::RecordCells(const std::vector<Cell>& cells) {
    pugi::xml_node root = GameDataManager::Instance().GameDoc.document_element();
    // The first element of each cell, as the one-by-one search would find it.
    std::array<pugi::xml_node, kWidth * kHeight> index{};
    auto slot = [&](int x, int y) -> pugi::xml_node& { return index[static_cast<size_t>(x * kHeight + y)]; };
    for (pugi::xml_node e = root.child("classicblock"); e; e = e.next_sibling("classicblock")) {
        auto x = ParseWhole(e.attribute("row").value());
        auto y = ParseWhole(e.attribute("col").value());
        if (!x || !y || *x < 0 || *x >= kWidth || *y < 0 || *y >= kHeight) continue;
        // Only the plain spelling matches: "03" parses as 3 but is passed over.
        if (std::to_string(*x) != e.attribute("row").value() ||
            std::to_string(*y) != e.attribute("col").value())
            continue;
        if (!slot(*x, *y)) slot(*x, *y) = e;
    }
    for (const Cell& c : cells) {
        pugi::xml_node& node = slot(c.x, c.y);
        if (!node) {
            node = root.append_child("classicblock");
            node.append_attribute("row") = std::to_string(c.x).c_str();
            node.append_attribute("col") = std::to_string(c.y).c_str();
            node.append_attribute("val");
        }
        node.attribute("val").set_value(std::to_string(c.id).c_str());
    }
}

// The order counts: the cells must be in the field before DisplayGameField looks for full rows,
// and in the document before a collapse overwrites them with shifted values. Store comes last, so
// it sees a loss declared on the way.
void UIGameTetris::Lock(const std::vector<Cell>& cells) {
    for (const Cell& c : cells) arrGameField[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] = c.id;
    RecordCells(cells);
    DisplayGameField();
    isDoubleDown = false;
    SpawnNext();
    DrawPreview();
    // Every lock is a save point: a killed game loses at most the falling piece.
    Store();
}

void UIGameTetris::DisplayGameField() {
    if (view_) view_->ResetField();
    std::vector<int> full;
    for (int y = 1; y <= kTopRow; ++y) {
        int count = 0;
        for (int x = 1; x <= 9; ++x) {
            const int v = arrGameField[static_cast<size_t>(x)][static_cast<size_t>(y)];
            if (v == 0) continue;
            // A settled cell in the top shown row loses the game. The break leaves the row's count
            // below nine, so this row is never cleared, but full rows beneath it are still scored.
            if (y == kTopRow && v != kWall) {
                gameState = GameState::lose;
                ScheduleGameOver();
                break;
            }
            if (view_) view_->FieldCell(x, y, v);
            if (v >= 1 && v <= 7) ++count;
        }
        if (count == 9) full.push_back(y);
    }
    if (full.empty()) return;
    const int n = static_cast<int>(full.size());
    // One row gives 100, two 300, three 600, four 1000.
    addScroe = CalculateScore(n);
    Score(Score() + addScroe);
    Lines(lines + n);
    AudioManager::Instance().PlayAudio(AudioType::Crash, false, 0.5f, 1);
    UpdateScore();
    UpdateLevel();
    std::vector<Cell> copied;
    for (int k = 0; k < n; ++k) {
        // Rows are removed from the lowest up, and each removal lowers the rest by one. With rows
        // 3 and 5 full, row 3 goes first, then the old row 5 is found at 5 - 1 = 4. The top shown
        // row is refilled from hidden row 20.
        const int r = full[static_cast<size_t>(k)] - k;
        for (int g = r; g <= kTopRow; ++g)
            for (int x = 1; x <= 9; ++x) {
                int& cell = arrGameField[static_cast<size_t>(x)][static_cast<size_t>(g)];
                cell = arrGameField[static_cast<size_t>(x)][static_cast<size_t>(g + 1)];
                copied.push_back({x, g, cell});
            }
    }
    RecordCells(copied);
    // Redraws the collapsed board, as the cells sent to the view above are out of date.
    DisplayGameField();
}

void UIGameTetris::ScheduleGameOver() {
    // One offer per loss, however often the redraw after a clear finds the top row taken.
    if (gameOverIn_ < 0) gameOverIn_ = kGameOverDelay;
}

void UIGameTetris::GameOver() {
    Store();
    GameController::Revive(Score(), PlayerInfo::Instance().HighScore(), OverReasonType::NoPlace);
}

void UIGameTetris::UpdateScore() {
    const int score = Score();
    AchievementsManager::Instance().SetUnlockAchievements(GameMode::tetris, score);
    auto& profile = PlayerInfo::Instance();
    // The profile is raised before the headers are written, so totalScore already includes a new
    // record.
    if (score > profile.HighScore()) {
        profile.HighScore(score);
        GameController::IsHighScore(1);
    }
    auto& doc = GameDataManager::Instance();
    doc.SetHeader("totalScore", "score", std::to_string(profile.HighScore()));
    doc.SetHeader("currentScore", "score", std::to_string(score));
    UpdateScoreEvent.Raise();
}

// Picks the furthest row whose threshold the score has reached, or the first row if none is. The
// table must not be empty and must ascend by score.
LevelData::Model UIGameTetris::GetUpdateLevel(int score) {
    const auto& table = LevelData::LevelDatas();
    if (score > table.back().score) return table.back();
    LevelData::Model found = table.front();
    for (size_t i = 0; i + 1 < table.size(); ++i)
        if (table[i].score <= score) found = table[i];
    return found;
}

void UIGameTetris::UpdateLevel() {
    LevelData::Model next = GetUpdateLevel(Score());
    // The level only rises within a game, so each reward is paid once. GetGameData sets the level
    // directly, so loading a game pays no coins.
    if (next.level <= CurrentLevel.level) return;
    CurrentLevel = next;
    auto& profile = PlayerInfo::Instance();
    profile.Coin(profile.Coin() + next.reward);
    UpdateLevelEvent.Raise();
}

void UIGameTetris::Restart() {
    GameController::IsHighScore(0);
    if (view_) view_->RefillSquares();
    isDoubleDown = false;
    // Lines, score and level are kept before they are reset below, because ContinueLevelStart puts
    // them back.
    continueLine = lines;
    dowmTime = 0;
    BlockAction.clear();
    BlockForcedAction.clear();
    continueScore = Score();
    ContinueLevel = CurrentLevel;
    CurrentLevel = LevelData::First();
    Speed = 1;
    Score(0);
    lines = 0;
    InitField();
    // Must precede SpawnFirst, which draws the new falling and preview cells.
    if (view_) view_->ClearAll();
    SpawnFirst();
    gameState = GameState::playing;
    // The game over of the abandoned game is dropped with it.
    gameOverIn_ = -1;
    GameDataManager::Instance().ResetGameData();
}

// Continues after a loss: an empty board with the score, lines and level that Restart set aside.
void UIGameTetris::ContinueLevelStart() {
    Restart();
    Score(continueScore);
    lines = continueLine;
    CurrentLevel = ContinueLevel;
    // Opening the screen reloads the stored game, so the kept values must be stored.
    auto& doc = GameDataManager::Instance();
    doc.SetHeader("currentScore", "score", std::to_string(Score()));
    doc.SetHeader("linesValue", "lines", std::to_string(lines));
    Store();
}

void UIGameTetris::GetGameData() {
    auto& doc = GameDataManager::Instance();
    doc.CheckForLastStatus();
    const std::string scoreText = doc.GetHeader("currentScore", "score");
    if (auto s = ParseWhole(scoreText); s && *s >= 0)
        Score(*s);
    else if (!scoreText.empty())
        spdlog::warn("falling blocks: stored score '{}' is not a score; starting from 0", scoreText);
    const std::string linesText = doc.GetHeader("linesValue", "lines");
    if (auto l = ParseWhole(linesText); l && *l >= 0)
        lines = *l;
    else if (!linesText.empty())
        spdlog::warn("falling blocks: stored lines '{}' are not a count; starting from 0", linesText);
    CurrentLevel = GetUpdateLevel(Score());

    Grid seen{};
    int ignored = 0;
    std::string example;
    pugi::xml_node root = doc.GameDoc.document_element();
    for (pugi::xml_node e = root.child("classicblock"); e; e = e.next_sibling("classicblock")) {
        auto x = ParseWhole(e.attribute("row").value());
        auto y = ParseWhole(e.attribute("col").value());
        auto v = ParseWhole(e.attribute("val").value());
        // Accepts the well only, so stored data cannot overwrite the walls in columns 0 and 10 or
        // row 0. Value 0 is valid, as cleared cells are stored that way.
        if (!x || !y || !v || *x < 1 || *x > 9 || *y < 1 || *y >= kHeight || *v < 0 || *v > 7) {
            if (ignored++ == 0)
                example = std::string(e.attribute("row").value()) + "|" + e.attribute("col").value() + "=" +
                          e.attribute("val").value();
            continue;
        }
        int& mark = seen[static_cast<size_t>(*x)][static_cast<size_t>(*y)];
        if (mark) continue;  // the first element of a cell counts
        mark = 1;
        arrGameField[static_cast<size_t>(*x)][static_cast<size_t>(*y)] = *v;
    }
    if (ignored > 0)
        spdlog::warn("falling blocks: ignored {} stored cells outside the well or of no piece (first: {})",
                     ignored, example);
}

void UIGameTetris::Activate() {
    Restart();
    GetGameData();
    // Besides drawing, this applies the usual rules to the loaded board: full rows are cleared and
    // a taken top row loses.
    DisplayGameField();
}

void UIGameTetris::Stop() {
    // Set before Store, which then keeps the empty board. Clearing the timer below cancels a
    // revive offer already due.
    gameState = GameState::lose;
    gameOverIn_ = -1;
    isDoubleDown = isDoubleLeft = isDoubleRight = false;
    Store();
}

void UIGameTetris::Store() {
    auto& doc = GameDataManager::Instance();
    // An ended game never comes back: what is kept of it is the empty board.
    if (Lost()) doc.ResetGameData();
    doc.StoreDocument(GameMode::tetris, PlayerInfo::Instance().HighScore(), false);
}

void UIGameTetris::SetGamePause(bool pause) {
    // Update receives scaled time, so a scale of 0 halts gravity and the pending game over.
    Context::Current().clock.timeScale = pause ? 0.0 : 1.0;
}

bool UIGameTetris::IsPaused() {
    return Context::Current().clock.timeScale == 0.0;
}

}  // namespace tf
