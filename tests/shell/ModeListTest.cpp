/*
 * Covers the main screen's mode list: what its mode buttons open, which bottom buttons show, how
 * locks look and when the rating offer comes. A press on an installed game sets the mode and opens
 * an introduction, a selection or the game, depending on the played-before marks in PlayerInfo.
 * The tests set those marks, press, and read back the screens, sounds and saved-game state. The
 * configuration is set before the main scene starts, which is why the more-games test calls
 * StartMain in its own body.
 */
#include <algorithm>
#include <functional>

#include "core/GameController.h"
#include "engine/scene/Text.h"
#include "grid/GridModule.h"
#include "present/LocalizationManager.h"
#include "profile/PlayerInfo.h"
#include "shell/MainScreen.h"
#include "shell/ShellHooks.h"
#include "shell/ShellTestSupport.h"

namespace tf {
namespace {

using S = UIScreens;

class ModeList : public test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The square-grid game's own opening, on the stub screens.
        ctx->Get<GameModules>().Add(std::make_unique<GridModule>());
        StartMain();
        // Start-up sounds are thrown away, so a later Played or TakePlays begins with the press.
        Played();
    }
    PlayerInfo& Profile() { return PlayerInfo::Instance(); }
    // Asks whether the list is shown, not whether it is current: under a popup it can be shown
    // without being current.
    bool ModeListShown() { return Screen(S::MainScreenUI)->isShow; }
    // A saved game in memory with an undo step, to tell a reset (both gone) from a resume.
    void DirtySavedGame() {
        auto& saved = GameDataManager::Instance();
        saved.lastMoveData = "<resources/>";
        saved.currentMoveData = "<resources/>";
    }
    bool SavedGameWasReset() {
        auto& saved = GameDataManager::Instance();
        return saved.lastMoveData.empty() && saved.currentMoveData.empty();
    }
    bool PlayedMusic(const std::vector<std::string>& sounds, const std::string& path) {
        return std::find(sounds.begin(), sounds.end(), path) != sounds.end();
    }
};

struct ModeCase {
    const char* button;
    // Prepares the profile before the press. A filled callback also adds PlayedBefore to the test
    // name.
    std::function<void(PlayerInfo&)> before;
    GameMode mode;
    const char* music;
    float volume;
    // The current screen after the press, which may be a popup over the list; listStaysOpen tells
    // the two apart.
    S opens;
    bool listStaysOpen;
    bool resetsSavedGame;
    std::function<void(PlayerInfo&)> after;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.button;
}

class ModeListButtons : public ModeList, public ::testing::WithParamInterface<ModeCase> {};

// Two rows for a button show both paths. For classic, the first press opens the introduction,
// closes the list and resets the saved game, while a later press opens a selection over the list
// and leaves the save alone. Timer and bomb go straight to GamePlayUI once played. First starts of
// plus, bomb and color do not reset the save.
const ModeCase kModes[] = {
    {"classic",
     {},
     GameMode::classic,
     "audio/bg1",
     0.5f,
     S::ClassicHelpIntroPopup,
     false,
     true,
     [](PlayerInfo&) { EXPECT_FALSE(UIManager::Find()->CoinObj()->ActiveSelf()); }},
    {"classic",
     [](PlayerInfo& p) { p.ClassicPlayedBefore(1); },
     GameMode::classic,
     "audio/bg1",
     0.5f,
     S::SelectBrixelModelPopup,
     true,
     false,
     {}},
    {"timer",
     {},
     GameMode::timer,
     "audio/bg1",
     0.5f,
     S::timerModeIntroPopup,
     false,
     true,
     [](PlayerInfo& p) { EXPECT_EQ(p.TimerPlayedBefore(), 1); }},
    {"timer",
     [](PlayerInfo& p) { p.TimerPlayedBefore(1); },
     GameMode::timer,
     "audio/bg1",
     0.5f,
     S::GamePlayUI,
     false,
     true,
     {}},
    {"plus",
     {},
     GameMode::plus,
     "audio/bg1",
     0.5f,
     S::PlusModeIntroScreen,
     false,
     false,
     [](PlayerInfo& p) { EXPECT_EQ(p.PlusPlayedBefore(), 1); }},
    {"bomb",
     {},
     GameMode::bomb,
     "audio/bg1",
     0.5f,
     S::BombModeIntroPopup,
     false,
     false,
     [](PlayerInfo& p) { EXPECT_EQ(p.BombPlayedBefore(), 1); }},
    {"bomb",
     [](PlayerInfo& p) { p.BombPlayedBefore(1); },
     GameMode::bomb,
     "audio/bg1",
     0.5f,
     S::GamePlayUI,
     false,
     true,
     {}},
    {"color",
     {},
     GameMode::color,
     "audio/bg1",
     0.5f,
     S::ColorModeIntroPopup,
     false,
     false,
     [](PlayerInfo& p) {
         EXPECT_EQ(p.ColorPlayedBefore(), 1);
         // Color marks classic as played as well, so classic later skips its own introduction.
         EXPECT_EQ(p.ClassicPlayedBefore(), 1);
     }},
};

