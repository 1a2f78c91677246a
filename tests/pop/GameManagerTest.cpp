/*
 * Drives GameManager's star pop rules against a recording view, without the real screen. A test
 * lays out a board as rows of colour digits, top row first, taps a cell by column and row from the
 * bottom left, and lets frames pass so that the timed steps can run. A pop scores at the tap,
 * removes its stars one by one, packs the board, saves it as text, and then either play goes on or
 * the level ends. The score, level and saved board live in DataManager, so cases that share one
 * test reset them before they tap.
 */
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/GameState.h"
#include "pop/GameManager.h"
#include "pop/PopTestSupport.h"
#include "progress/AchievementsManager.h"

namespace tf::test {

using PopPlay = PopRulesTest;

// A group of n stars scores 5 * n * n: 5 stars give 125 and 10 give 500. The combo index -1 stands
// for a group too small for a combo, which must show none.
TEST_F(PopPlay, GroupScoresFiveTimesItsSizeSquaredWithItsCombo) {
    struct Case {
        int n, points, combo;
        AudioType sound;
    };
    for (Case c :
         {Case{2, 20, -1, AudioType::None}, Case{5, 125, 0, AudioType::combo_5_good},
          Case{8, 320, 1, AudioType::combo_7_excellent}, Case{10, 500, 2, AudioType::combo_11_unbelivable}}) {
        SCOPED_TRACE(c.n);
        data().curScore(0);
        view = RecordingView{};
        // Takes the sounds of the previous case out of the way, so that the count of clear clips
        // below covers this group alone.
        Sounds();
        // n stars of colour 0 on the bottom row, a pair of 1s above so the level goes on.
        Play({"11", std::string(c.n, '0')});
        game->OnTouchStar(0, 0);
        // The flag is up from the tap until the last star is gone and the board is packed; taps
        // are refused in between.
        EXPECT_TRUE(game->isBeingDelete);
        Seconds(1);
        EXPECT_FALSE(game->isBeingDelete);
        EXPECT_EQ(data().curScore(), c.points);
        EXPECT_EQ(game->deleteTips, std::to_string(c.n) + " stars +" + std::to_string(c.points));
        ASSERT_EQ(view.countUps.size(), 1u);
        EXPECT_EQ(view.countUps[0].to, c.points);
        EXPECT_EQ(view.combos, c.combo < 0 ? std::vector<int>{} : std::vector<int>{c.combo});
        auto sounds = Sounds();
        // Each removed star plays its own clear clip, so a group of 8 gives 8 of them beside its
        // combo clip.
        int clears = static_cast<int>(std::count(sounds.begin(), sounds.end(), Clip(AudioType::clear)));
        EXPECT_EQ(clears, c.n);
        if (c.combo >= 0) {
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), Clip(c.sound)), sounds.end());
        }
        EXPECT_EQ(Rows(1), std::vector<std::string>{"11"});
    }
}

// The four 0s add 5 * 16 = 80 to 480. No frame passes between the tap and the check, so both
// scoring and the report must happen within OnTouchStar, not after the removal.
TEST_F(PopPlay, ScoringPopsReportTheRunsScoreToTheAchievements) {
    data().curScore(480);
    Play({"11", "0000"});
    game->OnTouchStar(0, 0);
    EXPECT_EQ(AchievementsManager::Instance().GetCurrentValue(AchievementsType::PrimaryPop), 560);
}

TEST_F(PopPlay, StarsOfAGroupGoOneEveryFiftieth) {
    Play({"11", "0000"});
    game->OnTouchStar(3, 0);
    EXPECT_EQ(view.removed, 1);  // the first at once
    Frames(3);
    EXPECT_EQ(view.removed, 2);
    Frames(3);
    EXPECT_EQ(view.removed, 3);
    // The tapped star first, then breadth first: +x, -x, -y, +y.
    Play({"0.", "00", "00"});
    // From [0, 0] the search adds [1, 0], then [0, 1]; [1, 0] then adds [1, 1], which [0, 1] must
    // not add again, and [0, 1] ends with [0, 2]. This order is also the one in which the stars
    // disappear.
    game->GetSelectedList(game->StarAt(0, 0));
    std::vector<std::pair<int, int>> order;
    for (auto& s : game->selectedList) order.push_back({s->index_i, s->index_j});
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}));
}

