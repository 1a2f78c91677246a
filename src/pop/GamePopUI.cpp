/*
 * Draws the star board, its labels and its effects, and turns touches and keys into calls on the
 * bound GameManager. Attach has to run first: it stores the game, records the rest positions that
 * later animations return to, and creates the key cursor. Star calls reach their node through a
 * map from star id to handle, so a star keeps its node while its cell changes. Touches enter
 * through OnStarDown and keys through Update and KeyPlay; on the board both end in OnTouchStar and
 * share one cursor cell. Labels and panels are looked up by path when needed and checked for null.
 */
#include "pop/GamePopUI.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "pop/DataManager.h"
#include "pop/GameManager.h"
#include "pop/GameUI.h"
#include "pop/PopArt.h"
#include "present/ColorSymbols.h"
#include "present/LocalizationManager.h"
#include "progress/ItemManager.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

constexpr const char* kFirstSet[3] = {"TipScoreText", "TipScoreText1", "TipScoreText2"};
constexpr const char* kSecondSet[3] = {"TipScoreText10", "TipScoreText11", "TipScoreText12"};
constexpr const char* kItems[2] = {"Content/Items/ChangeColor", "Content/Items/ChangeOrder"};

TweenManager& Tweens() {
    return Context::Current().tweens;
}

// A canvas point in the frame children of `frame` are placed in.
Vec2 InFrame(const Node& frame, Vec2 canvas) {
    // LocalToCanvas maps the frame's space to the canvas, so the inverse brings the point back.
    // The result can go straight into LocalPosition of a child, whatever offset or scale the frame
    // has.
    return frame.LocalToCanvas().Inverse().Apply(canvas);
}

}  // namespace

// Null stands for a missing node as well as for a node without a Text, so callers need only one
// check.
Text* GamePopUI::TextAt(const char* path) const {
    Node* n = Find(path);
    return n ? n->GetComponent<Text>() : nullptr;
}

// Rest positions and the tip colour are read before any animation here has moved or faded those
// nodes. Taken during a flight, a passing position would become the one that later calls restore.
// If a node is missing, its field keeps the default from the header.
void GamePopUI::Attach(GameManager& game) {
    game_ = &game;
    if (Node* mid = Find(kMidLabels)) preMidLabelsPos_ = mid->LocalPosition();
    if (Node* b = Find(kBonus)) endScorePosition_ = b->LocalPosition();
    if (Node* c = Find(kCoins)) endCoinsPosition_ = c->LocalPosition();
    if (Text* t = TextAt(kDeleteTips)) tipsColor_ = t->color;
    // Hiding returns before the coin text is written, so the empty string never reaches the label.
    RewardPanel(false, "");
    if (Node* combo = Find(kCombo)) combo->SetActive(false);
    if (Node* parent = Find(kTipParent))
        for (const auto* set : {kFirstSet, kSecondSet})
            for (int i = 0; i < 3; ++i)
                if (Node* n = parent->Find(set[i])) n->SetActive(false);
    if (Node* board = Find(kBoard)) {
        auto cursor = Node::Create("Cursor");
        // The cursor is 66 wide against 60 for a star, which leaves a rim of 3 on each side. It
        // stays inactive until PlaceCursor shows it.
        cursor->sizeDelta = {66, 66};
        cursor->AddComponent<Image>("pop_cursor", Color::Hex("#2B2F3A"));
        cursor->SetActive(false);
        board->AddChild(cursor);
        cursor_ = cursor->Handle();
    }
    // The paint item's colour choices carry the stars' symbols.
    if (Node* picker = Find(GameUI::kItemBg))
        for (int c = 0; c < 5; ++c)
            if (Node* choice = picker->Find("Color" + std::to_string(c))) MarkSymbol(*choice, c);
    // Zero stars hides the preview and shows the tips label, which is the starting state of that
    // pair.
    GroupPreview(0, 0);
    auto& data = Context::Current().Get<DataManager>();
    // The stored score and level fill the labels now, before the game makes its first call on this
    // view.
    ScoreShown(data.curScore());
    LevelInfo(data.curLevel(), data.curNeedScore());
}

// Gives null for an id that was never added or was erased, and also when the handle no longer
// leads to a node.
Node* GamePopUI::StarNode(const Star& star) const {
    auto it = stars_.find(star.id);
    return it == stars_.end() ? nullptr : it->second.Get();
}

