#include "Monkey.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Driver.h"
#include "app/HeadlessGame.h"
#include "app/Logging.h"
#include "core/GameMode.h"
#include "core/GameState.h"
#include "engine/Context.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Widgets.h"
#include "grid/NodeTrayView.h"
#include "present/NewBlockData.h"
#include "present/ThemeData.h"
#include "shell/LoadingScreen.h"
#include "slide/Brick.h"
#include "slide/GamePlaySlideUI.h"
#include "ui/UIManager.h"

namespace tf {

namespace {
constexpr GameMode kModes[] = {GameMode::classic, GameMode::plus,  GameMode::timer, GameMode::bomb,
                               GameMode::pop,     GameMode::color, GameMode::hexa,  GameMode::jigsaw,
                               GameMode::slide,   GameMode::tetris};
constexpr const char* kJigsawScenes[] = {"SelectWorld", "SelectLevel", "JigsawGame"};
constexpr int kScreenCount = kUIScreensCount - 1;  // NONEUI is no screen
constexpr int64_t kFramesPerMode = 50000;
constexpr int kStoreCheckFrames = 600;
// One restart in this many starts on an empty folder, a new player: the first-play screens come back.
constexpr int kFreshStartEvery = 10;
// A scene change or a screen swap may leave a frame or two between screens; longer is a blank window.
constexpr int kBlankFramesAllowed = 90;
constexpr int kFrozenFramesAllowed = 2;
constexpr int kSizes[][2] = {{720, 1280}, {1080, 2340}, {1280, 800}};
constexpr const char* kHeldKeys[] = {"left", "right", "down", "up", "space"};
// The biggest single gain in the economy: the top achievement tier and the double-coins cap stay under it.
constexpr int kMaxGain = 1000;
const char* kCoinKey = "UserCoin";
const char* kFrameKey = "monkey.frame";

// The mode introductions close the mode list and show on their own, by design.
bool ShownAlone(UIScreens id) {
    using S = UIScreens;
    for (S s :
         {S::ClassicHelpIntroPopup, S::ClassicHelpIntro2Popup, S::ClassicHelpIntro3Popup,
          S::BombModeIntroPopup, S::ColorModeIntroPopup, S::timerModeIntroPopup, S::PlusModeIntroScreen})
        if (id == s) return true;
    return false;
}

const char* ActionName(int a) {
    static const char* names[] = {"tap", "drag", "back", "focus", "keys", "host", "resize", "restart"};
    return names[a];
}

bool IsJigsawScene(const std::string& scene) {
    return std::find(std::begin(kJigsawScenes), std::end(kJigsawScenes), scene) != std::end(kJigsawScenes);
}
}  // namespace

Monkey::Monkey(MonkeyOptions options) : options_(std::move(options)), rng_(options_.seed) {
    dataDir_ = options_.dataDir;
    capture_ = SetupLogging(options_.dataDir, false);
    modeIndex_ = static_cast<int>((options_.seed + 9) % 10);
}

Monkey::~Monkey() {
    game_.reset();
}

void Monkey::Boot() {
    Options o;
    o.headless = true;
    o.seed = options_.seed;
    o.seedGiven = true;
    o.dataDir = dataDir_;
    o.width = width_;
    o.height = height_;
    o.sizeGiven = true;
    std::string run = "# run: --seed " + std::to_string(options_.seed);
    if (width_ != 720 || height_ != 1280)
        run += " --size " + std::to_string(width_) + "x" + std::to_string(height_);
    log_.push_back(run);
    game_ = std::make_unique<HeadlessGame>(o, options_.executable,
                                           HeadlessGame::Setup{capture_, &stats_, [this] { AfterFrame(); }});
    game_->Start();
    if (options_.heartbeat) game_->Ctx().prefs().SetInt(kFrameKey, static_cast<int>(frame_ + 1));
    lastCoin_ = game_->Ctx().prefs().GetInt(kCoinKey, 0);
}

void Monkey::Shutdown() {
    game_.reset();
}

Monkey::Json Monkey::Do(const Json& command) {
    std::string line = command.dump();
    if (command.value("cmd", "") == "frames" && !log_.empty() &&
        log_.back().rfind("{\"cmd\":\"frames\"", 0) == 0) {
        // Idle frames in a row are one command.
        Json last = Json::parse(log_.back());
        last["count"] = last.value("count", 0) + command.value("count", 0);
        log_.back() = last.dump();
    } else {
        log_.push_back(line);
    }
    if (getenv("MK_ALL") && command.value("cmd", "") != "frames") std::cerr << "ALL " << frame_ << " " << ScreensState() << " " << line.substr(0, 200) << std::endl;
    return game_->Drive().Execute(command);
}

void Monkey::Frames(int count) {
    if (count > 0) Do({{"cmd", "frames"}, {"count", count}});
}

int Monkey::Run() {
    Boot();
    for (const auto& m : ThemeData::Models())
        if (m.Price > 0) prices_.push_back(m.Price);
    for (BlockType t : NewBlockData::BlocksOrder())
        if (NewBlockData::Get(t).Price > 0) prices_.push_back(NewBlockData::Get(t).Price);
    OpenEveryMode();
    Do({{"cmd", "until"}, {"screen", "MainScreenUI"}, {"timeout", 10}});
    CheckStore("start");
    int64_t nextSwitch = 0;
    while (frame_ < options_.frames && violation_.empty()) {
        if (frame_ >= nextSwitch) {
            SwitchMode();
            nextSwitch = (frame_ / kFramesPerMode + 1) * kFramesPerMode;
            continue;
        }
        if (rng_.Unit() < 0.25f)
            Act();
        else
            Frames(1);
        if (game_->Drive().Finished()) {
            Restart(false);  // the player confirmed quitting: start again
            OpenMode(playing_);
        }
        if (frame_ >= nextStoreCheck_ && violation_.empty()) {
            CheckStore("periodic");
            nextStoreCheck_ = (frame_ / kStoreCheckFrames + 1) * kStoreCheckFrames;
        }
    }
    if (violation_.empty()) {
        Do({{"cmd", "quit"}});
        Shutdown();
    }
    std::cout << Summary() << std::endl;
    std::string unvisited;
    for (int id = 1; id <= kScreenCount; ++id)
        if (!screens_.count(id)) unvisited += std::string(" ") + ScreenName(static_cast<UIScreens>(id));
    if (!unvisited.empty())
        std::cerr << "monkey " << options_.seed << " screens not seen:" << unvisited << std::endl;
    unvisited.clear();
    for (const char* scene : kJigsawScenes)
        if (!scenes_.count(scene)) unvisited += std::string(" ") + scene;
    if (!unvisited.empty())
        std::cerr << "monkey " << options_.seed << " scenes not seen:" << unvisited << std::endl;
    unvisited.clear();
    for (GameMode mode : kModes)
        if (!modes_.count(ModeName(mode))) unvisited += std::string(" ") + ModeName(mode);
    if (!unvisited.empty())
        std::cerr << "monkey " << options_.seed << " modes not seen:" << unvisited << std::endl;
    if (violation_.empty()) return 0;
    std::cout << "violation: " << violation_ << " at frame " << violationFrame_ << std::endl;
    WriteReplay();
    return 1;
}

void Monkey::Act() {
    int r = rng_.Range(0, 98);
    if (r < 45) return TapButton();
    if (r < 60) return TapAnywhere();
    if (r < 80) return DragSomething();
    if (r < 86) {
        ++actions_[kBack];
        Do({{"cmd", "key"}, {"key", "back"}});
        return;
    }
    if (r < 89) return FocusLoss();
    if (r < 94) return HoldKeys();
    if (r < 96) return HostMessage();
    if (r < 97) return Resize();
    // The heartbeat run is read back from its one folder, so it never moves to another.
    bool fresh = rng_.Range(0, kFreshStartEvery) == 0 && !options_.heartbeat;
    Restart(true, fresh);
    // Back to the game the player was at: a game that lives across restarts (a board filling up)
    // gets to its end instead of the monkey wandering off from the mode list each time.
    OpenMode(playing_);
}

// A seasoned player: every mode of the list is open (the level that unlocks the last one).
void Monkey::OpenEveryMode() {
    Do({{"cmd", "pref.set"}, {"key", "EXPKEY"}, {"int", 1000000}});
}

Vec2 Monkey::RandomPoint() {
    Vec2 size = game_->Ctx().canvas.size;
    return {std::round(rng_.Range(-size.x / 2, size.x / 2)), std::round(rng_.Range(-size.y / 2, size.y / 2))};
}

// Centres of the areas a press there would reach (the topmost one under the point): those that
// take a drag, those that do not, or all.
std::vector<Monkey::Target> Monkey::Targets(Areas kind) const {
    auto& ctx = game_->Ctx();
    std::vector<Node*> roots = ctx.scenes.Roots();
    std::vector<HitArea*> areas;
    for (Node* root : roots)
        if (root) root->GetComponentsInChildren<HitArea>(areas);
    std::vector<Target> out;
    for (HitArea* a : areas) {
        if (!a->node().ActiveInHierarchy() || a->blocksOnly) continue;
        if (kind != kAnyArea && (kind == kDraggable) != a->WantsDrag()) continue;
        if (auto* b = dynamic_cast<Button*>(a); b && !b->interactable) continue;
        Vec2 c = a->node().CanvasRect().Center();
        c = {std::round(c.x), std::round(c.y)};
        if (InputSystem::HitTest(roots, c) == a) out.push_back({c, &a->node()});
    }
    return out;
}

// The driver's path of a node: the names from below its scene root down to it.
std::string Monkey::PathOf(const Node* node) {
    std::string path;
    for (const Node* n = node; n && n->Parent(); n = n->Parent())
        path = path.empty() ? n->Name() : n->Name() + "/" + path;
    return path;
}

void Monkey::TapButton() {
    auto targets = Targets(kAnyArea);
    if (targets.empty()) return TapAnywhere();
    ++actions_[kTap];
    std::vector<std::string> paths;
    int64_t fewest = INT64_MAX;
    for (const Target& t : targets) {
        paths.push_back(PathOf(t.node));
        fewest = std::min(fewest, presses_[paths.back()]);
    }
    // Any area a press reaches, board cells included: a game screen's few buttons all open
    // something over the board. Half the taps go to one of the areas pressed least so far, so a
    // choice seen once (a tutorial offered beside its skip) gets its other answer the next time.
    std::vector<size_t> picks;
    bool least = rng_.Range(0, 2) == 0;
    for (size_t i = 0; i < targets.size(); ++i)
        if (!least || presses_[paths[i]] == fewest) picks.push_back(i);
    size_t i = picks[static_cast<size_t>(rng_.Range(0, static_cast<int>(picks.size())))];
    ++presses_[paths[i]];
    Vec2 p = targets[i].at;
    Do({{"cmd", "tap"}, {"x", p.x}, {"y", p.y}});
}

void Monkey::TapAnywhere() {
    ++actions_[kTap];
    Vec2 p = RandomPoint();
    Do({{"cmd", "tap"}, {"x", p.x}, {"y", p.y}});
}

// Whether the area holds a piece a player could move now: a tray shape (its probe is carried onto
// the board) or a slide brick with room beside it.
Node* Monkey::PieceProbe(Node* area, bool& isPiece) {
    isPiece = false;
    if (Node* probe = area->FindDeep(NodeTrayView::kProbeName)) {
        isPiece = true;
        return probe;
    }
    if (auto* brick = area->GetComponent<Brick>())
        if (GamePlaySlideUI* slide = GamePlaySlideUI::Instance())
            if (const BrickData* d = slide->Board().Find(brick->id))
                isPiece = slide->Board().CanMoveLeftBrick(*d) || slide->Board().CanMoveRightBrick(*d);
    return nullptr;
}

void Monkey::DragSomething() {
    ++actions_[kDrag];
    auto sources = Targets(kDraggable);
    int steps = rng_.Range(2, 31);
    Json drag = {{"cmd", "drag"}, {"steps", steps}};
    // Boards are mostly cells that only take a drop, and most bricks of a slide row have no room: a
    // drag from any area rarely moves anything. Three drags in four take a piece that can move: a
    // shape's probe is carried over a random cell that takes one, a brick goes to a random point,
    // so boards fill and games end as a player's do.
    struct Piece {
        const Target* at;
        Node* probe;
    };
    std::vector<Piece> pieces;
    std::vector<const Target*> spots;
    for (const Target& t : sources) {
        bool isPiece = false;
        Node* probe = PieceProbe(t.node, isPiece);
        if (isPiece)
            pieces.push_back({&t, probe});
        else
            spots.push_back(&t);
    }
    Vec2 from, to = RandomPoint();
    if (!pieces.empty() && rng_.Range(0, 4) != 0) {
        const Piece& piece = pieces[static_cast<size_t>(rng_.Range(0, static_cast<int>(pieces.size())))];
        from = piece.at->at;
        if (piece.probe && !spots.empty()) {
            to = spots[static_cast<size_t>(rng_.Range(0, static_cast<int>(spots.size())))]->at;
            drag["carry"] = PathOf(piece.probe);
        }
    } else {
        from = sources.empty() ? RandomPoint()
                               : sources[static_cast<size_t>(rng_.Range(0, static_cast<int>(sources.size())))].at;
    }
    drag["from"] = {{"x", from.x}, {"y", from.y}};
    drag["to"] = {{"x", to.x}, {"y", to.y}};
    Do(drag);
}

void Monkey::FocusLoss() {
    ++actions_[kFocus];
    Do({{"cmd", "focus"}, {"has", false}});
    Frames(rng_.Range(1, 121));
    Do({{"cmd", "focus"}, {"has", true}});
}

void Monkey::HoldKeys() {
    ++actions_[kKeys];
    std::string key = kHeldKeys[rng_.Range(0, 5)];
    Do({{"cmd", "keydown"}, {"key", key}});
    Frames(rng_.Range(1, 31));
    Do({{"cmd", "keyup"}, {"key", key}});
}

void Monkey::HostMessage() {
    ++actions_[kHost];
    int r = rng_.Range(0, 3);
    std::string arg = rng_.Range(0, 2) ? "1" : "0";
    if (r == 0) Do({{"cmd", "host"}, {"method", "OnVideoADCallBack"}, {"arg", arg}});
    if (r == 1) Do({{"cmd", "host"}, {"method", "OnGoogleLogin"}, {"arg", arg}});
    if (r == 2)
        Do({{"cmd", "host.ready"},
            {"video", rng_.Range(0, 2) == 1},
            {"interstitial", rng_.Range(0, 2) == 1},
            {"rewardInterstitial", rng_.Range(0, 2) == 1}});
    Frames(1);
}

void Monkey::Resize() {
    ++actions_[kResize];
    const int* s = kSizes[rng_.Range(0, 3)];
    width_ = s[0];
    height_ = s[1];
    Do({{"cmd", "resize"}, {"width", width_}, {"height", height_}});
    Frames(1);
}

void Monkey::Restart(bool sendQuit, bool fresh) {
    ++actions_[kRestart];
    if (sendQuit) Do({{"cmd", "quit"}});
    Shutdown();
    CheckLog();
    CheckStore("restart");
    if (fresh && violation_.empty()) {
        // A new store: what never drops is checked from here on, and a replay starts here, on an
        // empty folder.
        ++freshStarts_;
        dataDir_ = (std::filesystem::path(options_.dataDir) / "fresh").string();
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        stored_ = StoredChecks{};
        log_.clear();
    }
    Boot();
    if (fresh) OpenEveryMode();
    Do({{"cmd", "until"}, {"screen", "MainScreenUI"}, {"timeout", 10}});
    CheckLog();
}

std::string Monkey::ScreensState() const {
    auto& ctx = game_->Ctx();
    std::string s = ctx.scenes.ActiveName();
    if (UIManager* m = UIManager::Find())
        for (auto& h : m->OpenedUIs())
            if (Node* n = h.Get())
                if (auto* ui = n->GetComponent<BaseUI>()) s += std::string(" ") + ScreenName(ui->ID);
    return s;
}

bool Monkey::AtModeList() const {
    if (game_->Ctx().scenes.ActiveName() != LoadingScreen::kMainScene) return false;
    UIManager* m = UIManager::Find();
    if (!m || m->OpenedUIs().size() != 1) return false;
    BaseUI* cur = m->CurrentScreen();
    return cur && cur->ID == UIScreens::MainScreenUI && cur->node().ActiveInHierarchy();
}

// Back to the mode list the way a player gets there (back key, else the buttons on show), then the
// next mode's row.
void Monkey::SwitchMode() {
    for (int attempt = 0; attempt < 80 && !AtModeList() && violation_.empty(); ++attempt) {
        if (game_->Drive().Finished()) Restart(false);
        std::string before = ScreensState();
        Do({{"cmd", "key"}, {"key", "back"}});
        Frames(20);
        if (ScreensState() == before || attempt % 4 == 3) {
            auto targets = Targets(kPressOnly);
            if (!targets.empty()) {
                Vec2 p = targets[static_cast<size_t>(rng_.Range(0, static_cast<int>(targets.size())))].at;
                Do({{"cmd", "tap"}, {"x", p.x}, {"y", p.y}});
                Frames(10);
            }
        }
    }
    if (game_->Drive().Finished()) Restart(false);
    playing_ = kModes[modeIndex_];
    modeIndex_ = (modeIndex_ + 1) % 10;
    if (!AtModeList()) {
        spdlog::warn("monkey: could not reach the mode list ({}) at frame {}", ScreensState(), frame_);
        return;
    }
    OpenMode(playing_);
}

// The mode's row of the list (and its board style, if the list asks for one).
void Monkey::OpenMode(GameMode mode) {
    if (!AtModeList()) return;
    Do({{"cmd", "tap"}, {"path", std::string("MainScreenUI/Modes/") + ModeName(mode)}});
    Frames(30);
    UIManager* m = UIManager::Find();
    BaseUI* cur = m ? m->CurrentScreen() : nullptr;
    if (cur && cur->ID == UIScreens::SelectBrixelModelPopup) {
        Do({{"cmd", "tap"}, {"path", std::string("SelectBrixelModelPopup/Panel/Modes/") + ModeName(mode)}});
        Frames(30);
    }
}

void Monkey::AfterFrame() {
    ++frame_;
    auto& ctx = game_->Ctx();
    if (options_.heartbeat) {
        // The number goes out only once the frame's writes are on disk.
        if (!ctx.prefs().HasPendingWrites()) std::printf("%lld\n", static_cast<long long>(frame_));
        std::fflush(stdout);
        ctx.prefs().SetInt(kFrameKey, static_cast<int>(frame_ + 1));
    }
    CheckFrame();
}

void Monkey::CheckFrame() {
    if (!violation_.empty()) return;
    ++checks_;
    auto& ctx = game_->Ctx();
    const std::string& scene = ctx.scenes.ActiveName();
    if (IsJigsawScene(scene)) scenes_.insert(scene);
    CheckCoins();
    CheckScreens();
    auto* state = ctx.Find<GameState>();
    bool falling = state && state->gamePlayMode == GameMode::tetris;
    frozenFrames_ = (ctx.clock.timeScale == 0 && !falling) ? frozenFrames_ + 1 : 0;
    if (frozenFrames_ > kFrozenFramesAllowed)
        Violation("time scale 0 outside the falling-block pause (mode " +
                  std::string(state ? ModeName(state->gamePlayMode) : "none") + ", " + ScreensState() + ")");
    if (state && scene != "Loading") {
        bool inGame = IsJigsawScene(scene);
        if (UIManager* m = UIManager::Find(); m && !inGame) {
            BaseUI* cur = m->CurrentScreen();
            inGame = cur && cur->ID != UIScreens::MainScreenUI &&
                     cur->ID != UIScreens::SelectBrixelModelPopup && !IsPopupId(cur->ID);
        }
        if (inGame) modes_.insert(ModeName(state->gamePlayMode));
    }
}

void Monkey::CheckCoins() {
    int coin = game_->Ctx().prefs().GetInt(kCoinKey, 0);
    coinMin_ = std::min(coinMin_, coin);
    coinMax_ = std::max(coinMax_, coin);
    if (coin < 0) return Violation("UserCoin is " + std::to_string(coin));
    int delta = coin - lastCoin_;
    lastCoin_ = coin;
    if (delta == 0) return;
    bool known = (delta > 0 && delta <= kMaxGain) || (delta < 0 && -delta % 10 == 0) ||
                 std::find(prices_.begin(), prices_.end(), -delta) != prices_.end();
    if (!known) Violation("UserCoin changed by " + std::to_string(delta) + ", no amount of the coin table");
}

void Monkey::CheckScreens() {
    auto& ctx = game_->Ctx();
    if (ctx.scenes.ActiveName() != LoadingScreen::kMainScene) {
        noFullScreenFrames_ = 0;
        return;
    }
    UIManager* m = UIManager::Find();
    if (!m) return;
    std::set<int> open;
    bool full = false;
    for (auto& h : m->OpenedUIs()) {
        Node* n = h.Get();
        auto* ui = n ? n->GetComponent<BaseUI>() : nullptr;
        if (!ui) continue;
        int id = static_cast<int>(ui->ID);
        if (!open.insert(id).second)
            return Violation(std::string(ScreenName(ui->ID)) + " is open twice (" + ScreensState() + ")");
        if (!n->ActiveInHierarchy())
            return Violation(std::string(ScreenName(ui->ID)) + " is open but not active (" + ScreensState() +
                             ")");
        screens_.insert(id);
        if (!IsPopupId(ui->ID) || ShownAlone(ui->ID)) full = true;
    }
    noFullScreenFrames_ = full ? 0 : noFullScreenFrames_ + 1;
    if (noFullScreenFrames_ > kBlankFramesAllowed)
        Violation("no full screen visible for " + std::to_string(noFullScreenFrames_) + " frames (" +
                  ScreensState() + ")");
}

void Monkey::CheckStore(const char* when) {
    if (!violation_.empty()) return;
    ++checks_;
    if (game_) game_->Ctx().prefs().Commit();
    auto snapshot = StoreSnapshot::Read((std::filesystem::path(dataDir_) / "tenfold.db").string());
    auto problems = stored_.Check(snapshot);
    if (!problems.empty()) Violation(std::string("stored data (") + when + "): " + problems.front());
    CheckLog();
}

void Monkey::CheckLog() {
    // The capture keeps every line until taken; a long run must not hoard them.
    if (!capture_) return;
    for (auto& line : capture_->Take())
        if (line.find("corrupt") != std::string::npos || line.find("moved it to") != std::string::npos)
            Violation("the store was moved aside: " + line);
}

void Monkey::Violation(const std::string& what) {
    if (!violation_.empty()) return;
    violation_ = what;
    violationFrame_ = frame_;
}

void Monkey::WriteReplay() const {
    auto file =
        std::filesystem::path(options_.outDir) / ("monkey-" + std::to_string(options_.seed) + ".jsonl");
    std::ofstream out(file);
    out << log_.front() << "\n";
    out << "# tenfold_monkey --seed " << options_.seed << " on an empty data folder: " << violation_
        << " at frame " << violationFrame_ << "\n";
    for (size_t i = 1; i < log_.size(); ++i) out << log_[i] << "\n";
    out << "{\"cmd\":\"screens\"}\n{\"cmd\":\"pref.get\",\"key\":\"UserCoin\"}\n";
    std::cout << "replay: " << file.string() << std::endl;
}

std::string Monkey::Summary() const {
    int64_t total = 0;
    for (auto a : actions_) total += a;
    std::ostringstream s;
    s << "monkey " << options_.seed << " " << frame_ << " actions=" << total << "(";
    for (int a = 0; a < kActionCount; ++a) s << (a ? " " : "") << ActionName(a) << " " << actions_[a];
    s << " fresh " << freshStarts_;
    auto u = stats_.ToJson()["updateMs"];
    char ms[96];
    std::snprintf(ms, sizeof ms, "update_ms(%.3f %.3f %.3f)", u.value("median", 0.0), u.value("p99", 0.0),
                  u.value("max", 0.0));
    s << ") screens=" << screens_.size() << "/" << kScreenCount << " scenes=" << scenes_.size()
      << "/3 modes=" << modes_.size() << "/10 coin=" << coinMin_ << ".." << coinMax_ << " checks=" << checks_
      << " violations=" << (violation_.empty() ? 0 : 1) << " " << ms;
    return s.str();
}

}  // namespace tf
