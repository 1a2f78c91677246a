// The rounds of the introduction pictures: each builds its board, plays its moves on real time and
// returns; the loop fades the board out and starts again.
#include <algorithm>
#include <span>
#include <vector>

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "grid/IntroDemo.h"

namespace tf {

namespace {

using Cell = IntroDemo::Cell;

constexpr Color kAccent = Color::Bytes(0x3B, 0x82, 0xF6);
constexpr Color kDanger = Color::Bytes(0xE5, 0x48, 0x4D);
constexpr Color kGreenBar{0.235f, 0.612f, 0.059f, 1};
// Full width of the timer fill. It must stay equal to kBarWidth - 12 in MakeTimerBar, or a full
// bar would overrun or fall short of its frame.
constexpr float kBarInner = 384;

TweenManager& Tweens() {
    return Context::Current().tweens;
}

// Both ends are included, so Row(2, 0, 5) is six cells; from greater than to gives an empty list.
// The order is also the order in which Clear breaks them.
std::vector<Cell> Row(int row, int from, int to) {
    std::vector<Cell> out;
    for (int c = from; c <= to; ++c) out.push_back({row, c});
    return out;
}

// The column comes first in the arguments, but the pairs stay (row, column): Column(4, 1, 3) gives
// (1, 4), (2, 4), (3, 4).
std::vector<Cell> Column(int column, int from, int to) {
    std::vector<Cell> out;
    for (int r = from; r <= to; ++r) out.push_back({r, column});
    return out;
}

using Fill = IntroDemo::Fill;

// The fills and the dropped cells are matched by hand, as no code here looks for full lines. Row 2
// holds columns 0 to 3, and kClassicPair supplies 4 and 5.
constexpr Fill kClassicFills[] = {{0, 0, "blue"},   {1, 0, "purple"}, {1, 5, "red"},    {2, 0, "blue"},
                                  {2, 1, "green"},  {2, 2, "red"},    {2, 3, "purple"}, {3, 0, "yellow"},
                                  {3, 1, "yellow"}, {3, 3, "blue"},   {3, 4, "green"},  {3, 5, "green"}};
// Column 4 has only its top cell; the tutorial's bar supplies rows 1 to 3.
constexpr Fill kTutorialFills[] = {{0, 4, "purple"}, {0, 0, "green"},  {1, 0, "blue"},  {1, 2, "yellow"},
                                   {2, 0, "red"},    {2, 1, "red"},    {2, 2, "blue"},  {3, 1, "orange"},
                                   {3, 2, "green"},  {3, 3, "yellow"}, {3, 5, "purple"}};
// Column 2 lacks row 3 and row 3 lacks column 2, so the single block at (3, 2) completes both.
constexpr Fill kComboFills[] = {{0, 2, "purple"}, {1, 2, "purple"}, {2, 2, "blue"},   {3, 0, "green"},
                                {3, 1, "green"},  {3, 3, "orange"}, {3, 4, "orange"}, {3, 5, "red"},
                                {0, 5, "yellow"}, {1, 0, "red"},    {2, 4, "blue"}};
// Row 2 has columns 0, 4 and 5; the middle of kPlusCross supplies 1 to 3, and its arms land on
// free cells above and below.
constexpr Fill kPlusFills[] = {{0, 0, "yellow"}, {0, 1, "yellow"}, {1, 0, "green"},  {1, 4, "blue"},
                               {2, 0, "purple"}, {2, 4, "purple"}, {2, 5, "purple"}, {3, 0, "orange"},
                               {3, 4, "green"},  {3, 5, "green"},  {4, 0, "blue"},   {4, 1, "blue"},
                               {4, 4, "red"}};
constexpr Fill kTimerFills[] = {{0, 0, "blue"}, {0, 4, "yellow"}, {1, 0, "green"},  {1, 1, "green"},
                                {1, 2, "red"},  {2, 0, "purple"}, {2, 1, "orange"}, {2, 3, "blue"},
                                {2, 4, "blue"}, {2, 5, "red"}};
// Row 2 is left without columns 2, 4 and 5: BombRound puts the bomb on 2, and kBombLast supplies
// the other two.
constexpr Fill kBombFills[] = {{0, 1, "yellow"}, {1, 0, "green"}, {1, 1, "green"},  {2, 0, "blue"},
                               {2, 1, "blue"},   {2, 3, "red"},   {3, 0, "purple"}, {3, 3, "orange"},
                               {3, 4, "orange"}, {3, 5, "blue"}};
// Two greens in row 2 wait for (2, 2), and the blues at (2, 4) and (3, 4) wait for kColorPair
// above them.
constexpr Fill kColorFills[] = {{0, 0, "purple"}, {0, 5, "yellow"}, {1, 0, "blue"},   {1, 5, "red"},
                                {2, 0, "green"},  {2, 1, "green"},  {2, 3, "purple"}, {2, 4, "blue"},
                                {2, 5, "red"},    {3, 0, "yellow"}, {3, 1, "red"},    {3, 2, "purple"},
                                {3, 3, "yellow"}, {3, 4, "blue"},   {3, 5, "orange"}};
constexpr Cell kClassicPair[] = {{2, 4}, {2, 5}};
constexpr Cell kComboDot[] = {{3, 2}};
constexpr Cell kPlusCross[] = {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}};
constexpr Cell kTimerBar[] = {{1, 3}, {1, 4}, {1, 5}};
constexpr Cell kBombDot[] = {{0, 4}};
constexpr Cell kBombPair[] = {{1, 3}, {1, 4}};
constexpr Cell kBombLast[] = {{2, 4}, {2, 5}};
constexpr Cell kColorDot[] = {{2, 2}};
constexpr Cell kColorPair[] = {{0, 4}, {1, 4}};

std::vector<Cell> Cells(std::span<const Cell> cells) {
    return {cells.begin(), cells.end()};
}

}  // namespace