void GamePopUI::SetStarLook(Node* n, const Star& star) {
    if (auto* img = n->GetComponent<Image>()) img->sprite = PopArt::StarSprite(star.color, star.highlighted);
    MarkSymbol(*n, star.color);
}

void GamePopUI::MarkSymbol(Node& n, int color) {
    // Colour 2 gives symbol 4 from the table. A colour outside 0 to 4 passes -1 instead of reading
    // past the array.
    ColorSymbols::Mark(n, color >= 0 && color < 5 ? kSymbolOfColor[color] : -1, ColorSymbols::Place::Corner);
}

void GamePopUI::Move(Node* n, const Star::Move& move) {
    // A move that lands while an older one runs starts from where the older one ends.
    Tweens().KillTarget(n, true);
    // A tweened axis starts at its from value, while the other jumps to its end at once. With only
    // tweenY set, a move from (10, 500) to (40, 200) starts at (40, 500) and then runs down to y
    // 200.
    n->SetLocalPosition({move.tweenX ? move.from.x : move.to.x, move.tweenY ? move.from.y : move.to.y});
    if (move.tweenX) Tweens().LocalMoveX(n, move.to.x, move.seconds);
    if (move.tweenY) Tweens().LocalMoveY(n, move.to.y, move.seconds);
}

// Builds the node for a new star, registers it under the star's id and starts its first move.
// Without a board node nothing is registered, and later calls for that id do nothing.
void GamePopUI::StarCreated(const Star& star, const Star::Move& move) {
    Node* board = Find(kBoard);
    if (!board) return;
    Node* n = board->CreateChild(StarName(star.index_i, star.index_j));
    n->sizeDelta = {kStarSize, kStarSize};
    n->AddComponent<Image>(PopArt::StarSprite(star.color, star.highlighted));
    auto* hit = n->AddComponent<HitArea>();
    // Half the gap between two stars goes to each side, so neighbouring touch areas meet without
    // overlapping. A pitch of 64 would give 2 per side.
    hit->padding = (GameManager::kPitch - kStarSize) / 2;
    // The id is copied because the handler outlives this call and the star reference may not. It
    // also stays right after the star changes cell, which captured coordinates would not.
    const uint32_t id = star.id;
    hit->onDown = [this, id](const PointerEvent&) { OnStarDown(id); };
    MarkSymbol(*n, star.color);
    stars_[id] = n->Handle();
    Move(n, move);
    // The new star was added after the cursor, so the cursor is moved back to the end to stay
    // drawn above it.
    if (Node* c = cursor_.Get()) c->SetAsLastSibling();
}

void GamePopUI::StarMoved(const Star& star, const Star::Move& move) {
    Node* n = StarNode(star);
    if (!n) return;
    // The node name follows the cell, but lookups here go by id, so renaming does not disturb the
    // map.
    n->SetName(StarName(star.index_i, star.index_j));
    Move(n, move);
}

// The map entry goes even if the node is already gone. A second call for the same star finds no
// entry and returns.
void GamePopUI::StarRemoved(const Star& star) {
    auto it = stars_.find(star.id);
    if (it == stars_.end()) return;
    if (Node* n = it->second.Get()) n->Destroy();
    stars_.erase(it);
}

void GamePopUI::StarHighlighted(const Star& star) {
    if (Node* n = StarNode(star)) SetStarLook(n, star);
}

// Removes running effects along with the stars and keeps only the cursor. The delayed cleanup in
// PlayEffect goes through a handle, so it copes with an effect that was removed here first.
void GamePopUI::BoardCleared() {
    if (Node* board = Find(kBoard))
        for (auto& child : board->Children())
            if (child.get() != cursor_.Get()) child->Destroy();
    stars_.clear();
}

void GamePopUI::PlayEffect(const Star& star) {
    Node* board = Find(kBoard);
    if (!board) return;
    Node* fx = board->CreateChild("Effect");
    fx->SetLocalPosition(GameManager::GetPosition(star.index_i, star.index_j));
    // First among the siblings, the glow is drawn behind the stars.
    fx->SetAsFirstSibling();
    Color tint = PopArt::GetColor(star.color);
    auto* glow = fx->AddComponent<Image>("glow", tint.WithAlpha(0.8f));
    fx->sizeDelta = {80, 80};
    fx->localScale = {0.6f, 0.6f};
    Tweens().Scale(fx, 1.4f, 0.25f);
    Tweens().Alpha(glow, 0, 0.3f);
    Node* burst = fx->CreateChild("Burst");
    auto* p = burst->AddComponent<Particles>();
    // The burst waits for the explicit Play below, after its colour, count, lifetime and seed have
    // been set.
    p->playOnEnable = false;
    p->startColor = tint;
    p->burstCount = 8;
    p->lifetime = 0.4f;
    // The counter gives each burst its own seed, so neighbouring bursts do not repeat one pattern.
    p->seed = effectSeed_++;
    p->Play();
    NodeHandle h = fx->Handle();
    // Half a second outlasts both the 0.3 second glow fade and the 0.4 second particle lifetime,
    // so nothing is cut off.
    Context::Current().scheduler.Delay(
        0.5,
        [h] {
            if (Node* n = h.Get()) n->Destroy();
        },
        board);
}

