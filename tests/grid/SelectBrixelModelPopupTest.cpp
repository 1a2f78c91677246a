/*
 * Tests the popup that picks a game mode by clicking its real buttons. One table of four modes
 * drives two tests: a mode marked as played resumes its stored game, and an unmarked one opens its
 * introduction. Both loop over the table within a single context, so each pass first puts back the
 * mode, the preference and the game data that the previous press may have changed. A last test
 * checks the best scores printed on the cards.
 */
#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/Widgets.h"
#include "grid/GamePlayTestSupport.h"
#include "grid/SelectBrixelModelPopup.h"
#include "profile/PlayerInfo.h"

namespace tf::test {
namespace {

class SelectModePopup : public GridScreenTest {
  protected:
    void OpenPopup() {
        ui->PushPopup(UIScreens::SelectBrixelModelPopup);
        Frames(1);
    }
    // A failed ASSERT leaves only this helper, so the calling test carries on; the mode in the
    // message tells which button was not found.
    void Press(const std::string& mode) {
        auto* popup = ui->Get(UIScreens::SelectBrixelModelPopup);
        Node* n = popup->node().Find("Panel/Modes/" + mode);
        ASSERT_NE(n, nullptr) << mode;
        n->GetComponent<Button>()->SimulateClick();
        Frames(1);
    }
    // A stored game of `mode`: one green cell at (3, 3) and a score of 70.
    void StoreGame(GameMode mode) {
        // Builds the game in a document of its own and writes it to the preferences under the
        // mode's key. The live GameDataManager document is not touched, so the cell and score can
        // reach the screen only if the press loads them.
        pugi::xml_document doc;
        GameDataManager::MakeFreshDocument(doc);
        doc.document_element().child("currentScore").attribute("score") = "70";
        auto block = doc.document_element().append_child("block");
        block.append_attribute("row") = "3";
        block.append_attribute("col") = "3";
        block.append_child("color").append_attribute("color") = "GREEN";
        ctx->prefs().SetString(GameDataManager::GameDataKey(mode), GameDataManager::Serialize(doc));
    }
    UIScreens Current() { return ui->CurrentScreen() ? ui->CurrentScreen()->ID : UIScreens::NONEUI; }
    // The cast is unchecked and holds only while the test context runs on the null audio backend.
    std::string Music() { return static_cast<NullAudioBackend&>(ctx->audio()).MusicPath(); }
};

// What pressing one button should lead to. The button text is both the node name under Panel/Modes
// and the value expected in the mode preference afterwards.
struct ModeButton {
    const char* button;
    GameMode mode;
    // The int parameter selects the overload that sets the flag; the one without arguments reads
    // it.
    void (PlayerInfo::*playedBefore)(int);
    UIScreens intro;
};

const ModeButton kButtons[] = {
    {"classic", GameMode::classic, &PlayerInfo::ClassicPlayedBefore, UIScreens::ClassicHelpIntroPopup},
    {"timer", GameMode::timer, &PlayerInfo::TimerPlayedBefore, UIScreens::timerModeIntroPopup},
    {"plus", GameMode::plus, &PlayerInfo::PlusPlayedBefore, UIScreens::PlusModeIntroScreen},
    {"bomb", GameMode::bomb, &PlayerInfo::BombPlayedBefore, UIScreens::BombModeIntroPopup},
};

TEST_F(SelectModePopup, AModePlayedBeforeResumesItsStoredGame) {
    for (const ModeButton& b : kButtons) {
        SCOPED_TRACE(b.button);
        (PlayerInfo::Instance().*b.playedBefore)(1);
        StoreGame(b.mode);
        // No row of the table uses color, so finding the row's mode afterwards proves that the
        // press set it.
        GameState::Get().gamePlayMode = GameMode::color;
        ctx->prefs().SetString(GameDataManager::kBrixelModeKey, "");
        OpenPopup();
        // Drops the sounds recorded so far, so that the click found below belongs to this press.
        Sounds();
        Press(b.button);
        EXPECT_EQ(GameState::Get().gamePlayMode, b.mode);
        EXPECT_EQ(Pref(GameDataManager::kBrixelModeKey), b.button);
        EXPECT_EQ(Current(), UIScreens::GamePlayUI);
        // Fetched again on each pass, before the cell and score checks, because the press is what
        // brings the game screen up.
        game = ui->Get<GamePlay>(UIScreens::GamePlayUI);
        EXPECT_TRUE(At(3, 3).isFilled);
        EXPECT_EQ(ScoreText(), "70");
        EXPECT_TRUE(Played(Sounds(), AudioType::ButtonClick3));
        EXPECT_EQ(Music(), AudioManager::Instance().GetAudioClip(AudioType::BgMusic7));
        EXPECT_EQ(Opens(b.intro), 0);
    }
}

TEST_F(SelectModePopup, TheFirstTimeOpensTheModesIntroductionInstead) {
    for (const ModeButton& b : kButtons) {
        SCOPED_TRACE(b.button);
        GameState::Get().gamePlayMode = GameMode::color;
        ctx->prefs().SetString(GameDataManager::kBrixelModeKey, "");
        // A marker in the live document: if (1, 1) is still there after the press, the game was
        // kept; if it is gone, a fresh one was started.
        GameDataManager::Instance().createBlockElement(1, 1, "RED");
        OpenPopup();
        Press(b.button);
        EXPECT_EQ(Opens(b.intro), 1);
        EXPECT_FALSE(ui->Get(UIScreens::SelectBrixelModelPopup)->IsShow());
        // The classic introduction sets the mode itself; the other buttons set theirs here.
        const bool classic = b.mode == GameMode::classic;
        EXPECT_EQ(GameState::Get().gamePlayMode, classic ? GameMode::color : b.mode);
        EXPECT_EQ(Pref(GameDataManager::kBrixelModeKey), classic ? "" : b.button);
        // Classic and timer start from a fresh game; plus and bomb keep what is there.
        const bool fresh = b.mode == GameMode::classic || b.mode == GameMode::timer;
        // The negated lookup is true when the marker is gone, which must hold for classic and
        // timer and fail for plus and bomb.
        EXPECT_EQ(!GameDataManager::Instance().FindCellElement("block", 1, 1), fresh);
        // Timer, plus and bomb are marked as played by the press itself. Classic is left out here
        // and checked after the loop, where its flag must still be 0.
        if (!classic) {
            PlayerInfo& profile = PlayerInfo::Instance();
            int flag = b.mode == GameMode::timer  ? profile.TimerPlayedBefore()
                       : b.mode == GameMode::plus ? profile.PlusPlayedBefore()
                                                  : profile.BombPlayedBefore();
            EXPECT_EQ(flag, 1);
        }
        // Closes this introduction before the next pass opens the popup again.
        ui->Get(b.intro)->CloseAndNoOpenPreWind(true);
        Seconds(0.3);
    }
    EXPECT_EQ(PlayerInfo::Instance().ClassicPlayedBefore(), 0);
}

TEST_F(SelectModePopup, EachCardShowsTheModesBestScore) {
    // Stored before the popup opens, so the cards can pick the values up when it is shown.
    ctx->prefs().SetInt("bestscore_timer", 4321);
    ctx->prefs().SetInt("bestscore_bomb", 77);
    OpenPopup();
    auto* popup = ui->Get(UIScreens::SelectBrixelModelPopup);
    auto best = [&](const char* mode) {
        return popup->node()
            .Find(std::string("Panel/Modes/") + mode + "/Best/Value")
            ->GetComponent<Text>()
            ->text;
    };
    // Nothing was stored for classic, so its card falls back to 0.
    EXPECT_EQ(best("classic"), "0");
    EXPECT_EQ(best("timer"), "4321");
    EXPECT_EQ(best("bomb"), "77");
}

}  // namespace
}  // namespace tf::test