void IntroDemo::SetCells(std::span<const Fill> fills) {
    for (const Fill& f : fills) SetCell(f.row, f.column, f.sprite);
}

Routine IntroDemo::Loop() {
    for (;;) {
        // Each pass starts on a new stage, which also removes what an interrupted round left
        // behind.
        NewStage();
        // The kind is read again on every pass, so a change takes effect with the next round.
        switch (kind) {
            case Kind::Classic:
                co_await ClassicRound();
                break;
            case Kind::Tutorial:
                co_await TutorialRound();
                break;
            case Kind::Combo:
                co_await ComboRound();
                break;
            case Kind::Plus:
                co_await PlusRound();
                break;
            case Kind::Timer:
                co_await TimerRound();
                break;
            case Kind::Bomb:
                co_await BombRound();
                break;
            case Kind::Color:
                co_await ColorRound();
                break;
        }
        // Counted when the moves are done, before the hold and the fade-out.
        ++rounds_;
        co_await WaitRealtime(0.9);
        if (Node* stage = Stage()) Tweens().GroupAlpha(stage, 0, 0.3f)->SetUnscaled();
        // Slightly longer than the 0.3 second fade, so the stage is invisible before NewStage
        // destroys it.
        co_await WaitRealtime(0.35);
    }
}

// Cells and sprite are taken by value so that the coroutine keeps its own copies across the waits.
// A drop lasts about 1.25 seconds without the hand and 1.85 with it.
Routine IntroDemo::Drop(std::vector<Cell> cells, std::string sprite, Vec2 from, bool withHand) {
    Node* piece = MakePiece(cells, sprite);
    piece->anchoredPosition = from;
    piece->localScale = {0, 0};
    // After each wait the piece and the hand are fetched again through handles, as either may have
    // been destroyed meanwhile.
    const NodeHandle pieceHandle = piece->Handle();
    // The piece waits at 0.7 size and grows to full size only on its way to the board.
    Tweens().Scale(piece, 0.7f, 0.3f)->SetUnscaled().SetEase(Ease::OutBack);
    // The hand's fingertip holds the piece a little below its middle.
    const Vec2 grip{6, -14};
    NodeHandle handHandle;
    if (withHand) {
        Node* hand = MakeHand();
        hand->anchoredPosition = from + grip + Vec2{30, -40};
        hand->groupAlpha = 0;
        Tweens().GroupAlpha(hand, 1, 0.25f)->SetUnscaled();
        Tweens().LocalMove(hand, from + grip, 0.4f)->SetUnscaled().SetEase(Ease::OutCubic);
        handHandle = hand->Handle();
    }
    // Covers the pop-in of 0.3 seconds and, with the hand, its 0.4 second approach, so the carry
    // starts from rest.
    co_await WaitRealtime(withHand ? 0.75 : 0.5);
    const Vec2 to = CentreOf(cells);
    const float seconds = withHand ? 0.9f : 0.55f;
    if (Node* p = pieceHandle.Get()) {
        Tweens().LocalMove(p, to, seconds)->SetUnscaled().SetEase(Ease::InOutCubic);
        Tweens().Scale(p, 1.0f, seconds)->SetUnscaled().SetEase(Ease::OutCubic);
    }
    if (Node* h = handHandle.Get()) {
        h->localScale = {0.92f, 0.92f};
        Tweens().LocalMove(h, to + grip, seconds)->SetUnscaled().SetEase(Ease::InOutCubic);
    }
    // The small extra lets the move finish before the piece is swapped for board cells.
    co_await WaitRealtime(seconds + 0.02);
    // No wait may come between destroying the piece and filling the cells, or the blocks would
    // blink out on landing.
    if (Node* p = pieceHandle.Get()) p->Destroy();
    FillCells(cells, sprite);
    if (Node* h = handHandle.Get()) {
        h->localScale = {1, 1};
        Tweens().LocalMove(h, to + grip + Vec2{40, -50}, 0.4f)->SetUnscaled().SetEase(Ease::InCubic);
        auto fade = Tweens().GroupAlpha(h, 0, 0.4f);
        // The hand is still fading when Drop returns after 0.18 seconds, so it has to remove
        // itself.
        fade->SetUnscaled().OnComplete([handHandle] {
            if (Node* dead = handHandle.Get()) dead->Destroy();
        });
    }
    co_await WaitRealtime(0.18);
}