void GamePopUI::ScoreShown(int score) {
    // A count-up still running would go on writing the label and replace this score.
    if (scoreTween_) scoreTween_->Kill();
    if (Text* t = TextAt(kScore)) t->text = std::to_string(score);
}

void GamePopUI::ScoreCountUp(int from, int to) {
    Text* t = TextAt(kScore);
    if (!t) return;
    if (scoreTween_) scoreTween_->Kill();
    // The tween waits 0.2 seconds, so the starting number is written now. The label then reaches
    // the final score 0.7 seconds after the call.
    t->text = std::to_string(from);
    scoreTween_ = Tweens().Number(t, static_cast<float>(from), static_cast<float>(to), 0.5f);
    scoreTween_->SetDelay(0.2f);
}

// The same two values go to two places: as localized sentences on the middle banner and as bare
// numbers in the top row.
void GamePopUI::LevelInfo(int level, int target) {
    auto& loc = LocalizationManager::Instance();
    if (Text* t = TextAt(kMidLevel))
        t->text = loc.GetFormatTextByKey("GameUI.MidLevel", static_cast<long long>(level));
    if (Text* t = TextAt(kMidTarget))
        t->text = loc.GetFormatTextByKey("GameUI.MidTarget", static_cast<long long>(target));
    if (Text* t = TextAt(kTopLevel)) t->text = std::to_string(level);
    if (Text* t = TextAt(kTopTarget)) t->text = std::to_string(target);
}

// Slides the banner in from its rest position, holds it at x 0 and sends it out on the opposite
// side. The times are a 0.2 wait, 0.5 in, 1.0 hold and 0.5 out, 2.2 seconds in all. With a rest x
// of 1400 it leaves at -1400 and then jumps back to 1400 for the next level.
void GamePopUI::LevelIntro() {
    Node* mid = Find(kMidLabels);
    if (!mid) return;
    Tweens().KillTarget(mid);
    mid->SetLocalPosition(preMidLabelsPos_);
    mid->SetAsLastSibling();
    NodeHandle h = mid->Handle();
    Vec2 rest = preMidLabelsPos_;
    // The callbacks carry a handle and a copy of the rest position, because the node may be
    // destroyed while the banner is on its way.
    Tweens().LocalMoveX(mid, 0, 0.5f)->SetDelay(0.2f).OnComplete([h, rest] {
        Node* n = h.Get();
        if (!n) return;
        Context::Current().tweens.LocalMoveX(n, -rest.x, 0.5f)->SetDelay(1.0f).OnComplete([h, rest] {
            if (Node* m = h.Get()) m->SetLocalPosition(rest);
        });
    });
}

void GamePopUI::DeleteTips(const std::string& text) {
    Text* t = TextAt(kDeleteTips);
    if (!t) return;
    // The old fade has to stop first, or it would keep lowering the alpha of the new text. An
    // empty text starts no fade.
    if (tipsFade_) tipsFade_->Kill();
    t->text = text;
    t->color = tipsColor_.WithAlpha(1);
    if (!text.empty()) tipsFade_ = Tweens().Alpha(t, 0, 3.0f);
}

void GamePopUI::Combo(int picture) {
    Node* combo = Find(kCombo);
    if (!combo) return;
    Tweens().KillTarget(combo);
    combo->SetActive(true);
    combo->groupAlpha = 1;
    if (auto* img = combo->GetComponent<Image>()) img->sprite = "pop_combo_" + std::to_string(picture);
    if (Node* label = combo->Find("Label"))
        if (auto* t = label->GetComponent<Text>()) t->text = GameManager::ComboText(picture);
    struct Step {
        float alpha, delay, seconds;
    };
    // The steps make the badge blink twice and then fade out. Each delay equals the time used by
    // the steps before it, such as 0.6 after three steps of 0.2, so no two tweens drive the alpha
    // at once. The last one ends at 1.8 seconds.
    for (Step s : {Step{0.1f, 0, 0.2f}, Step{1, 0.2f, 0.2f}, Step{0.5f, 0.4f, 0.2f}, Step{1, 0.6f, 0.2f},
                   Step{0, 0.8f, 1.0f}})
        Tweens().GroupAlpha(combo, s.alpha, s.seconds)->SetDelay(s.delay);
}