// The stored games are empty, so a resume check also leaves a fresh game: "resets" covers both.
TEST_P(ModeListButtons, FollowTheModeTable) {
    const ModeCase& c = GetParam();
    if (c.before) c.before(Profile());
    // Comes after the profile change and right before the press, so whatever clears the save is
    // the press.
    DirtySavedGame();
    Press(S::MainScreenUI, std::string("Modes/") + c.button);
    EXPECT_EQ(GameController::GamePlayMode(), c.mode);
    EXPECT_EQ(Current(), c.opens) << ScreenName(Current());
    EXPECT_EQ(ModeListShown(), c.listStaysOpen);
    EXPECT_EQ(SavedGameWasReset(), c.resetsSavedGame);
    auto plays = ctx->audio().TakePlays();
    ASSERT_GE(plays.size(), 2u);
    EXPECT_EQ(plays[0].path, "audio/button3") << "the click comes first";
    EXPECT_TRUE(plays[1].music);
    EXPECT_EQ(plays[1].path, c.music);
    EXPECT_FLOAT_EQ(plays[1].volume, c.volume);
    EXPECT_TRUE(plays[1].loop);
    if (c.after) c.after(Profile());
}

// A button can have one row with a before callback and one without; a further one would repeat a
// test name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(Rows, ModeListButtons, ::testing::ValuesIn(kModes), [](const auto& info) {
    return std::string(info.param.button) + (info.param.before ? "PlayedBefore" : "");
});

TEST_F(ModeList, SecondTimerPressResumesTheStoredGame) {
    Press(S::MainScreenUI, "Modes/timer");
    ASSERT_EQ(Current(), S::timerModeIntroPopup);
    auto& saved = GameDataManager::Instance();
    // The first press has marked timer as played. Storing a document under the mode's key gives
    // the second press something to resume, instead of the empty store that leads to a fresh game.
    ctx->prefs().SetString(GameDataManager::GameDataKey(GameMode::timer), saved.SerializeDocument());
    ui->PushScreen(S::MainScreenUI);
    Press(S::MainScreenUI, "Modes/timer");
    EXPECT_EQ(Current(), S::GamePlayUI);
    EXPECT_TRUE(saved.PlayFromLastStatus);
}

TEST_F(ModeList, ColorFirstMarksClassicSoClassicOpensTheSelection) {
    Press(S::MainScreenUI, "Modes/color");
    ASSERT_EQ(Current(), S::ColorModeIntroPopup);
    ui->PushScreen(S::MainScreenUI);
    Press(S::MainScreenUI, "Modes/classic");
    EXPECT_EQ(Current(), S::SelectBrixelModelPopup);
}

TEST_F(ModeList, FirstStartWithoutItsIntroductionStaysOnTheList) {
    // With the introduction unable to open, the press must not use up the first start: the played
    // mark stays 0 and the save is not reset, so the next press can still introduce the mode.
    Unavailable(S::timerModeIntroPopup);
    DirtySavedGame();
    Press(S::MainScreenUI, "Modes/timer");
    EXPECT_EQ(Current(), S::MainScreenUI);
    EXPECT_TRUE(ModeListShown());
    EXPECT_EQ(Profile().TimerPlayedBefore(), 0) << "the first start is still to come";
    EXPECT_FALSE(SavedGameWasReset());
}

TEST_F(ModeList, AModeWhoseGameIsNotInstalledSaysItIsComingSoon) {
    for (const char* button : {"hexa", "slide", "pop", "tetris", "jigsaw"}) {
        // Bomb is none of the buttons in the loop, so a mode changed by the press would show.
        GameController::GamePlayMode(GameMode::bomb);
        Press(S::MainScreenUI, std::string("Modes/") + button);
        EXPECT_EQ(Current(), S::MessagePopup) << button;
        std::string text = Screen(S::MessagePopup)->node().Find("Panel/Message")->GetComponent<Text>()->text;
        EXPECT_NE(text.find("coming soon"), std::string::npos) << text;
        EXPECT_NE(text.find(LocalizationManager::Instance().GetTextByKey(std::string("ui.main.") + button)),
                  std::string::npos)
            << text;
        EXPECT_EQ(GameController::GamePlayMode(), GameMode::bomb) << "the mode stays " << button;
        Press(S::MessagePopup, "Panel/Ok");
        Frames(20);
        EXPECT_EQ(Current(), S::MainScreenUI);
    }
}