Routine IntroDemo::Clear(std::vector<Cell> cells, float gap) {
    for (auto [r, c] : cells) {
        // An empty cell shows no break but still costs its gap. Six cells at 0.05 take 0.3
        // seconds, including the gap after the last one.
        BreakCell(r, c);
        co_await WaitRealtime(gap);
    }
}

// A row short of two cells, a domino slides in, the row clears.
Routine IntroDemo::ClassicRound() {
    // The rounds share this order: build, fill, fade in. Filling before building would do nothing,
    // as an empty board has no cells. The centre lies left of zero to leave room for the waiting
    // piece at kSlotX.
    BuildBoard(4, 6, 46, {-70, 0});
    SetCells(kClassicFills);
    FadeInStage();
    co_await WaitRealtime(0.4);
    co_await Drop(Cells(kClassicPair), "orange", SlotSpot(), false);
    co_await Clear(Row(2, 0, 5), 0.05f);
    // Positions come from the board's geometry, so the centre of a row can still be computed after
    // its cells are emptied.
    FloatTip("+120", CentreOf(Row(2, 0, 5)), kAccent);
    co_await WaitRealtime(0.6);
}

// The hand carries a bar into a column, and the column clears.
Routine IntroDemo::TutorialRound() {
    BuildBoard(4, 6, 46, {-70, 0});
    SetCells(kTutorialFills);
    FadeInStage();
    co_await WaitRealtime(0.3);
    co_await Drop(Column(4, 1, 3), "blue", SlotSpot(), true);
    // Starts at row 0, one above the dropped bar, to include the block that was already there.
    co_await Clear(Column(4, 0, 3), 0.06f);
    FloatTip("+130", CentreOf(Column(4, 0, 3)), kAccent);
    co_await WaitRealtime(0.6);
}

// One block completes a row and a column at once: both clear, for a bigger score.
Routine IntroDemo::ComboRound() {
    BuildBoard(4, 6, 46, {-70, 0});
    SetCells(kComboFills);
    FadeInStage();
    co_await WaitRealtime(0.4);
    co_await Drop(Cells(kComboDot), "yellow", SlotSpot(), false);
    // Stops at row 2 because the shared cell (3, 2) comes with the row. That makes 3 + 6 = 9
    // breaks, with no gap spent on a cell already gone.
    std::vector<Cell> lines = Column(2, 0, 2);
    for (const Cell& c : Row(3, 0, 5)) lines.push_back(c);
    co_await Clear(lines, 0.04f);
    Burst(CellPosition(3, 2), kAccent, 12);
    FloatTip("+310", CellPosition(1, 2), kAccent);
    co_await WaitRealtime(0.7);
}

// A plus-shaped piece, one of the mode's trickier shapes, fills the gap in the middle row.
Routine IntroDemo::PlusRound() {
    // Five rows at the smaller pitch of 40 are 200 high, close to the 184 of four rows at 46.
    BuildBoard(5, 6, 40, {-70, 0});
    SetCells(kPlusFills);
    FadeInStage();
    co_await WaitRealtime(0.4);
    co_await Drop(Cells(kPlusCross), "red", SlotSpot(), false);
    // Only the row goes; the cross's arms at (1, 2) and (3, 2) stay on the board.
    co_await Clear(Row(2, 0, 5), 0.05f);
    FloatTip("+150", CentreOf(Row(2, 0, 5)), kAccent);
    co_await WaitRealtime(0.6);
}