void GamePopUI::ShowFloating(const char* const names[3], Vec2 at, int score, bool firstSet) {
    Node* parent = Find(kTipParent);
    if (!parent) return;
    Node* labels[3];
    for (int i = 0; i < 3; ++i) {
        labels[i] = parent->Find(names[i]);
        if (!labels[i]) return;
        Tweens().KillTarget(labels[i]);
        labels[i]->SetLocalPosition(at);
        labels[i]->localScale = {1, 1};
        labels[i]->SetActive(true);
    }
    // The first label shows the total and the other two its parts: a score of 45 gives 45, 10 and
    // 35.
    const std::string texts[3] = {std::to_string(score), "10", std::to_string(score - 10)};
    for (int i = 0; i < 3; ++i)
        if (auto* t = labels[i]->GetComponent<Text>()) t->text = texts[i];
    // Makes a completion callback for one label. It holds a handle, so a label destroyed in flight
    // is simply skipped.
    auto hide = [](Node* n) {
        NodeHandle h = n->Handle();
        return [h] {
            if (Node* m = h.Get()) m->SetActive(false);
        };
    };
    Tweens().LocalMoveY(labels[0], at.y + 30, 0.8f);
    Tweens().Scale(labels[0], 1.2f, firstSet ? 0.3f : 0.4f);
    // The growth above ends after 0.3 or 0.4 seconds, before this shrink starts at 0.5, so the two
    // never fight over the scale. The label disappears at 1.0 second.
    Tweens().Scale(labels[0], 1.0f, 0.5f)->SetDelay(0.5f).OnComplete(hide(labels[0]));
    Vec2 flyTo = kTipFlyTo;
    // The fixed target is used only when the score label is missing. The label's canvas position
    // is converted because the flying labels are placed in the parent's frame.
    if (Node* scoreNode = Find(kScore)) flyTo = InFrame(*parent, scoreNode->CanvasPosition());
    Tweens().LocalMove(labels[1], flyTo, 0.5f)->OnComplete(hide(labels[1]));
    Tweens().LocalMove(labels[2], flyTo, 0.8f)->SetDelay(0.1f).OnComplete(hide(labels[2]));
}

void GamePopUI::FloatingScore(int x, int y, int score, bool firstSet) {
    // Cells are 64 apart, counted from cell (0, 0) at (-209, -390). Cell (3, 2) therefore gives
    // (-17, -262).
    ShowFloating(firstSet ? kFirstSet : kSecondSet, {-209.0f + 64 * x, -390.0f + 64 * y}, score, firstSet);
}

void GamePopUI::HideFirstFloatingSet() {
    if (Node* parent = Find(kTipParent))
        for (const char* name : kFirstSet)
            if (Node* n = parent->Find(name)) n->SetActive(false);
}

// Moves like the level intro and borrows its rest x, but keeps the ribbon's own y. It waits 0.01,
// slides in for 0.8, holds for 0.8 and slides out for 0.8, then returns to the starting side.
void GamePopUI::PassBanner() {
    Node* pass = Find(kPass);
    if (!pass) return;
    Tweens().KillTarget(pass);
    const Vec2 rest = preMidLabelsPos_;
    pass->SetLocalPosition({rest.x, pass->LocalPosition().y});
    pass->SetAsLastSibling();
    NodeHandle h = pass->Handle();
    Tweens().LocalMoveX(pass, 0, 0.8f)->SetDelay(0.01f).OnComplete([h, rest] {
        Node* n = h.Get();
        if (!n) return;
        Context::Current().tweens.LocalMoveX(n, -rest.x, 0.8f)->SetDelay(0.8f).OnComplete([h, rest] {
            if (Node* m = h.Get()) m->SetLocalPosition({rest.x, m->LocalPosition().y});
        });
    });
}