TEST_F(PopPlay, TwoClickHighlightsSwitchesGroupsAndPopsOnTheSecondTap) {
    // The argument says whether one tap is wanted, so false selects the two-tap mode.
    game->ClickModeClicked(false);
    Play({"1122", "1122"});
    game->OnTouchStar(0, 0);
    EXPECT_EQ(game->selectedList.size(), 4u);
    EXPECT_TRUE(game->At(1, 1)->highlighted);
    // The preview carries the group's size and the points it would give, 5 * 4 * 4 = 80, while the
    // score itself stays at 0 until the second tap.
    EXPECT_EQ(view.previews.back(), (std::pair<int, int>{4, 80}));
    EXPECT_EQ(data().curScore(), 0);
    game->OnTouchStar(3, 1);  // outside: the other group instead
    EXPECT_FALSE(game->At(0, 0)->highlighted);
    EXPECT_FALSE(game->At(0, 0)->selected);
    EXPECT_TRUE(game->At(2, 0)->highlighted);
    game->OnTouchStar(2, 1);  // inside: it pops
    Seconds(1);
    EXPECT_EQ(data().curScore(), 80);
    EXPECT_EQ(Rows(2), (std::vector<std::string>{"11", "11"}));
}

// The preference changes here without a call to ClickModeClicked, so the tap itself has to notice
// it. 1 means two taps and 0 means one. A selection made under the old mode must be released
// first, or its stars would stay highlighted while another group pops.
TEST_F(PopPlay, StoredClickModeIsReadAtTheTapAndDropsTheSelection) {
    Play({"1122", "1122"});
    ctx->prefs().SetInt("PopClickMode", 1);
    game->OnTouchStar(0, 0);
    EXPECT_EQ(game->clickMode, emClickMode::twoClick);
    EXPECT_TRUE(game->At(0, 0)->highlighted);
    ctx->prefs().SetInt("PopClickMode", 0);
    game->OnTouchStar(2, 0);  // one tap now: the old group goes back to normal, the tapped one pops
    EXPECT_EQ(game->clickMode, emClickMode::oneClick);
    EXPECT_FALSE(game->At(0, 0)->highlighted);
    EXPECT_FALSE(game->At(0, 0)->selected);
    Seconds(0.5);
    EXPECT_EQ(data().curScore(), 80);
}

TEST_F(PopPlay, LoneTapsPopNothingInBothModes) {
    for (emClickMode mode : {emClickMode::oneClick, emClickMode::twoClick}) {
        SCOPED_TRACE(static_cast<int>(mode));
        game->ClickModeClicked(mode == emClickMode::oneClick);
        // The 2 at [0, 1] has a 1 below, a 3 above and nothing beside it, so its group is itself
        // alone. The pair of 1s keeps the level from ending.
        Play({"3", "2", "11"});
        game->OnTouchStar(0, 1);
        if (mode == emClickMode::twoClick) {
            // The lone star stays selected, unhighlighted; the same star again empties it.
            EXPECT_EQ(game->selectedList.size(), 1u);
            EXPECT_FALSE(game->At(0, 1)->highlighted);
            game->OnTouchStar(0, 1);
        }
        Seconds(0.5);
        EXPECT_TRUE(game->selectedList.empty());
        EXPECT_FALSE(game->At(0, 1)->selected);
        EXPECT_EQ(data().curScore(), 0);
        EXPECT_EQ(game->StarCount(), 4);
        // Step 8 ran: the board was saved.
        EXPECT_EQ(data().LevelData(), "0|0|1||1|0|1||0|1|2||0|2|3");
    }
}