TEST_F(ModeList, AnInstalledGameIsOpenedWithItsModeSet) {
    auto& pop = InstallGame({GameMode::pop}, S::GamePopUI);
    // Switched on by hand, so that finding it off below proves the press cleared it.
    Screen<MainScreen>(S::MainScreenUI)->newPopRedDot->SetActive(true);
    Press(S::MainScreenUI, "Modes/pop");
    EXPECT_EQ(pop.opens, std::vector<GameMode>{GameMode::pop});
    EXPECT_EQ(GameController::GamePlayMode(), GameMode::pop);
    EXPECT_FALSE(Screen<MainScreen>(S::MainScreenUI)->newPopRedDot->ActiveSelf()) << "its new-dot goes";
    // An exact match: unlike the grid modes in the table, this game opens with the click alone and
    // no music.
    EXPECT_EQ(Played(), std::vector<std::string>{"audio/button3"});
}

TEST_F(ModeList, OpeningShowsTheCoinsAndTheAchievementDot) {
    bool waiting = true;
    // Captured by reference, so changing waiting below changes the answer at the next opening
    // without a new hook.
    ShellHooks::Get().achievementRewardWaiting = [&] { return waiting; };
    ui->SetCoinObj(false);
    ui->PushScreen(S::MainScreenUI);
    auto* list = Screen<MainScreen>(S::MainScreenUI);
    EXPECT_TRUE(ui->CoinObj()->ActiveSelf());
    EXPECT_TRUE(list->achievementsRedDot->ActiveSelf());
    EXPECT_FALSE(list->newPopRedDot->ActiveSelf());
    waiting = false;
    ui->PushScreen(S::MainScreenUI);
    EXPECT_FALSE(list->achievementsRedDot->ActiveSelf());
}

TEST_F(ModeList, AGameUnderTheListIsPausedWhenTheListShows) {
    auto& hex = InstallGame({GameMode::hexa}, S::GamePlayHexUI);
    GameController::GamePlayMode(GameMode::hexa);
    ui->PushScreen(S::GamePlayHexUI);
    ui->PushScreen(S::MainScreenUI);
    // One entry, true: showing the list pauses the game of the current mode exactly once.
    EXPECT_EQ(hex.pauses, std::vector<bool>{true});
}

TEST_F(ModeList, LockDisplayIsBuiltButNothingRunsIt) {
    auto* list = Screen<MainScreen>(S::MainScreenUI);
    for (const char* mode : {"plus", "timer", "bomb", "pop", "color"}) {
        EXPECT_TRUE(ButtonAt(S::MainScreenUI, std::string("Modes/") + mode)->interactable) << mode;
        EXPECT_FALSE(list->node().Find(std::string("Modes/") + mode + "/Lock")->ActiveSelf()) << mode;
    }
    Profile().UserExp(40000);  // level 5: plus only
    // The locks appear only after this direct call; the loop above found the same modes unlocked
    // although the profile was still new.
    list->CheckGameModelUnlcok();
    EXPECT_TRUE(ButtonAt(S::MainScreenUI, "Modes/plus")->interactable);
    EXPECT_FALSE(list->node().Find("Modes/plus/Lock")->ActiveSelf());
    EXPECT_FALSE(ButtonAt(S::MainScreenUI, "Modes/timer")->interactable);
    EXPECT_TRUE(list->node().Find("Modes/timer/Lock")->ActiveSelf());
    EXPECT_EQ(list->node().Find("Modes/timer/Lock/LockText")->GetComponent<Text>()->text,
              "Unlocks at\nLevel 10");
}

struct MoreGamesCase {
    int playTimes;
    bool configured;
    bool shown;
};

class ModeListMoreGames : public test::ShellTest, public ::testing::WithParamInterface<MoreGamesCase> {};

TEST_P(ModeListMoreGames, ShowsAfterThreeFinishedGamesWhenConfigured) {
    if (!GetParam().configured) config = R"({"rate":true,"leadboard":true,"share":true,"moregames":false})";
    ctx->prefs().SetInt("PlayTimes", GetParam().playTimes);
    StartMain();
    EXPECT_EQ(Screen(S::MainScreenUI)->node().Find("BottomBar/MoreGames")->ActiveSelf(), GetParam().shown);
}