void GamePopUI::RewardPanel(bool shown, const std::string& coins) {
    if (Node* reward = Find(kReward)) reward->SetActive(shown);
    if (!shown) return;
    if (Text* t = TextAt(kCoins)) t->text = coins;
    // A bonus flight may have left the label elsewhere, so each showing starts from the recorded
    // position.
    if (Node* b = Find(kBonus)) b->SetLocalPosition(endScorePosition_);
}

void GamePopUI::BonusLabel(int value) {
    if (Text* t = TextAt(kBonus)) t->text = std::to_string(value);
}

void GamePopUI::BonusFlight(int score) {
    Node* bonus = Find(kBonus);
    Node* row = Find(kBonusRow);
    if (!bonus || !row) return;
    // The flight ends on the score label, wherever the window has put it.
    Vec2 end{0, kBonusFlyY};
    if (Node* scoreNode = Find(kScore)) end = InFrame(*row, scoreNode->CanvasPosition());
    NodeHandle h = bonus->Handle();
    Vec2 rest = endScorePosition_;
    Tweens().LocalMoveX(bonus, end.x, 0.2f);
    // The x tween takes 0.2 seconds and y takes 0.5, so the label swings sideways first and then
    // travels straight. Completion hangs on the longer one: only then does the label return to
    // rest and the score text change.
    Tweens().LocalMoveY(bonus, end.y, 0.5f)->OnComplete([this, h, rest, score] {
        if (Node* n = h.Get()) n->SetLocalPosition(rest);
        ScoreShown(score);
    });
}

void GamePopUI::TipCoin(int coins) {
    Node* marker = Find(kCoinTips);
    Node* row = Find(kCoinRow);
    auto* ui = UIManager::Find();
    // If any piece of the flight is missing, the base class handles the coins instead.
    if (!marker || !row || !ui || !ui->CoinObj()) {
        PopView::TipCoin(coins);
        return;
    }
    // The coins fly into the shell's coin icon, wherever the window has put it.
    Node* icon = ui->CoinObj()->FindDeep("TotalCoinIcon");
    // Without the named icon, the coins aim at the counter as a whole.
    Vec2 target = InFrame(*row, (icon ? icon : ui->CoinObj())->CanvasPosition());
    ItemManager::Instance().TipCoin(coins, marker->LocalPosition(), target, row, 3);
}

void GamePopUI::CoinLabelReset() {
    if (Node* c = Find(kCoins)) c->SetLocalPosition(endCoinsPosition_);
}

void GamePopUI::OpenPicker(int x, int y) {
    if (GameUI* ui = GameUI::Instance()) {
        // SetItemPlanPos takes the row first, so cell (3, 7) is passed as (7, 3). Placing comes
        // before showing, so the picker does not appear at its previous cell.
        ui->SetItemPlanPos(y, x);
        ui->ShowPicker();
    }
}

void GamePopUI::GroupPreview(int stars, int points) {
    Node* preview = Find(kPreview);
    if (!preview) return;
    preview->SetActive(stars > 0);
    if (Node* tips = Find(kDeleteTips)) tips->SetActive(stars == 0);
    if (stars <= 0) return;
    if (auto* t = preview->GetComponent<Text>())
        t->text = LocalizationManager::Instance().GetFormatTextByKey(
            "ui.pop.preview", {std::to_string(stars), std::to_string(points)});
}

// Finds the star's present cell by searching the grid for its id, as the star may have moved since
// its node was made. A star no longer on the grid matches nothing and the touch is dropped.
void GamePopUI::OnStarDown(uint32_t id) {
    if (!game_) return;
    for (int x = 0; x < GameManager::rowNum; ++x)
        for (int y = 0; y < GameManager::colNum; ++y)
            if (Star* s = game_->At(x, y); s && s->id == id) {
                // The cursor cell follows touches even while hidden, so key play continues from
                // the last touched star. A touch alone never makes the cursor appear.
                cursorX_ = x;
                cursorY_ = y;
                if (CursorShown()) PlaceCursor();
                game_->OnTouchStar(x, y);
                return;
            }
}

bool GamePopUI::CursorShown() const {
    Node* c = cursor_.Get();
    return c && c->ActiveSelf();
}

void GamePopUI::PlaceCursor() {
    if (Node* c = cursor_.Get()) {
        c->SetLocalPosition(GameManager::GetPosition(cursorX_, cursorY_));
        c->SetActive(true);
    }
}