// Packing works in two directions: stars drop within their column, then empty columns close up to
// the left. In the last case column 0 holds 1s at heights 0 and 2, which end at 0 and 1, while the
// 2, 3 and 4 each drop to the bottom row of their own column.
TEST_F(PopPlay, CompactionPacksColumnsDownAndLeft) {
    struct Case {
        const char* name;
        std::vector<std::string> before, after;
    };
    const std::vector<Case> cases = {
        {"gapped column", {"4", ".", "3", ".", "2", ".", "1", "."}, {"4", "3", "2", "1"}},
        {"empty column 0", {".123401234", ".123401234"}, {"123401234", "123401234"}},
        {"two empty columns", {"1..234", "1..234"}, {"1234", "1234"}},
        {"gaps and columns", {"..3.", "1...", ".2.4", "1..."}, {"1", "1234"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.before);
        game->adjustMatrix();
        auto rows = Rows(static_cast<int>(c.after.size()));
        EXPECT_EQ(rows, c.after);
        // Moving a star in the matrix is not enough: its own indices and its target position, 63
        // units per cell, must follow, or later taps and the movement on screen would use the old
        // cell.
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                if (Star* s = game->At(x, y)) {
                    EXPECT_EQ(s->index_i, x);
                    EXPECT_EQ(s->index_j, y);
                    EXPECT_EQ(s->desPosition.x, 63.0f * x);
                    EXPECT_EQ(s->desPosition.y, 63.0f * y);
                }
    }
}

TEST_F(PopPlay, LevelEndPaysTheBonusAndWaitsAfterTheFirstTenLeftoversOnly) {
    struct Case {
        int left, bonus;
    };
    for (Case c : {Case{0, 2000}, Case{9, 380}, Case{12, 0}}) {
        SCOPED_TRACE(c.left);
        // The previous case ended in GameOver with its score still counted, so the run is reset
        // before the next board.
        game->Restart();
        // Level 5 needs 9500, and the best case here reaches 20 + 2000 = 2020, so each case ends
        // in the failed verdict.
        data().SetCurLevel(5);  // the bonus alone does not pass
        // A pair of 0s and `left` lone stars in a chequer of 1 and 2.
        std::vector<GameManager::StarRecord> board{{0, 0, 0}, {1, 0, 0}};
        // Leftovers fill columns of four from column 2, with colours alternating both upward and
        // sideways: k = 0 is a 1 at [2, 0], k = 1 a 2 above it and k = 4 a 2 beside it. No two
        // neighbours match, so popping the 0s leaves no group and ends the level.
        for (int k = 0; k < c.left; ++k) board.push_back({2 + k / 4, k % 4, (k + k / 4) % 2 + 1});
        game->SetBoard(board);
        game->gameState = emGameState::GamePlay;
        view = RecordingView{};
        Sounds();
        game->OnTouchStar(0, 0);
        Seconds(0.2);  // the pair is gone; the leftovers go now
        EXPECT_EQ(game->gameState, emGameState::GameEnd);
        EXPECT_EQ(data().curScore(), 20 + c.bonus);
        ASSERT_FALSE(view.bonusLabels.empty());
        EXPECT_EQ(view.bonusLabels.front(), c.bonus);
        EXPECT_EQ(view.rewardCoins, std::vector<std::string>{"0"});
        // Ten waits of 0.1 s, then the rest at once, then 1 s before the verdict.
        const int waited = std::min(c.left, 10);
        // For 12 leftovers this waits 1.05 s rather than 1.25 s, which fails if the stars after
        // the tenth are also spaced out. The extra 0.05 s stays clear of the verdict that follows
        // a second later.
        Seconds(0.1 * waited + 0.05);
        EXPECT_EQ(game->StarCount(), 0);
        EXPECT_EQ(game->gameState, emGameState::GameEnd);
        Seconds(1);
        EXPECT_EQ(game->gameState, emGameState::GameOver);
        EXPECT_EQ(GameState::Get().CurrentOverReasonType, OverReasonType::ContinueLevel);
        EXPECT_EQ(GameController::currentscore(), 20 + c.bonus);
    }
}

TEST_F(PopPlay, LeftoverRemovalTimesAndCountsDown) {
    // 12 lone stars: k-th removal shows GetReward(k - 1); the 11th and 12th go with the 10th.
    std::vector<GameManager::StarRecord> board{{0, 0, 0}, {1, 0, 0}};
    for (int k = 0; k < 12; ++k) board.push_back({2 + k / 4, k % 4, (k + k / 4) % 2 + 1});
    game->SetBoard(board);
    game->gameState = emGameState::GamePlay;
    game->OnTouchStar(0, 0);
    Frames(6);  // the pair goes; the first leftover at once
    EXPECT_EQ(game->StarCount(), 11);
    Frames(6);
    EXPECT_EQ(game->StarCount(), 10);
    // 0.8 s covers eight more removals at six frames each, making ten in all. The last two are
    // then still there and must both be gone one further wait later.
    Seconds(0.8);
    EXPECT_EQ(game->StarCount(), 2);
    Frames(6);
    EXPECT_EQ(game->StarCount(), 0);
    std::vector<int> tail(view.bonusLabels.end() - 3, view.bonusLabels.end());
    // The tenth removal shows 2000 - 20 * 81 = 380, and the two after it show 0 rather than a
    // negative bonus.
    EXPECT_EQ(tail, (std::vector<int>{380, 0, 0}));
}

// The pair brings 900 to 920, short of the target of 1000, so the level end first shows 0 coins
// and no banner. The bonus of 2000 for an empty board then lifts the score to 2920, and the
// verdict a second later has to use that total: it shows the banner, pays the coin and moves on to
// level 2.
TEST_F(PopPlay, BonusCanPassTheLevelAfterShowingNoCoins) {
    data().SetCurLevel(1);
    data().curScore(900);
    auto& profile = PlayerInfo::Instance();
    profile.Coin(profile.Coin() + 5);
    Play({"00"});
    game->OnTouchStar(0, 0);
    Seconds(0.2);
    EXPECT_EQ(view.rewardCoins, std::vector<std::string>{"0"});
    EXPECT_EQ(view.banners, 0);
    EXPECT_EQ(data().curScore(), 900 + 20 + 2000);
    Seconds(1.1);
    EXPECT_EQ(view.banners, 1);
    EXPECT_TRUE(game->bIsPass);
    EXPECT_EQ(profile.Coin(), 6);  // level 1 pays one coin
    Seconds(3);
    EXPECT_EQ(data().curLevel(), 2);
    EXPECT_EQ(data().curNeedScore(), 2500);
    EXPECT_FALSE(game->bIsPass);
    EXPECT_EQ(data().HighScore(), 2920);
    EXPECT_EQ(game->gameState, emGameState::GamePlay);
}

TEST_F(PopPlay, PassBannerShowsOnceInMidLevel) {
    // The first pair gives 990 + 20 = 1010, which crosses the target of 1000 while groups remain,
    // so play goes on.
    data().curScore(990);
    Play({"3344", "1122"});
    game->OnTouchStar(0, 0);
    Seconds(0.5);
    EXPECT_EQ(view.banners, 1);
    EXPECT_EQ(game->gameState, emGameState::GamePlay);
    // The 3s have dropped to the bottom row, so the same cell now pops another pair. The score is
    // still above the target, and the banner must not come up again.
    game->OnTouchStar(0, 0);
    Seconds(0.5);
    EXPECT_EQ(view.banners, 1);
    EXPECT_EQ(view.rewardCoins.size(), 0u);
}

// A board is written as column|row|colour records joined by a double bar, from the bottom row up
// and left to right, without its empty cells. An empty board gives an empty text.
TEST_F(PopPlay, BoardTextRoundTrips) {
    Play({"3.1"});
    EXPECT_EQ(game->BoardText(), "0|0|3||2|0|1");
    auto parsed = GameManager::ParseBoard("0|0|3||2|0|1");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (std::vector<GameManager::StarRecord>{{0, 0, 3}, {2, 0, 1}}));
    game->SetBoard(*parsed);
    EXPECT_EQ(game->BoardText(), "0|0|3||2|0|1");
    Play({});
    EXPECT_EQ(game->BoardText(), "");
}

