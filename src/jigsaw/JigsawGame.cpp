/*
 * Builds nodes for the rules' level and turns pointer and key input into calls on those rules.
 * Start builds the board before the pieces, because a piece resting on the board is placed through
 * the board's node. A pick-up runs through Lift, then Check as the piece moves, then Release,
 * which tweens it to its slot and on to Arrive, or hands it to SendHome. Piece ids index both
 * region.pieces and views_, and dragging_ holds the id in hand, or -1. Update keeps resting pieces
 * in place.
 */
#include "jigsaw/JigsawGame.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "jigsaw/Complete.h"
#include "jigsaw/Const.h"
#include "jigsaw/DialogHost.h"
#include "jigsaw/GiftDialog.h"
#include "jigsaw/JigsawArt.h"
#include "jigsaw/JigsawWidgets.h"
#include "present/AudioManager.h"
#include "ui/Toast.h"

namespace tf::jigsaw {

namespace {
constexpr float kTray = Const::SCALED_TILE;
const Vec2 kTileSize{kTileWidth, kTileHeight};

void Play(AudioType t) {
    AudioManager::Instance().PlayAudio(t);
}

// Middle of the bounding box, not the average of the cells: tiles at x 0, 10 and 50 give 25, not
// 20. An empty list gives zero, so the 1e9 start values never leak out.
Vec2 Mid(const std::vector<HexPos>& cells) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (HexPos c : cells) {
        Vec2 p = TilePosition(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return cells.empty() ? Vec2{} : Vec2{(x0 + x1) / 2, (y0 + y1) / 2};
}

// Tile positions are centres, so the box between them lacks half a tile on each side; adding one
// whole tile makes up for it.
Vec2 DrawnSize(const std::vector<HexPos>& cells) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (HexPos c : cells) {
        Vec2 p = TilePosition(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return cells.empty() ? Vec2{} : Vec2{x1 - x0 + kTileWidth, y1 - y0 + kTileHeight};
}

// Null when either the node or its Button is missing, so Start can skip controls a layout leaves
// out.
Button* ButtonAt(Node& root, const std::string& path) {
    Node* n = root.Find(path);
    return n ? n->GetComponent<Button>() : nullptr;
}
}  // namespace

JigsawGame* JigsawGame::Active() {
    Node* root = Context::Current().scenes.Active();
    return root ? root->GetComponentInChildren<JigsawGame>() : nullptr;
}

void JigsawGame::Start() {
    auto& ctx = Context::Current();
    auto& state = GameState::Get();
    random_ = Random(ctx.random.Next());
    mc_ = std::make_unique<MainController>(ctx.prefs(), state, [](const std::string& path) {
        return Context::Current().resources.LoadText(path, {".json"});
    });
    if (Button* b = ButtonAt(node(), "TopBar/Back")) b->clicked.Subscribe([this] { Leave(); }, this);
    if (Button* b = ButtonAt(node(), "TopBar/Replay")) b->clicked.Subscribe([this] { Replay(); }, this);
    if (Button* b = ButtonAt(node(), "TopBar/Hint")) b->clicked.Subscribe([this] { Hint(); }, this);
    if (Node* p = node().Find("Pieces")) pieces_ = p->Handle();
    // These sources are not part of this scene's nodes, and the handlers capture `this`; OnDestroy
    // has to unsubscribe from each one added here.
    state.hint.onValueChanged.Subscribe([this] { ShowHints(); }, this);
    ctx.onFocus.Subscribe(
        [this](bool has) {
            if (!has) Save();
        },
        this);
    ctx.onPause.Subscribe(
        [this](bool paused) {
            if (paused) Save();
        },
        this);
    ctx.onQuit.Subscribe([this] { Save(); }, this);
    ShowHints();

    // On failure started_ stays false, which turns off presses, hints, replay and saving, while
    // leaving_ stops the back key from loading a second scene.
    if (!mc_->Start()) {
        Toast::Show(Tr("ui.jigsaw.unreadable"), 1.5f);
        leaving_ = true;
        GoToScene("SelectLevel");
        return;
    }
    started_ = true;
    if (Node* t = node().Find("TopBar/Title"))
        if (auto* text = t->GetComponent<Text>())
            text->text = Tr("Jigsaw.Level") + std::to_string(mc_->LevelNumber());
    BuildBoard();
    BuildPieces();
    // Hints already held by the rules are shown again; Hint adds later ones one at a time.
    for (auto& g : mc_->region.hintPieces) ShowGhost(g);
    if (mc_->GiftDue())
        ctx.scheduler.Delay(
            0.5,
            [this] {
                if (DialogHost* host = Host())
                    host->Show("GiftDialog", [this](JigsawDialog& d) {
                        // The dialog gets a callback and not the controller, so the gift is drawn
                        // with this view's random_ when the dialog asks for it.
                        if (auto* gift = dynamic_cast<GiftDialog*>(&d))
                            gift->give = [this] { return mc_->GiveGift(random_); };
                    });
            },
            &node());
}

// Without this, a focus, pause, quit or hint change after the scene is gone would call into a
// destroyed view.
void JigsawGame::OnDestroy() {
    auto& ctx = Context::Current();
    GameState::Get().hint.onValueChanged.UnsubscribeOwner(this);
    ctx.onFocus.UnsubscribeOwner(this);
    ctx.onPause.UnsubscribeOwner(this);
    ctx.onQuit.UnsubscribeOwner(this);
}

DialogHost* JigsawGame::Host() const {
    Node* n = node().Find("Dialogs");
    return n ? n->GetComponent<DialogHost>() : nullptr;
}

void JigsawGame::BuildBoard() {
    Node* area = node().Find("BoardArea");
    if (!area) return;
    std::vector<HexPos> cells;
    for (auto& c : mc_->level.cells) cells.push_back(c.position);
    boardMid_ = Mid(cells);
    // The tightest of three limits sets the scale: 500 x 400 gives min(1.3, 1.3, 1.475) = 1.3, and
    // 1000 x 500 gives min(1.3, 0.65, 1.18) = 0.65. Sizes are held to at least 1 to avoid dividing
    // by zero.
    Vec2 size = DrawnSize(cells);
    // Small boards are drawn larger; the largest (640 x 600) fits at scale 1.
    boardScale_ = std::min({1.3f, 650.0f / std::max(size.x, 1.0f), 590.0f / std::max(size.y, 1.0f)});
    Node* board = AddNode(area, "Board", size, {0, 0});
    board->localScale = {boardScale_, boardScale_};
    board_ = board->Handle();
    // Smallest and largest x and y are tracked separately, so they span a rectangle that may hold
    // positions with no cell. MoveCursor clamps to it.
    boardMin_ = boardMax_ = cells.front();
    for (HexPos c : cells) {
        boardMin_ = {std::min(boardMin_.x, c.x), std::min(boardMin_.y, c.y)};
        boardMax_ = {std::max(boardMax_.x, c.x), std::max(boardMax_.y, c.y)};
        AddImage(board, "Cell_" + std::to_string(c.x) + "_" + std::to_string(c.y), kTileSize * 1.0f,
                 TilePosition(c) - boardMid_, "jigsaw_cell_bg");
    }
    // A second pass, so that the cell backgrounds come before the slots and stones among the
    // board's children.
    for (auto& c : mc_->level.cells) {
        std::string at = std::to_string(c.position.x) + "_" + std::to_string(c.position.y);
        Vec2 pos = TilePosition(c.position) - boardMid_;
        // Fixed cells get a stone but no slot or highlight, hence no entry in highlights_.
        if (c.fixed) {
            AddImage(board, "Stone_" + at, kTileSize, pos, "jigsaw_stone");
            continue;
        }
        Image* slot = AddImage(board, "Slot_" + at, kTileSize, pos, "jigsaw_slot");
        Image* hl = AddImage(&slot->node(), "Highlight", kTileSize, {0, 0}, "jigsaw_highlight");
        hl->node().SetActive(false);
        highlights_[c.position] = hl->node().Handle();
    }
    ghosts_ = AddNode(board, "Ghosts", size, {0, 0})->Handle();
}

void JigsawGame::BuildPieces() {
    Node* trayArea = node().Find("TrayArea");
    Node* pieces = pieces_.Get();
    if (!trayArea || !pieces) return;
    // The tray's middle and size come from where the pieces lie at home, so the outlines end up
    // centred on the tray node.
    std::vector<HexPos> outlineCells;
    for (auto& p : mc_->region.pieces)
        for (HexPos c : TileRegion::GetMatchPositions(p.bottomPosition, p)) outlineCells.push_back(c);
    trayMid_ = Mid(outlineCells);
    Node* tray = AddNode(trayArea, "Tray", DrawnSize(outlineCells) * kTray, {0, 13.7f});
    tray_ = tray->Handle();
    for (auto& p : mc_->region.pieces) {
        Node* outline = AddNode(tray, "Outline_" + std::to_string(p.id), {0, 0}, {0, 0});
        for (HexPos c : TileRegion::GetMatchPositions(p.bottomPosition, p))
            AddImage(outline, "Cell", kTileSize * kTray, (TilePosition(c) - trayMid_) * kTray,
                     "jigsaw_outline");
    }
    // Sized before the loop because views are filled by piece id, not appended.
    views_.assign(mc_->region.pieces.size(), {});
    for (auto& p : mc_->region.pieces) {
        PieceView& v = views_[static_cast<size_t>(p.id)];
        Node* n = AddNode(pieces, "Piece_" + std::to_string(p.id), {0, 0}, {0, 0});
        v.node = n->Handle();
        Node* shadows = AddNode(n, "Shadows", {0, 0}, {0, 0});
        std::string sprite = TileSprite(p.id);
        for (size_t i = 0; i < p.TileCount(); ++i) {
            // Offsets are taken from the piece's centre cell, so the node's own position is that
            // cell's. Snap, Check and Release depend on this when they place the whole piece by
            // one cell.
            Vec2 local = TilePosition(p.defaultPositions[i]) - TilePosition(p.center);
            AddImage(shadows, "Shadow_" + std::to_string(i), kTileSize, local + Vec2{5, -5}, "jigsaw_shadow");
        }
        for (size_t i = 0; i < p.TileCount(); ++i) {
            Vec2 local = TilePosition(p.defaultPositions[i]) - TilePosition(p.center);
            Node& tile = AddImage(n, "Tile_" + std::to_string(i), kTileSize, local, sprite)->node();
            // Presses on a tile go to its piece.
            auto* hit = tile.AddComponent<HitArea>();
            hit->shape = HitShape::HexFlat;
            // The id is copied for the handlers, which run long after this loop's reference has
            // ended.
            int id = p.id;
            hit->onDown = [this, id](const PointerEvent& e) { Press(id, e.position); };
            hit->onDrag = [this](const PointerEvent& e) { Move(e.position); };
            hit->onUp = [this](const PointerEvent&) { Release(); };
            v.tiles.push_back(tile.Handle());
        }
        // Sets the first position and scale from the piece's status, so a piece the rules already
        // have on the board starts there and not in the tray.
        Snap(p.id);
    }
}

// Canvas point where tile position zero would fall. With the board node at (100, 200), boardMid_
// (50, 0) and scale 1.3, it is (35, 200). It is worked out on each call, so it follows the node
// when the layout moves.
Vec2 JigsawGame::BoardOrigin() const {
    Node* b = board_.Get();
    return b ? b->CanvasPosition() - boardMid_ * boardScale_ : Vec2{};
}

Vec2 JigsawGame::TrayOrigin() const {
    Node* t = tray_.Get();
    return t ? t->CanvasPosition() - trayMid_ * kTray : Vec2{};
}

Vec2 JigsawGame::SlotCanvas(HexPos p) const {
    return BoardOrigin() + TilePosition(p) * boardScale_;
}
// The tray's counterpart of SlotCanvas: the same sum with the tray's origin and kTray in place of
// the board's scale.
Vec2 JigsawGame::HomeCanvas(const Piece& p) const {
    return TrayOrigin() + TilePosition(p.bottomPosition) * kTray;
}

// A piece at rest sits where the rules say (also after the window changed size).
void JigsawGame::Snap(int id) {
    Piece& p = mc_->region.pieces[static_cast<size_t>(id)];
    Node* n = views_[static_cast<size_t>(id)].node.Get();
    if (!n) return;
    Vec2 at;
    float scale;
    if (p.status == Piece::Status::OnBoard) {
        // The first board position is taken as the cell under the piece's centre, matching how the
        // tiles were laid out around the node.
        at = SlotCanvas(p.boardPositions.front());
        scale = boardScale_;
    } else if (p.status == Piece::Status::OnBottom) {
        at = HomeCanvas(p);
        scale = kTray;
    } else {
        // A piece in any other state is being moved by a tween or by the player, and placing it
        // here would fight that movement.
        return;
    }
    // Update comes here for resting pieces on each pass, so the small tolerances avoid writing the
    // same values again.
    if ((n->CanvasPosition() - at).Length() > 0.01f) n->SetCanvasPosition(at);
    if (std::fabs(n->localScale.x - scale) > 1e-4f) n->localScale = {scale, scale};
}

// Shared start of pointer and keyboard pick-ups. Running tweens are killed first so that
// beginPosition is final and nothing pulls the piece away. The piece then moves to the end of its
// siblings and grows or shrinks to board scale.
void JigsawGame::Lift(int id, Vec2 pointer) {
    auto& tw = Context::Current().tweens;
    PieceView& v = views_[static_cast<size_t>(id)];
    Piece& p = mc_->region.pieces[static_cast<size_t>(id)];
    Node* n = v.node.Get();
    if (!n) return;
    tw.KillTarget(n);
    v.beginPosition = n->CanvasPosition();
    v.beginTouchPosition = pointer;
    mc_->OnPickUp(p);
    n->SetAsLastSibling();
    dragging_ = id;
    Play(AudioType::blockTap);
    v.scale = tw.Scale(n, boardScale_, 0.06f);
}

// Refused while another piece is in hand, and for a piece still in flight, whose status is neither
// OnBoard nor OnBottom; its landing callback has yet to run.
void JigsawGame::Press(int id, Vec2 point) {
    if (!started_ || !GameState::Get().canPlay || dragging_ >= 0 || id < 0 ||
        id >= static_cast<int>(views_.size()))
        return;
    auto status = mc_->region.pieces[static_cast<size_t>(id)].status;
    if (status != Piece::Status::OnBoard && status != Piece::Status::OnBottom) return;
    Lift(id, point);
    PieceView& v = views_[static_cast<size_t>(id)];
    v.move = Context::Current().tweens.MoveCanvas(v.node.Get(), v.beginPosition + Vec2{0, upDelta}, 0.06f);
}

// Works from the press point, not from the last move, so no error builds up. Begun at (200, 300)
// and pressed at (210, 310), a pointer now at (260, 410) puts the piece at (250, 500), upDelta
// included.
void JigsawGame::Move(Vec2 point) {
    if (dragging_ < 0 || keyboard_) return;
    PieceView& v = views_[static_cast<size_t>(dragging_)];
    Node* n = v.node.Get();
    if (!n) return;
    // The short lift tween may still be running and would overwrite the position set below.
    if (v.move) v.move->Kill();
    n->SetCanvasPosition(v.beginPosition + (point - v.beginTouchPosition) + Vec2{0, upDelta});
    Check(dragging_);
}

void JigsawGame::Check(int id) {
    Node* n = views_[static_cast<size_t>(id)].node.Get();
    Piece& p = mc_->region.pieces[static_cast<size_t>(id)];
    // The inverse of SlotCanvas: back from canvas units to the unscaled tile positions the rules
    // work in.
    Vec2 centre = (n->CanvasPosition() - BoardOrigin()) / boardScale_;
    mc_->region.CheckMatch(p, centre, boardScale_);
    Highlight(p.matches);
}

// Old cells go off before new ones go on, so a cell in both lists ends up lit. An empty list
// clears the board.
void JigsawGame::Highlight(const std::vector<HexPos>& cells) {
    for (HexPos c : highlighted_)
        if (Node* h = highlights_[c].Get()) h->SetActive(false);
    highlighted_ = cells;
    for (HexPos c : highlighted_)
        if (Node* h = highlights_[c].Get()) h->SetActive(true);
}

// Ends a drag from pointer or keyboard; with nothing in hand it does nothing, so a stray
// pointer-up is harmless.
void JigsawGame::Release() {
    if (dragging_ < 0) return;
    int id = dragging_;
    dragging_ = -1;
    keyboard_ = false;
    Piece& p = mc_->region.pieces[static_cast<size_t>(id)];
    PieceView& v = views_[static_cast<size_t>(id)];
    Node* n = v.node.Get();
    Highlight({});
    if (!n) return;
    auto& tw = Context::Current().tweens;
    tw.KillTarget(n);
    // Copied before OnDrop, since the arrival callback needs these cells after the drop has been
    // handled.
    std::vector<HexPos> cells = p.matches;
    if (mc_->OnDrop(p)) {
        Play(AudioType::placeBlock);
        Vec2 target = SlotCanvas(cells.front());
        // Flight time grows with distance at 1000 units a second, so 500 units take 0.5 s. The
        // scale tween has its own time: a change of 0.4 takes 0.1 s.
        float seconds = (target - n->CanvasPosition()).Length() / 100.0f / 10.0f;
        v.scale = tw.Scale(n, boardScale_, std::fabs(boardScale_ - n->localScale.x) / 4.0f);
        v.move = tw.MoveCanvas(n, target, seconds);
        v.move->OnComplete([this, id, cells] { Arrive(id, cells); });
    } else {
        SendHome(id, 15, true);
    }
}

// Speed is in hundreds of canvas units a second: 600 units take 0.4 s at 15 and 0.3 s at 20.
void JigsawGame::SendHome(int id, float speed, bool playSound) {
    Piece& p = mc_->region.pieces[static_cast<size_t>(id)];
    PieceView& v = views_[static_cast<size_t>(id)];
    Node* n = v.node.Get();
    if (!n) return;
    auto& tw = Context::Current().tweens;
    tw.KillTarget(n);
    p.matches.clear();
    // OnTween keeps Press and Snap off the piece until the tween's end sets OnBottom, from which
    // point Snap holds it at home.
    p.status = Piece::Status::OnTween;
    Vec2 target = HomeCanvas(p);
    v.scale = tw.Scale(n, kTray, std::fabs(n->localScale.x - kTray) / 4.0f);
    v.move = tw.MoveCanvas(n, target, (target - n->CanvasPosition()).Length() / 100.0f / speed);
    v.move->OnComplete([this, id, playSound] {
        mc_->region.pieces[static_cast<size_t>(id)].status = Piece::Status::OnBottom;
        if (playSound) Play(AudioType::blockBack);
    });
}

// Runs when the drop tween ends, so the level can complete once the piece is seen in place and not
// at the moment of release.
void JigsawGame::Arrive(int id, std::vector<HexPos> cells) {
    Piece& p = mc_->region.pieces[static_cast<size_t>(id)];
    if (mc_->OnArrival(p, cells)) Completed();
}

void JigsawGame::Completed() {
    auto& tw = Context::Current().tweens;
    struct Lit {
        int order;
        NodeHandle tile;
    };
    std::vector<Lit> tiles;
    for (auto& p : mc_->region.pieces) {
        if (!p.OnBoard()) continue;
        for (size_t i = 0; i < p.TileCount() && i < views_[static_cast<size_t>(p.id)].tiles.size(); ++i)
            tiles.push_back(
                {p.boardPositions[i].x + p.boardPositions[i].y, views_[static_cast<size_t>(p.id)].tiles[i]});
    }
    // Sorting by x + y makes the fade sweep across the board diagonally. The sort is stable, so
    // tiles with equal sums keep their piece order.
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const Lit& a, const Lit& b) { return a.order < b.order; });
    // Each tile starts 0.03 s after the one before: the tile at index 10 starts at 0.3 s and is
    // gone at 0.8 s.
    for (size_t i = 0; i < tiles.size(); ++i)
        if (Node* t = tiles[i].tile.Get()) tw.GroupAlpha(t, 0, 0.5f)->SetDelay(0.03f * static_cast<float>(i));
    if (Node* g = ghosts_.Get())
        for (auto& c : g->Children()) c->Destroy();
    // The rules take the number of cleared tiles and return how long to wait before the completion
    // dialog.
    float delay = mc_->OnComplete(static_cast<int>(tiles.size()));
    Play(AudioType::clear);
    Context::Current().scheduler.Delay(
        delay,
        [this] {
            DialogHost* host = Host();
            if (!host) return;
            host->Show("Complete", [this](JigsawDialog& d) {
                auto* c = dynamic_cast<Complete*>(&d);
                if (!c) return;
                c->onReplay = [this] { Replay(); };
                // From level 12 this sets chosenLevel to 13 before opening the level list; from
                // the last level there is no next one, so it goes to the main scene. The leaving_
                // check stops a second click from loading again.
                c->onNext = [this] {
                    if (leaving_) return;
                    leaving_ = true;
                    auto& state = GameState::Get();
                    if (mc_->LevelNumber() >= Const::MAX_LEVEL) {
                        GoToScene("MainScene");
                        return;
                    }
                    state.chosenLevel = mc_->LevelNumber() + 1;
                    GoToScene("SelectLevel");
                };
            });
        },
        &node());
}

void JigsawGame::Replay() {
    if (!started_) return;
    // A piece in hand is let go first, so dragging_ and the keyboard mode are reset before the
    // rules start over.
    if (dragging_ >= 0) Release();
    mc_->Replay();
    Highlight({});
    for (auto& p : mc_->region.pieces) {
        for (auto& t : views_[static_cast<size_t>(p.id)].tiles)
            if (Node* n = t.Get()) {
                // Completed may have faded these tiles, or still be fading them. The tween has to
                // go before alpha is restored, or it would carry on towards 0.
                Context::Current().tweens.KillTarget(n);
                n->groupAlpha = 1;
            }
        SendHome(p.id, 20, false);
    }
    Play(AudioType::ButtonClick2);
}

// Ghosts are children of the scaled board, so their positions stay in unscaled tile units. Each
// one grows from nothing to full size in 0.3 s.
void JigsawGame::ShowGhost(const Ghost& g) {
    Node* ghosts = ghosts_.Get();
    if (!ghosts) return;
    Node* n = AddNode(ghosts, "Ghost_" + std::to_string(g.id), {0, 0}, TilePosition(g.center) - boardMid_);
    for (size_t i = 0; i < g.cells.size(); ++i) {
        Image* img = AddImage(n, "Tile_" + std::to_string(i), kTileSize,
                              TilePosition(g.cells[i]) - TilePosition(g.center), TileSprite(g.id));
        img->color.a = 0.4f;
    }
    n->localScale = {0, 0};
    Context::Current().tweens.Scale(n, 1.0f, 0.3f);
}

void JigsawGame::Hint() {
    if (!started_) return;
    Play(AudioType::ButtonClick);
    switch (mc_->ShowHint()) {
        case MainController::HintResult::Shown:
            // The ghost just granted is the last in hintPieces.
            ShowGhost(mc_->region.hintPieces.back());
            break;
        case MainController::HintResult::OpenShop:
            if (DialogHost* host = Host()) host->Show("ShopDialog");
            break;
        case MainController::HintResult::NoGhost:
            Toast::Show(Tr("ui.jigsaw.nohint"), 1.5f);
            break;
    }
}

// Called once by Start and then on each change of the hint count, so code that changes the count
// need not touch the badge.
void JigsawGame::ShowHints() {
    if (Node* n = node().Find("TopBar/Hint/Badge/Count"))
        if (auto* t = n->GetComponent<Text>()) t->text = std::to_string(GameState::Get().hint.GetValue());
}

void JigsawGame::Save() {
    if (started_) mc_->SavePrefs();
}

void JigsawGame::Leave() {
    if (leaving_) return;
    leaving_ = true;
    Play(AudioType::ButtonClick3);
    Save();
    GoToScene("SelectLevel");
}

// Tab while a piece is held sends it home and takes the next. The one sent home is OnTween at that
// moment, so this search passes over it.
void JigsawGame::PickNext() {
    if (!GameState::Get().canPlay) return;
    if (dragging_ >= 0) {
        int id = dragging_;
        dragging_ = -1;
        keyboard_ = false;
        Highlight({});
        SendHome(id, 15, false);
    }
    int count = static_cast<int>(mc_->region.pieces.size());
    for (int k = 1; k <= count; ++k) {
        // Goes round from the piece after the last pick: with 5 pieces and 3 picked last, it tries
        // 4, 0, 1, 2, 3. The initial -1 makes the first try 0.
        int id = (lastPicked_ + k) % count;
        if (mc_->region.pieces[static_cast<size_t>(id)].status != Piece::Status::OnBottom) continue;
        lastPicked_ = id;
        Node* n = views_[static_cast<size_t>(id)].node.Get();
        Lift(id, n ? n->CanvasPosition() : Vec2{});
        keyboard_ = true;
        // The cursor starts on the first uncovered slot, or on the board's minimum corner when
        // none is free.
        cursor_ = boardMin_;
        for (auto& [pos, slot] : mc_->region.slots)
            if (!slot.hasCover) {
                cursor_ = pos;
                break;
            }
        // A move by zero puts the piece on the cursor and runs the match check at once.
        MoveCursor(0, 0);
        return;
    }
}

void JigsawGame::MoveCursor(int dx, int dy) {
    if (dragging_ < 0) return;
    cursor_ = {std::clamp(cursor_.x + dx, boardMin_.x, boardMax_.x),
               std::clamp(cursor_.y + dy, boardMin_.y, boardMax_.y)};
    Node* n = views_[static_cast<size_t>(dragging_)].node.Get();
    if (!n) return;
    // Ends the pick-up's scale tween too, which is why the scale is set directly on the next line.
    Context::Current().tweens.KillTarget(n);
    n->localScale = {boardScale_, boardScale_};
    n->SetCanvasPosition(SlotCanvas(cursor_));
    Check(dragging_);
}

void JigsawGame::Update(float) {
    auto& input = Context::Current().input;
    DialogHost* host = Host();
    // Back goes to an open dialog first, then to a piece held by the keyboard, and leaves the
    // scene only when there is neither. It is handled before the started_ check so that it works
    // on a level that did not start.
    if (input.GetKeyDown(Key::Back)) {
        if (host && host->Current()) {
            host->Current()->OnBack();
        } else if (keyboard_ && dragging_ >= 0) {
            int id = dragging_;
            dragging_ = -1;
            keyboard_ = false;
            Highlight({});
            SendHome(id, 15, true);
        } else {
            Leave();
        }
        return;
    }
    if (!started_ || leaving_) return;
    if (!(host && host->Current())) {
        if (input.GetKeyDown(Key::Tab)) PickNext();
        if (keyboard_) {
            if (input.GetKeyDown(Key::Left)) MoveCursor(-1, 0);
            if (input.GetKeyDown(Key::Right)) MoveCursor(1, 0);
            if (input.GetKeyDown(Key::Up)) MoveCursor(0, 1);
            if (input.GetKeyDown(Key::Down)) MoveCursor(0, -1);
            if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space)) Release();
        }
    }
    // The piece in hand is left out because its position comes from the pointer or cursor.
    for (auto& p : mc_->region.pieces)
        if (p.id != dragging_) Snap(p.id);
}

}  // namespace tf::jigsaw
