// Light/dark mode on the square and hex games after a restart: a stored dark mode makes the game
// screen, its board's empty cells, its pause and its results dark from the first frame (and raises
// no event); a toggle then turns them light, filled cells keeping their own colours.
#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "core/GameState.h"
#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "grid/BlockManager.h"
#include "grid/GamePlay.h"
#include "hex/GameHexPlay.h"
#include "present/ThemeManager.h"
#include "support/InstalledGame.h"

namespace tf {
namespace {

// Expected colours are written out here, not read from ThemeManager, so a changed palette fails
// these tests until the pairs are changed too.
const Color kDarkScreen = Color::Hex("#161A23"), kLightScreen = Color::Hex("#EEF1F6");
const Color kDarkCell = Color::Hex("#2C3344"), kLightCell = Color::Hex("#D9DEE8");
const Color kDarkPanel = Color::Hex("#222836"), kLightPanel = Color::Hex("#FFFFFF");
const Color kDarkText = Color::Hex("#EEF1F6"), kLightText = Color::Hex("#2B2F3A");

// One game mode under test: the screen that plays it, the node paths looked up below that screen's
// node, and two (row, column) cells of its board.
struct ModeRow {
    const char* name;
    GameMode mode;
    UIScreens screen;
    const char* board;
    const char* score;
    const char* boardPanel;
    // The cells the test fills, and one it leaves empty.
    std::pair<int, int> filled, empty;
};

// gtest calls this to show a failing row; without it the struct would be printed as raw bytes. It
// is found through the argument's namespace, so it has to stay beside ModeRow.
void PrintTo(const ModeRow& row, std::ostream* os) {
    *os << row.name;
}

// In a new row the filled and empty cells must differ: ExpectLook wants white in the first and the
// mode's cell colour in the second.
const ModeRow kRows[] = {
    {"classic",
     GameMode::classic,
     UIScreens::GamePlayUI,
     GamePlay::kBoard,
     GamePlay::kScoreText,
     "GamePlay-Content/Play-Area/BoardBg",
     {9, 0},
     {0, 0}},
    {"hexa",
     GameMode::hexa,
     UIScreens::GamePlayHexUI,
     GameHexPlay::kBoard,
     GameHexPlay::kScoreText,
     "GamePlay-Content/Play-Area/BoardBg",
     {4, 0},
     {4, 4}},
};

// Start has to run before the other helpers, since they go through game, which is null until the
// screen is up. The square and hex screens are different classes, so Board and ScreenBlockColor
// try the hex one first and otherwise cast to GamePlay.
class DarkModeGames : public test::InstalledGameTest, public ::testing::WithParamInterface<ModeRow> {
  protected:
    // A fresh start over the stored preferences, as after quitting the game.
    void Start(int storedMode) {
        Restart();
        // Stored 0 means dark and 1 means light, the reverse of the bool that ToggleThemeStatus
        // takes. It is written before the install so that the game starts up with it.
        ctx->prefs().SetInt(ThemeManager::kKey, storedMode);
        ctx->prefs().SetInt("Classic_playedBefore", 1);
        // Subscribed ahead of the install, so that an event raised while the game loads would be
        // counted as well.
        ThemeManager::Instance().OnThemeChangedEvent.Subscribe([this](bool) { ++events; });
        InstallAndLoad(30);
        GameState::Get().gamePlayMode = GetParam().mode;
        GameDataManager::Instance().ResetGameData();
        ui->PushScreen(GetParam().screen);
        Frames(40);
        game = ui->Get(GetParam().screen);
        ASSERT_NE(game, nullptr);
    }
    Node* At(const std::string& path) { return game->node().Find(path); }
    // A missing node or image gives a default Color instead of a null access, so the remaining
    // checks of ExpectLook still run.
    Color ImageColor(Node* n) {
        return n && n->GetComponent<Image>() ? n->GetComponent<Image>()->color : Color();
    }
    Node* Cell(std::pair<int, int> rc) {
        return At(std::string(GetParam().board) + "/" + BlockManager::CellName(rc.first, rc.second));
    }
    BlockManager& Board() {
        if (auto* hex = dynamic_cast<GameHexPlay*>(game)) return hex->Board();
        return dynamic_cast<GamePlay*>(game)->Board();
    }
    Color ScreenBlockColor() {
        if (auto* hex = dynamic_cast<GameHexPlay*>(game)) return hex->blockColor;
        return dynamic_cast<GamePlay*>(game)->blockColor;
    }
    // Needs the row's filled cell to be filled already. No frame runs between a toggle and this
    // check, so the recolouring must be finished when ToggleThemeStatus returns.
    void ExpectLook(bool dark) {
        SCOPED_TRACE(dark ? "dark" : "light");
        EXPECT_EQ(ImageColor(&game->node()), dark ? kDarkScreen : kLightScreen);
        EXPECT_EQ(ctx->canvas.background, dark ? kDarkScreen : kLightScreen);
        EXPECT_EQ(ImageColor(At(GetParam().boardPanel)), dark ? kDarkPanel : kLightPanel);
        EXPECT_EQ(ImageColor(Cell(GetParam().empty)), dark ? kDarkCell : kLightCell);
        // The screen holds an empty-cell colour of its own besides the images on the board, and
        // both have to follow the mode.
        EXPECT_EQ(ScreenBlockColor(), dark ? kDarkCell : kLightCell);
        // White in both modes: a toggle that painted the whole board with the empty-cell colour
        // would fail here.
        EXPECT_EQ(ImageColor(Cell(GetParam().filled)), Color(1, 1, 1, 1)) << "a filled cell keeps its colour";
        Node* score = At(GetParam().score);
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->GetComponent<Text>()->color, dark ? kDarkText : kLightText);
    }
    // The pause over the game and the results screen follow the mode too.
    void ExpectPauseAndResults(bool dark) {
        // Leaves the pause and then the results screen on top of the game, so call it after the
        // last ExpectLook.
        ui->PushPopup(UIScreens::PauseNewPopup);
        Frames(20);
        EXPECT_EQ(ImageColor(ui->Get(UIScreens::PauseNewPopup)->node().Find("Panel")),
                  dark ? kDarkPanel : kLightPanel);
        ui->PushScreen(UIScreens::GameOverNewUI);
        Frames(20);
        EXPECT_EQ(ImageColor(&ui->Get(UIScreens::GameOverNewUI)->node()), dark ? kDarkScreen : kLightScreen);
    }