// A single bad record refuses the whole text, so no half-read board is returned. The cases cover
// missing and extra fields, stray separators, non-digits and spaces, cells outside 0 to 9, a
// colour above 4 and one cell given twice. Each refusal must also fill in a reason.
TEST_F(PopPlay, MalformedBoardTextsAreRefusedWhole) {
    for (const char* text : {"0|0", "0|0|3|1", "0|0|3||", "0|0|3|||1|0|1", "a|0|3", "0|-1|3", "10|0|3",
                             "0|10|1", "0|0|5", "0|0|3||0|0|1", " 0|0|3", "0|0|3;1|0|2", "||"}) {
        std::string why;
        EXPECT_FALSE(GameManager::ParseBoard(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    EXPECT_TRUE(GameManager::ParseBoard("9|9|4"));
}

TEST_F(PopPlay, MalformedSavedBoardIsClearedAndANewOneDealt) {
    // Both records claim cell [0, 0], so parsing fails. The text is cleared when the intro has
    // run, and a full board of 100 stars is dealt in its place.
    data().LevelData("0|0|3||0|0|1");
    game->GameStart();
    Seconds(2.2);
    EXPECT_EQ(data().LevelData(), "");
    Seconds(0.3);
    EXPECT_EQ(game->StarCount(), 100);
    EXPECT_FALSE(game->Dealing());
}

// Colours are taken in the order of the board text, wrapping at the end. In the last case the
// order 0, 1, 2, 3, 4 becomes 2, 3, 4, 0, 1, so the top star ends as 1. With one or two stars, two
// places on leads back to the star itself and nothing changes.
TEST_F(PopPlay, ColourRotationTakesTheColourTwoPlacesOn) {
    struct Case {
        std::vector<std::string> before, after;
    };
    for (const Case& c : {Case{{"0123"}, {"2301"}}, Case{{"4"}, {"4"}}, Case{{"3", "1"}, {"3", "1"}},
                          Case{{"4", "0123"}, {"1", "2340"}}}) {
        Play(c.before);
        game->ChangeOrderStarsMatrix();
        EXPECT_EQ(game->currentItemModel, ItemModel::ChangeOrder);
        Frames(6);
        EXPECT_EQ(game->currentItemModel, ItemModel::None);
        EXPECT_EQ(Rows(static_cast<int>(c.after.size())), c.after);
        EXPECT_EQ(data().LevelData(), game->BoardText());
    }
}

// The score first falls to the target of the level before, or to 0 at level 1, and about two
// seconds later the revive score is added: level 5 goes to 7000 and then to 7000 + 950 = 7950. The
// saved board is dropped at once, otherwise the level would start again from the board that was
// lost.
TEST_F(PopPlay, ReviveGoesBackToThePreviousTargetThenAddsTheReviveScore) {
    struct Case {
        int level, first, then;
    };
    for (Case c : {Case{1, 0, 100}, Case{5, 7000, 7950}, Case{11, 22000, 22475}}) {
        SCOPED_TRACE(c.level);
        data().SetCurLevel(c.level);
        data().curScore(c.first + 345);
        data().LevelData("0|0|1");
        game->Revive();
        EXPECT_EQ(data().curScore(), c.first);
        EXPECT_EQ(data().LevelData(), "");
        EXPECT_EQ(data().curLevel(), c.level);
        Seconds(1.9);
        EXPECT_EQ(data().curScore(), c.first);
        Seconds(0.2);
        EXPECT_EQ(data().curScore(), c.then);
        Seconds(0.5);
        EXPECT_EQ(game->StarCount(), 100);  // a new deal of the same level
    }
}

TEST_F(PopPlay, RestartGoesBackToLevelOneWithoutDealing) {
    data().SetCurLevel(6);
    data().curScore(12000);
    GameController::IsHighScore(1);
    Play({"11"});
    game->Restart();
    EXPECT_EQ(data().curLevel(), 1);
    EXPECT_EQ(ctx->prefs().GetInt("Level", 0), 1);
    EXPECT_EQ(data().curScore(), 0);
    EXPECT_EQ(data().LevelData(), "");
    EXPECT_EQ(GameController::IsHighScore(), 0);
    EXPECT_EQ(game->StarCount(), 0);
    // Long enough for an intro and a deal, so a board started by mistake would show up here.
    Seconds(3);
    EXPECT_EQ(game->StarCount(), 0);
}

TEST_F(PopPlay, TutorialBoardAtEveryLevelStartUntilDone) {
    // Values up to 2 mean that the tutorial is unfinished, so its board replaces even a stored
    // one. Only 3 lets the stored board through.
    for (int p : {0, 2, 3}) {
        SCOPED_TRACE(p);
        PlayerInfo::Instance().PopPlayedBefore(p);
        data().LevelData("0|0|1");
        game->GameStart();
        Seconds(2.2);
        Frames(101);
        EXPECT_EQ(game->BoardText(), p <= 2 ? DataManager::BeforeLevelData : "0|0|1");
    }
}

// The deal, a restore and a rotation move stars over several frames: a tap in between would pop
// and save a half board or let later steps write into moved cells.
TEST_F(PopPlay, NoTapWhileTheBoardIsDealtRestoredOrRotated) {
    game->GameStart();
    Seconds(2.2);
    Frames(3);
    ASSERT_TRUE(game->Dealing());
    ASSERT_GT(game->StarCount(), 0);
    EXPECT_FALSE(game->TouchAccepted());
    game->OnTouchStar(0, 0);
    EXPECT_FALSE(game->isBeingDelete);
    Frames(10);
    EXPECT_EQ(game->StarCount(), 100);
    EXPECT_TRUE(game->TouchAccepted());

    // The three 1s would form a group if the tap were accepted part way through the restore. The
    // unchanged text and a score of 0 show that it was not.
    data().LevelData("0|0|1||1|0|1||2|0|1||3|0|2");
    game->GameStart();
    Seconds(2.2);
    Frames(1);
    ASSERT_TRUE(game->Dealing());
    game->OnTouchStar(0, 0);
    Frames(5);
    EXPECT_EQ(game->BoardText(), "0|0|1||1|0|1||2|0|1||3|0|2");
    EXPECT_EQ(data().curScore(), 0);

    game->ChangeOrderStarsMatrix();
    game->OnTouchStar(0, 0);
    EXPECT_FALSE(game->isBeingDelete);
    Frames(6);
    EXPECT_EQ(game->BoardText(), "0|0|1||1|0|2||2|0|1||3|0|1");
    EXPECT_TRUE(game->TouchAccepted());
}

// A pause during the intro or the deal saved what was on the board: nothing, or a part.
TEST_F(PopPlay, PauseDuringTheIntroKeepsTheStoredBoard) {
    data().LevelData("0|0|1||1|0|1");
    game->GameStart();
    // The intro lasts about 2.2 s, so the board is still empty here and saving it would overwrite
    // the two stored stars with an empty text.
    Seconds(1);
    game->ButtonPauseClicked();
    EXPECT_EQ(data().LevelData(), "0|0|1||1|0|1");
    EXPECT_TRUE(game->pasueGame);
}

// A pause in the middle of a pop stores the board without the group: it is scored already.
TEST_F(PopPlay, PauseDuringAPopStoresTheBoardWithoutTheGroup) {
    Play({"22", "1111"});
    game->OnTouchStar(0, 0);
    Frames(3);
    ASSERT_TRUE(game->isBeingDelete);
    game->ButtonPauseClicked();
    // The 2s are stored still at row 1: the group is left out, but the stars above it have not
    // dropped yet. The score already holds all 80 points, so storing the 1s as well would let them
    // be scored twice.
    EXPECT_EQ(data().LevelData(), "0|1|2||1|1|2");
    EXPECT_EQ(data().curScore(), 80);
}

// Leaving mid-sequence cancels the screen's routines; the next level start must not inherit the
// stuck flags or the item mode.
TEST_F(PopPlay, LevelStartClearsWhatALeftSequenceHeld) {
    Play({"0000", "1111"});
    game->OnTouchStar(0, 0);
    ASSERT_TRUE(game->isBeingDelete);
    game->currentItemModel = ItemModel::ChangeColor;
    game->OnTouchStar(0, 1);  // ignored while popping
    // Lowered by hand so that the next tap reaches the item branch while the cut-off pop is still
    // pending. It is raised again before GameStart, which then has every leftover to clear at
    // once: the flag, the touch lock, the item mode and the selection.
    game->isBeingDelete = false;
    game->OnTouchStar(0, 1);  // the picker opens: no touch until it closes
    EXPECT_FALSE(game->CanInTouch());
    game->isBeingDelete = true;
    game->GameStart();
    EXPECT_FALSE(game->isBeingDelete);
    EXPECT_TRUE(game->CanInTouch());
    EXPECT_EQ(game->currentItemModel, ItemModel::None);
    EXPECT_TRUE(game->selectedList.empty());
    Seconds(4);
    EXPECT_TRUE(game->TouchAccepted());
}

TEST_F(PopPlay, ColourChangeRecoloursTheTappedStarAndKeepsIt) {
    Play({"0101"});
    game->currentItemModel = ItemModel::ChangeColor;
    game->OnTouchStar(1, 0);
    ASSERT_EQ(view.pickers.size(), 1u);
    EXPECT_EQ(view.pickers[0], (std::pair<int, int>{1, 0}));
    EXPECT_FALSE(game->TouchAccepted());
    // Holds the chosen colour, not a star: 0 turns 0101 into 0001. The star to paint is the one
    // whose tap opened the picker.
    game->selectStarIndex = 0;
    game->ChangeStarColor();
    EXPECT_EQ(Rows(1), std::vector<std::string>{"0001"});
    EXPECT_EQ(game->currentItemModel, ItemModel::None);
    EXPECT_TRUE(game->TouchAccepted());
    EXPECT_EQ(data().LevelData(), "0|0|0||1|0|0||2|0|0||3|0|1");
    // The change makes three 0s in a row, yet nothing pops or scores until the player taps them.
    EXPECT_EQ(data().curScore(), 0);
}

TEST_F(PopPlay, FloatingScoreSetsAlternate) {
    Play({"0011", "2233"});
    game->OnTouchStar(2, 0);
    Seconds(0.3);
    // The 1s have dropped into the place of the 3s, while the 0s still rest on the 2s, so the
    // second pair is tapped at row 1.
    game->OnTouchStar(0, 1);
    Seconds(0.3);
    ASSERT_EQ(view.floats.size(), 2u);
    EXPECT_EQ(view.floats[0].x, 2);
    EXPECT_EQ(view.floats[0].score, 20);
    EXPECT_TRUE(view.floats[0].first);
    EXPECT_FALSE(view.floats[1].first);
}

}  // namespace tf::test

namespace tf::test {

// PopAt removes, packs, scores and saves within the call, so no frames pass here. The pair of 1s
// gives 20 and the 2 above it drops into column 1; the lone 3 returns 0 and leaves the score
// alone.
TEST_F(PopPlay, PopAtDoesATapsRuleWorkAtOnce) {
    Play({"3", "22", "211"});
    EXPECT_EQ(game->PopAt(1, 0), 20);
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"3", "2", "22"}));
    EXPECT_EQ(game->PopAt(0, 2), 0);
    EXPECT_EQ(data().curScore(), 20);
    EXPECT_EQ(data().LevelData(), game->BoardText());
}

}  // namespace tf::test