// The bar runs down; a cleared line wins back five seconds.
Routine IntroDemo::TimerRound() {
    // Set lower than the other boards, to make room for the timer bar at y 112.
    BuildBoard(3, 6, 44, {-70, -40});
    SetCells(kTimerFills);
    MakeTimerBar();
    FadeInStage();
    // Takes a fraction of a 60 second clock: 0.42 shows 25 and a fill about 161 wide. The fill is
    // never narrower than 16 and turns red below 0.3, which is 18 seconds.
    auto setLeft = [this](float left) {
        timerLeft_ = left;
        if (Node* fill = timerFill_.Get()) {
            fill->sizeDelta.x = std::max(16.0f, kBarInner * left);
            if (auto* image = fill->GetComponent<Image>()) image->color = left < 0.3f ? kDanger : kGreenBar;
        }
        if (Node* seconds = timerText_.Get())
            if (auto* text = seconds->GetComponent<Text>())
                text->SetText(std::to_string(static_cast<int>(left * 60)));
    };
    setLeft(0.42f);
    Tweens().Float(Stage(), 0.42f, 0.22f, 2.4f, setLeft)->SetUnscaled().SetEase(Ease::Linear);
    co_await WaitRealtime(0.3);
    co_await Drop(Cells(kTimerBar), "green", SlotSpot(), false);
    co_await Clear(Row(1, 0, 5), 0.05f);
    FloatTip("+5s", CentreOf(Row(1, 0, 5)), kAccent);
    co_await WaitRealtime(0.5);
    // Stops the countdown first, so that two tweens do not drive the bar at once, and timerLeft_
    // then holds the last value shown.
    Tweens().KillTarget(Stage());
    const float from = timerLeft_;
    Tweens().Float(Stage(), from, from + 0.34f, 0.45f, setLeft)->SetUnscaled().SetEase(Ease::OutBack);
    co_await WaitRealtime(0.5);
    // Runs for 1.2 seconds, past the end of this round, so the bar keeps falling during the hold
    // in Loop.
    Tweens().Float(Stage(), from + 0.34f, from + 0.26f, 1.2f, setLeft)->SetUnscaled().SetEase(Ease::Linear);
    co_await WaitRealtime(0.6);
}

// Each move counts the bomb down; clearing its row defuses it.
Routine IntroDemo::BombRound() {
    BuildBoard(4, 6, 46, {-70, 0});
    SetCells(kBombFills);
    SetCell(2, 2, "dynamite");
    MakeBombLabel(2, 2, 3);
    FadeInStage();
    auto countDown = [this](int left) {
        Node* label = bombLabel_.Get();
        // Once BreakCell has destroyed the counter the handle is empty, and a further call does
        // nothing.
        if (!label) return;
        if (Node* number = label->Find("Text"))
            if (auto* text = number->GetComponent<Text>()) text->SetText(std::to_string(left));
        label->localScale = {1.5f, 1.5f};
        Tweens().Scale(label, 1.0f, 0.3f)->SetUnscaled().SetEase(Ease::OutBack);
        if (auto* image = label->GetComponent<Image>()) image->color = left <= 1 ? kDanger : image->color;
    };
    co_await WaitRealtime(0.4);
    co_await Drop(Cells(kBombDot), "yellow", SlotSpot(), false);
    countDown(2);
    co_await WaitRealtime(0.5);
    co_await Drop(Cells(kBombPair), "purple", SlotSpot(), false);
    // The last count shown is 1: the third piece completes the row, and breaking (2, 2) removes
    // the counter with the bomb.
    countDown(1);
    co_await WaitRealtime(0.5);
    co_await Drop(Cells(kBombLast), "orange", SlotSpot(), false);
    co_await Clear(Row(2, 0, 5), 0.05f);
    FloatTip("+200", CellPosition(2, 2), kAccent);
    co_await WaitRealtime(0.6);
}

// Three of a colour in a line pop, across and down; a full row of mixed colours stays.
Routine IntroDemo::ColorRound() {
    BuildBoard(4, 6, 46, {-70, 0});
    SetCells(kColorFills);
    FadeInStage();
    co_await WaitRealtime(0.4);
    co_await Drop(Cells(kColorDot), "green", SlotSpot(), false);
    // The dropped block also fills row 2 from end to end, but only the three greens are listed;
    // purple, blue and red stay.
    co_await Clear(Row(2, 0, 2), 0.06f);
    FloatTip("+30", CellPosition(2, 1), kAccent);
    co_await WaitRealtime(0.5);
    co_await Drop(Cells(kColorPair), "blue", SlotSpot(), false);
    // The two dropped blues join those at (2, 4) and (3, 4), so four cells pop from top to bottom,
    // the last taken out of the full bottom row.
    std::vector<Cell> group = Column(4, 0, 2);
    group.push_back({3, 4});
    co_await Clear(group, 0.06f);
    FloatTip("+60", CellPosition(1, 4), kAccent);
    co_await WaitRealtime(0.6);
}

}  // namespace tf
