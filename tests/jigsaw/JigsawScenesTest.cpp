/*
 * Runs the jigsaw scenes end to end: the level list, the game and the shop dialog. The fixture
 * places a directory with one broken level file before the game's data, so that level fails to
 * load while the others still come from the install. Tests set preferences first, load a scene,
 * run a few frames and then look up its components, as the scene reads its state while it starts.
 * Checks cover both what is on screen and what was written to the preferences.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/Text.h"
#include "jigsaw/DialogHost.h"
#include "jigsaw/GameState.h"
#include "jigsaw/JigsawGame.h"
#include "jigsaw/JigsawModule.h"
#include "jigsaw/SelectLevel.h"
#include "jigsaw/ShopDialog.h"
#include "profile/PlayerInfo.h"
#include "shell/ShellSetup.h"
#include "support/LogCapture.h"
#include "support/TestContext.h"
#include "ui/Toast.h"

namespace tf::jigsaw {
namespace {

// The jigsaw scenes over the game's data, with a damaged install's level 2 of world 1 in front.
class JigsawScenes : public test::ContextTest {
  protected:
    void SetUp() override {
        damaged = std::filesystem::temp_directory_path() / ("tenfold-jigsaw-" + std::to_string(::getpid()));
        std::filesystem::create_directories(damaged / "Levels/World_1");
        // The second board cell has a letter for its row, so the file is found and is valid JSON
        // but fails in the level parser.
        std::ofstream(damaged / "Levels/World_1/Level_2.json")
            << R"({"positions":"0,0|1,x","pieces":"0,0-0,0"})";
        auto roots = Resources::DefaultRoots("/proc/self/exe");
        roots.insert(roots.begin(), damaged.string());
        ctx->resources.SetRoots(roots);
        EnsureLocalization(*ctx);
        RegisterJigsaw(*ctx);
    }
    void TearDown() override { std::filesystem::remove_all(damaged); }
    std::filesystem::path damaged;
};

TEST_F(JigsawScenes, AnUnreadableLevelStaysOnTheListWithAToastAndWritesNothing) {
    // Unlocks levels 1 to 3: the broken level 2 and the readable level 3 may be opened, while 4 is
    // locked.
    ctx->prefs().SetInt("unlocked_level_world_1", 3);
    ASSERT_TRUE(ctx->scenes.Load("SelectLevel"));
    Frames(2);
    auto* list = Root()->GetComponentInChildren<SelectLevel>();
    ASSERT_NE(list, nullptr);
    test::CapturedLog log;
    list->Open(2);
    Frames(5);
    EXPECT_TRUE(log.Contains("jigsaw: level 1-2 unreadable: bad board cell '1,x'"));
    EXPECT_EQ(ctx->scenes.ActiveName(), "SelectLevel");
    ASSERT_NE(Toast::Find(), nullptr);
    EXPECT_EQ(Toast::Find()->Showing(), "This level could not be loaded");
    // A started level would have counted its first move, so the absent key shows that the failure
    // came before anything was stored.
    EXPECT_FALSE(ctx->prefs().HasKey("num_move_1_2"));
    EXPECT_FALSE(ctx->prefs().HasKey("level_data_1_2"));
    // A locked level starts nothing either; a readable one opens the game.
    list->Open(4);
    Frames(3);
    EXPECT_EQ(ctx->scenes.ActiveName(), "SelectLevel");
    list->Open(3);
    Frames(3);
    EXPECT_EQ(ctx->scenes.ActiveName(), "JigsawGame");
    EXPECT_EQ(ctx->prefs().GetInt("num_move_1_3"), 1);
}

TEST_F(JigsawScenes, ALevelListOpensOnThePageOfItsUnlockedLevel) {
    struct Case {
        int unlocked, page;
    };
    // A page holds 20 levels and page 2 is the last: 20 is still on page 0 and 21 opens page 1.
    // Completing level 60 stores 61, which would fall on page 3 but is held at 2.
    for (Case c : {Case{1, 0}, Case{20, 0}, Case{21, 1}, Case{60, 2}, Case{61, 2}}) {
        ctx->prefs().SetInt("unlocked_level_world_2", c.unlocked);
        GameState::Get().chosenWorld = 2;
        ASSERT_TRUE(ctx->scenes.Load("SelectLevel"));
        Frames(2);
        auto* list = Root()->GetComponentInChildren<SelectLevel>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Page(), c.page) << c.unlocked;
        // Pages count from 0 and levels from 1, so page 2 starts at 2 * 20 + 1 = 41.
        int first = c.page * 20 + 1;
        Node* button = Root()->FindDeep("Level_" + std::to_string(first));
        ASSERT_NE(button, nullptr);
        Node* number = button->Find("Number");
        ASSERT_NE(number, nullptr);
        // In these cases the page's first level is 1, 1, 21, 41 and 41, each of them unlocked, so
        // its number must be visible.
        EXPECT_EQ(number->ActiveSelf(), first <= c.unlocked) << c.unlocked;
    }
}

TEST_F(JigsawScenes, TheShopFollowsTheCoinsUntilItCloses) {
    // With no hints left, asking for one opens the shop instead of showing a ghost.
    ctx->prefs().SetInt("hint", 0);
    ASSERT_TRUE(ctx->scenes.Load("JigsawGame"));
    Frames(2);
    auto* game = JigsawGame::Active();
    ASSERT_NE(game, nullptr);
    auto& coins = PlayerInfo::Instance().CoinEvent;
    // Taken after the scene has loaded, so listeners that belong to the scene are part of the
    // baseline.
    size_t before = coins.Count();
    game->Hint();
    Frames(2);
    auto* host = Root()->GetComponentInChildren<DialogHost>();
    ASSERT_NE(host, nullptr);
    auto* shop = dynamic_cast<ShopDialog*>(host->Current());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(coins.Count(), before + 1);
    // Coin with an argument stores a new total. No frame runs before the label is read, so the
    // text has to change within the coin event itself.
    PlayerInfo::Instance().Coin(PlayerInfo::Instance().Coin() + 25);
    Node* label = shop->node().Find("Panel/Balance/TotalCoin");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text, std::to_string(PlayerInfo::Instance().Coin()));
    // Another dialog replaces it: its close runs and it lets go of the event.
    host->Show("Complete");
    // Checked without running a frame: replacing the dialog must drop its listener at once, or
    // later coin changes would reach a closed shop.
    EXPECT_EQ(coins.Count(), before);
    EXPECT_EQ(dynamic_cast<ShopDialog*>(host->Current()), nullptr);
    // Leaving the scene with the shop on show lets go of it as well.
    host->Show("ShopDialog");
    EXPECT_EQ(coins.Count(), before + 1);
    ASSERT_TRUE(ctx->scenes.Load("SelectWorld"));
    Frames(2);
    EXPECT_EQ(coins.Count(), before);
}

}  // namespace
}  // namespace tf::jigsaw