// The counts 2 and 3 mark the limit; 9 with the setting off shows that the configuration wins over
// the count.
INSTANTIATE_TEST_SUITE_P(PlayTimes, ModeListMoreGames,
                         ::testing::Values(MoreGamesCase{0, true, false}, MoreGamesCase{2, true, false},
                                           MoreGamesCase{3, true, true}, MoreGamesCase{9, false, false}));

TEST_F(ModeList, ButtonsTheConfigurationTurnsOffAreHiddenAndTheRestCentred) {
    auto* bar = Screen(S::MainScreenUI)->node().Find("BottomBar");
    std::vector<float> xs;
    for (auto& child : bar->Children())
        if (child->ActiveSelf()) xs.push_back(child->anchoredPosition.x);
    ASSERT_EQ(xs.size(), 4u);  // more games waits for three finished games
    EXPECT_FLOAT_EQ(xs.front(), -xs.back());
    // The bound works out at 360 - 24 - 44 = 292, so a button at x = 292 or -292 still passes and
    // one at 293 fails.
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_LE(std::abs(xs[i]) + 44, 360 - 24) << "inside the outer 24 units";
}

struct RateCase {
    const char* name;
    bool showRate;
    int classic, pop, playTimes, reviewed, rated;
    bool shownToday;
    bool offered;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class ModeListRateOffer : public test::ShellTest, public ::testing::WithParamInterface<RateCase> {};

// An offer needs a regular player, with either both classic and pop played or at least 10 games,
// and nothing that rules it out. The last four rows use 1, 1 and 20, which would pass on their
// own, so the one remaining setting decides the result.
const RateCase kRate[] = {
    {"RegularByModes", true, 1, 1, 0, 0, 0, false, true},
    {"RegularByGames", true, 0, 0, 10, 0, 0, false, true},
    {"NineGamesIsNotRegular", true, 0, 0, 9, 0, 0, false, false},
    {"ClassicAloneIsNotRegular", true, 1, 0, 0, 0, 0, false, false},
    {"ConfigurationOff", false, 1, 1, 20, 0, 0, false, false},
    {"AlreadyReviewed", true, 1, 1, 20, 1, 0, false, false},
    {"AlreadyRated", true, 1, 1, 20, 0, 1, false, false},
    {"ShownToday", true, 1, 1, 20, 0, 0, true, false},
};

TEST_P(ModeListRateOffer, Decision) {
    const RateCase& c = GetParam();
    if (!c.showRate) config = R"({"rate":false})";
    auto& p = PlayerInfo::Instance();
    p.ClassicPlayedBefore(c.classic);
    p.PopPlayedBefore(c.pop);
    p.PlayTimes(c.playTimes);
    p.Ratetimes(c.rated);
    ctx->prefs().SetInt("HasReviewedApp", c.reviewed);
    if (c.shownToday) p.HasShownRatePopupToday(true);
    EXPECT_EQ(MainScreen::ShouldOfferRate(), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModeListRateOffer, ::testing::ValuesIn(kRate),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModeList, RateOfferComesJustAfterOpeningAndOncePerDay) {
    auto& p = PlayerInfo::Instance();
    // No mode is marked as played, so it is the 12 games, above the limit of 10, that make the
    // player regular.
    p.PlayTimes(12);
    ui->PushScreen(S::MainScreenUI);
    Frames(6);  // 0.1 s
    EXPECT_EQ(Current(), S::MainScreenUI);
    // No offer is up after the first 6 frames and one is after these 6, so it comes between 0.1 s
    // and 0.2 s after opening.
    Frames(6);
    EXPECT_EQ(Current(), S::RatePopup);
    EXPECT_TRUE(p.HasShownRatePopupToday());
    ui->PushScreen(S::MainScreenUI);
    Frames(20);
    EXPECT_EQ(Current(), S::MainScreenUI);
}

// A first start's introduction closes the list before the offer is due: no offer stands alone
// (its close would leave no screen), and the day's chance is kept for the next opening.
TEST_F(ModeList, RateOfferSkipsAListClosedBeforeItIsDue) {
    auto& p = PlayerInfo::Instance();
    p.PlayTimes(12);
    ui->PushScreen(S::MainScreenUI);
    Frames(3);
    // Closed after 3 frames, half of the 6 after which the test above still sees no offer, so it
    // is not yet due.
    ui->Get(S::MainScreenUI)->CloseAndNoOpenPreWind(true);
    Frames(20);
    EXPECT_FALSE(IsOpen(S::RatePopup));
    EXPECT_FALSE(p.HasShownRatePopupToday());
    ui->PushScreen(S::MainScreenUI);
    Frames(20);
    EXPECT_EQ(Current(), S::RatePopup);
}

}  // namespace
}  // namespace tf