void GamePopUI::Update(float) {
    if (!game_) return;
    auto* ui = UIManager::Find();
    auto* screen = node().GetComponent<GameUI>();
    // Keys count only while the screen on this same node is the current one.
    if (!ui || !screen || ui->CurrentScreen() != screen) return;
    KeyPlay();
}

// Offers the keys to one receiver at a time: a tutorial step, then the picker, then the item row,
// then the board. Each of the first three returns, so a key handled there cannot also act on the
// stars.
void GamePopUI::KeyPlay() {
    auto& input = Context::Current().input;
    auto* screen = node().GetComponent<GameUI>();
    const bool press = input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space);
    // A tutorial step or the picker in front takes the keys first.
    for (const char* step : {"Step1Button", "Step2Button", "Step3Button"})
        if (Node* s = node().Find(step); s && s->ActiveSelf()) {
            if (press)
                if (auto* b = s->GetComponent<Button>()) b->SimulateClick();
            // Returns without a press too, which keeps the arrows from moving anything behind the
            // step.
            return;
        }
    if (screen && screen->PickerShown()) {
        int dx = (input.GetKeyDown(Key::Right) ? 1 : 0) - (input.GetKeyDown(Key::Left) ? 1 : 0);
        // Positions 0 to 4 are the colours and 5 is Close. Adding 6 keeps the remainder positive
        // when going left from 0: (0 - 1 + 6) % 6 is 5.
        pickerFocus_ = (pickerFocus_ + dx + 6) % 6;
        for (int i = 0; i < 6; ++i) {
            std::string path =
                std::string(GameUI::kItemBg) + (i < 5 ? "/Color" + std::to_string(i) : "/Close");
            if (Node* b = node().Find(path))
                b->localScale = i == pickerFocus_ && pickerKeys_ ? Vec2{1.15f, 1.15f} : Vec2{1, 1};
        }
        if (dx != 0) pickerKeys_ = true;
        if (press) {
            if (pickerFocus_ < 5)
                screen->SelectColorStar(pickerFocus_);
            else
                screen->ReturnBtnOnClick();
        }
        return;
    }
    // With the picker closed, the highlight is switched off until an arrow is used again. The
    // focused position itself is kept.
    pickerKeys_ = false;
    int dx = (input.GetKeyDown(Key::Right) ? 1 : 0) - (input.GetKeyDown(Key::Left) ? 1 : 0);
    int dy = (input.GetKeyDown(Key::Up) ? 1 : 0) - (input.GetKeyDown(Key::Down) ? 1 : 0);
    if (itemFocus_ >= 0) {
        // The item row under the board: left and right pick a button, up goes back to the stars.
        if (dy > 0) {
            // The cursor cell was not changed while the item row had the focus, so the cursor
            // returns to the cell it left.
            FocusItem(-1);
            PlaceCursor();
            return;
        }
        if (dx != 0) FocusItem(dx < 0 ? 0 : 1);
        if (press)
            if (Node* b = node().Find(kItems[itemFocus_]))
                if (auto* button = b->GetComponent<Button>()) button->SimulateClick();
        return;
    }
    if (dx != 0 || dy != 0) {
        // Row 0 is the lowest, so pressing down there leaves the board. The left half leads to the
        // first item and the right half to the second: with a rowNum of 10, columns 0 to 4 pick
        // the first.
        if (CursorShown() && dy < 0 && cursorY_ == 0) {
            if (Node* c = cursor_.Get()) c->SetActive(false);
            FocusItem(cursorX_ < GameManager::rowNum / 2 ? 0 : 1);
            return;
        }
        // A hidden cursor does not move on the first arrow press; it only appears at its stored
        // cell. Clamping stops it at the edges instead of wrapping.
        if (CursorShown()) {
            cursorX_ = std::clamp(cursorX_ + dx, 0, GameManager::rowNum - 1);
            cursorY_ = std::clamp(cursorY_ + dy, 0, GameManager::colNum - 1);
        }
        PlaceCursor();
    }
    if (press) {
        // The first press only reveals the cursor, so the player sees which star the next press
        // will touch.
        if (!CursorShown()) {
            PlaceCursor();
            return;
        }
        game_->OnTouchStar(cursorX_, cursorY_);
    }
}

// An index of -1 matches neither button, so both go back to normal size.
void GamePopUI::FocusItem(int index) {
    itemFocus_ = index;
    for (int i = 0; i < 2; ++i)
        if (Node* b = node().Find(kItems[i])) b->localScale = i == index ? Vec2{1.08f, 1.08f} : Vec2{1, 1};
}

}  // namespace tf