    BaseUI* game = nullptr;
    int events = 0;
};

TEST_P(DarkModeGames, AStoredDarkModeShowsFromTheStartAndAToggleTurnsItLight) {
    Start(0);
    EXPECT_TRUE(ThemeManager::Instance().isDarkTheme);
    EXPECT_EQ(events, 0) << "a stored dark mode is not announced";
    // Filled while the mode is dark, so the same cell goes through both toggles and must come out
    // of each unchanged.
    Board().FillCell(*Board().GetBlockData(GetParam().filled.first, GetParam().filled.second),
                     BlockColorName::RED);
    ExpectLook(true);
    // The argument is the wanted mode, not a flip: false asks for light, true for dark.
    ThemeManager::Instance().ToggleThemeStatus(false);
    EXPECT_EQ(events, 1);
    ExpectLook(false);
    ThemeManager::Instance().ToggleThemeStatus(true);
    ExpectLook(true);
    ExpectPauseAndResults(true);
}

TEST_P(DarkModeGames, AStoredLightModeStaysLight) {
    Start(1);
    EXPECT_FALSE(ThemeManager::Instance().isDarkTheme);
    Board().FillCell(*Board().GetBlockData(GetParam().filled.first, GetParam().filled.second),
                     BlockColorName::RED);
    ExpectLook(false);
    ExpectPauseAndResults(false);
}

// The row's name ends the test's name, as in Modes/DarkModeGames.AStoredLightModeStaysLight/hexa,
// so names must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, DarkModeGames, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
