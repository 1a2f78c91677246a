/*
 * Tests the XML document that holds a running game: its edits, its two move snapshots, and its way
 * into the preferences and back. Board edits and header values change the live document; a save
 * point copies its text into the current snapshot and rolls the older one into the last move.
 * Storing writes the document and the last move under keys that end in the mode's name, so the
 * mode in GameState decides which game a later resume reads. A fake game module stands in where
 * saving or pausing has to ask the running game.
 */
#include <gtest/gtest.h>

#include "core/GameDataManager.h"
#include "core/GameState.h"
#include "support/FakeGameModule.h"
#include "support/LogCapture.h"
#include "support/TestContext.h"

namespace tf::test {
namespace {

// The exact text of a new document. Comparisons with it are literal, so element order, attribute
// order and the start time of 120 all count.
constexpr const char* kFresh =
    R"(<resources><totalScore score="0"/><currentScore score="0"/><timerValue time="120"/>)"
    R"(<currentMode modeId="0"/><linesValue lines="0"/><suggestedObject1 objectName=""/>)"
    R"(<suggestedObject2 objectName=""/><suggestedObject3 objectName=""/></resources>)";

class SavedGame : public ContextTest {
  protected:
    // These references are bound while the fixture is constructed, before any SetUp runs, so the
    // base class must already have its context by then.
    GameDataManager& doc = GameDataManager::Instance();
    Preferences& prefs = ctx->prefs();
    void SetMode(GameMode m) { GameState::Get().gamePlayMode = m; }
    // A new manager, as after a restart of the program.
    GameDataManager& Restart() {
        // The manager must be removed first, or Instance() would hand back the one in use. The
        // fixture's doc is not rebound, so a test has to go on with the returned reference.
        ctx->Remove<GameDataManager>();
        return GameDataManager::Instance();
    }
};

TEST_F(SavedGame, FreshDocumentHasTheHeaderInOrderAndIsStoredWithoutDeclaration) {
    EXPECT_EQ(doc.SerializeDocument(), kFresh);
    // The declaration is the first child of the live document, although the serialized text
    // compared above leaves it out.
    pugi::xml_node decl = doc.GameDoc.first_child();
    ASSERT_EQ(decl.type(), pugi::node_declaration);
    EXPECT_STREQ(decl.attribute("version").value(), "1.0");
    EXPECT_STREQ(decl.attribute("encoding").value(), "UTF-16");
    EXPECT_STREQ(decl.attribute("standalone").value(), "no");
    EXPECT_TRUE(doc.lastMoveData.empty());
    EXPECT_TRUE(doc.currentMoveData.empty());
}

TEST_F(SavedGame, TrayResetVariantEmptiesBestAndModeAndHasNoLines) {
    // Unlike the full reset, which empties the last move, the tray variant leaves this text alone.
    doc.lastMoveData = "kept";
    doc.ResetDocumentForTray();
    EXPECT_EQ(doc.SerializeDocument(),
              R"(<resources><totalScore score=""/><currentScore score="0"/><timerValue time="120"/>)"
              R"(<currentMode modeId=""/><suggestedObject1 objectName=""/><suggestedObject2 objectName=""/>)"
              R"(<suggestedObject3 objectName=""/></resources>)");
    EXPECT_EQ(doc.lastMoveData, "kept");
}

TEST_F(SavedGame, EditsCreateOneElementPerCellAndUpdateIt) {
    doc.createBlockElement(3, 7, "RED");
    doc.createBombElement(3, 7, 6);
    doc.createItemElement(1, 2, 2);
    doc.createClassicBlockElement(0, 4, 5);
    // Writing to the same cell again changes the existing element: the block turns from RED to
    // BLUE and the bomb from 6 to 4. The expected text runs up to the closing root tag, so a
    // duplicate appended at the end would break the match.
    doc.createBlockElement(3, 7, "BLUE");
    doc.createBombElement(3, 7, 4);
    const std::string text = doc.SerializeDocument();
    EXPECT_NE(
        text.find(R"(<block row="3" col="7"><color color="BLUE"/></block><bomb row="3" col="7" number="4"/>)"
                  R"(<item row="1" col="2" number="2"/><classicblock row="0" col="4" val="5"/></resources>)"),
        std::string::npos)
        << text;
    // Row comes before column: the block is at (3, 7), so (7, 3) finds nothing.
    EXPECT_FALSE(doc.FindCellElement("block", 7, 3));
    EXPECT_FALSE(doc.FindCellElement("block", 33, 7)) << "\"3\"+\"37\" is not \"33\"+\"7\"";
}

TEST_F(SavedGame, RemovingABombOrItemTakesEveryMatchingElement) {
    doc.createBombElement(2, 2, 6);
    // createBombElement would update the bomb at (2, 2) instead of adding another, so the
    // duplicate is made by copying the node directly.
    auto copy = doc.GameDoc.document_element().append_copy(doc.FindCellElement("bomb", 2, 2));
    copy.attribute("number") = "9";
    doc.createBombElement(2, 3, 7);
    doc.createItemElement(2, 2, 1);
    // Both bombs at (2, 2) have to go, while the bomb at (2, 3) and the item at (2, 2) stay:
    // element name, row and column must all match.
    doc.removeBombNode(2, 2);
    EXPECT_FALSE(doc.FindCellElement("bomb", 2, 2));
    EXPECT_TRUE(doc.FindCellElement("bomb", 2, 3));
    EXPECT_TRUE(doc.FindCellElement("item", 2, 2));
    doc.removeItemNode(2, 2);
    EXPECT_FALSE(doc.FindCellElement("item", 2, 2));
}

TEST_F(SavedGame, SavedGameRoundTripsThroughThePreferences) {
    SetMode(GameMode::timer);
    doc.createBlockElement(4, 5, "GREEN");
    doc.createBombElement(4, 5, 8);
    doc.SetHeader("currentScore", "score", "450");
    doc.SetHeader("suggestedObject2", "objectName", "Bar2H(Clone)");
    // The first call fills the current snapshot and the second rolls it into lastMoveData. After
    // one call there would be no previous move to store.
    doc.SavePoint();
    doc.SavePoint();
    const std::string previous = doc.lastMoveData;
    // Storing also writes the header: the score passed here becomes totalScore, and the timer mode
    // gives modeId 10.
    doc.StoreDocument(GameMode::timer, 900);
    const std::string stored = prefs.GetString("NewGameDatatimer");
    EXPECT_EQ(prefs.GetString("NewLastMoveDatatimer"), previous);
    EXPECT_NE(stored.find(R"(<totalScore score="900"/>)"), std::string::npos);
    EXPECT_NE(stored.find(R"(<currentMode modeId="10"/>)"), std::string::npos);
    EXPECT_EQ(stored.find("<?xml"), std::string::npos);

    // The mode lives in GameState, not in the manager, so the new manager still looks under the
    // timer keys.
    GameDataManager& again = Restart();
    again.CheckForLastStatus();
    EXPECT_EQ(again.SerializeDocument(), stored);
    EXPECT_TRUE(again.PlayFromLastStatus);
    EXPECT_EQ(again.lastMoveData, previous);
    EXPECT_EQ(again.currentMoveData, stored);
    EXPECT_EQ(again.GameDoc.first_child().type(), pugi::node_declaration);
}

TEST_F(SavedGame, AStoredTextThatIsNoSavedGameGivesAFreshGameAndStaysStored) {
    // The inputs get closer to a real save: cut-off XML, plain text, a wrong root element, a root
    // with most headers absent, and one that lacks nothing but suggestedObject3.
    const char* cases[] = {
        "<resources><totalScore",
        "just text",
        R"(<board><totalScore score="5"/></board>)",
        R"(<resources><totalScore score="5"/><currentScore score="5"/></resources>)",
        R"(<resources><totalScore score="0"/><currentScore score="0"/><timerValue time="120"/><currentMode modeId="1"/><suggestedObject1 objectName=""/><suggestedObject2 objectName=""/></resources>)",
    };
    for (const char* bad : cases) {
        // No mode is set in this test; it relies on classic being the mode in force.
        prefs.SetString("NewGameDataclassic", bad);
        prefs.SetString("NewLastMoveDataclassic", "also kept");
        doc.PlayFromLastStatus = false;
        // Dirties the document, so that a fresh text afterwards proves it was rebuilt and not
        // merely left alone.
        doc.createBlockElement(1, 1, "RED");
        std::vector<std::string> lines;
        {
            // The capture covers this one call, and the lines are copied out before it ends.
            // Exactly one message is expected per bad text.
            CapturedLog log;
            doc.CheckForLastStatus();
            lines = log.Lines();
        }

        EXPECT_EQ(doc.SerializeDocument(), kFresh) << bad;
        EXPECT_FALSE(doc.PlayFromLastStatus) << bad;
        EXPECT_TRUE(doc.lastMoveData.empty()) << bad;
        EXPECT_TRUE(doc.currentMoveData.empty()) << bad;
        EXPECT_EQ(lines.size(), 1u) << bad;
        EXPECT_EQ(prefs.GetString("NewGameDataclassic"), bad) << "bad input is never erased";
    }
}

// The game resumes; only the snapshot is dropped (logged), so no later save writes it back.
TEST_F(SavedGame, AnUnreadablePreviousMoveIsDroppedOnResume) {
    SetMode(GameMode::bomb);
    doc.createBlockElement(2, 3, "RED");
    doc.StoreDocument(GameMode::bomb, 10);
    const std::string stored = prefs.GetString("NewGameDatabomb");
    // Text that is not XML, XML that is cut off, and well-formed XML with the wrong root. The game
    // stored beside them is valid, so it must still resume.
    for (const char* bad : {"sucro<es>", "<resources><totalScore", "<board/>"}) {
        prefs.SetString("NewLastMoveDatabomb", bad);
        GameDataManager& again = Restart();
        std::vector<std::string> lines;
        {
            CapturedLog log;
            again.CheckForLastStatus();
            lines = log.Lines();
        }
        EXPECT_TRUE(again.PlayFromLastStatus) << bad;
        EXPECT_EQ(again.SerializeDocument(), stored) << bad;
        EXPECT_TRUE(again.lastMoveData.empty()) << bad;
        EXPECT_EQ(lines.size(), 1u) << bad;
        EXPECT_FALSE(again.RestoreLastMove()) << bad;
        // With the snapshot dropped, this save replaces the bad text: the key reads back empty.
        again.StoreDocument(GameMode::bomb, 10);
        EXPECT_EQ(prefs.GetString("NewLastMoveDatabomb"), "") << bad;
    }
}

TEST_F(SavedGame, AnEmptyStoreStartsFresh) {
    // Leftovers from an earlier game, which a resume with nothing stored must clear as well.
    doc.createBlockElement(0, 0, "RED");
    doc.lastMoveData = "old";
    doc.CheckForLastStatus();
    EXPECT_EQ(doc.SerializeDocument(), kFresh);
    EXPECT_TRUE(doc.lastMoveData.empty());
    EXPECT_FALSE(doc.PlayFromLastStatus);
}

TEST_F(SavedGame, SaveAsksTheRunningGameOfTheCurrentMode) {
    SetMode(GameMode::hexa);
    doc.SaveData();  // no game installed for the mode: nothing happens
    // One fake serves both modes and records in saves the mode it was asked to store, so the list
    // shows that the current mode was passed on.
    auto& game = FakeGameModule::Install(*ctx, {GameMode::classic, GameMode::pop});
    SetMode(GameMode::classic);
    game.hasGame = false;
    doc.SaveData();
    EXPECT_TRUE(game.saves.empty()) << "no game on screen, nothing to store";
    game.hasGame = true;
    SetMode(GameMode::pop);
    doc.SaveData();
    EXPECT_EQ(game.saves, (std::vector<GameMode>{GameMode::pop}));
    EXPECT_FALSE(prefs.HasKey("NewGameDatapop")) << "a game that keeps no document writes none";
}

TEST_F(SavedGame, StoreDocumentCanDropThePreviousMove) {
    doc.lastMoveData = "snapshot";
    // The false drops the previous move: the snapshot in memory is emptied and its key is not
    // written, while the game itself is stored as usual.
    doc.StoreDocument(GameMode::tetris, 5, false);
    EXPECT_TRUE(doc.lastMoveData.empty());
    EXPECT_FALSE(prefs.HasKey("NewLastMoveDatatetris"));
    EXPECT_TRUE(prefs.HasKey("NewGameDatatetris"));
    EXPECT_EQ(doc.GetHeader("totalScore", "score"), "5");
    EXPECT_EQ(doc.GetHeaderInt("currentMode", "modeId"), ModeValue(GameMode::tetris));
}

TEST_F(SavedGame, ModesKeepTheirOwnGames) {
    SetMode(GameMode::classic);
    doc.createBlockElement(0, 0, "RED");
    doc.StoreDocument(GameMode::classic, 0);
    SetMode(GameMode::timer);
    // Both modes share one live document. Without this reset the classic block at (0, 0) would be
    // stored in the timer game too, and the last check would fail.
    doc.ResetGameData();
    doc.createBlockElement(9, 9, "BLUE");
    doc.StoreDocument(GameMode::timer, 0);

    SetMode(GameMode::classic);
    doc.CheckForLastStatus();
    EXPECT_TRUE(doc.FindCellElement("block", 0, 0));
    EXPECT_FALSE(doc.FindCellElement("block", 9, 9));
    SetMode(GameMode::timer);
    doc.CheckForLastStatus();
    EXPECT_TRUE(doc.FindCellElement("block", 9, 9));
    EXPECT_FALSE(doc.FindCellElement("block", 0, 0));
}

TEST_F(SavedGame, FocusPausesTheRunningGameAndSavesOnLoss) {
    auto& game = FakeGameModule::Install(*ctx, {GameMode::timer});
    SetMode(GameMode::timer);
    // Losing focus pauses the game (true) and saves it; gaining focus resumes it (false) without a
    // save.
    doc.OnApplicationFocus(false);
    EXPECT_EQ(game.saves.size(), 1u);
    doc.OnApplicationFocus(true);
    EXPECT_EQ(game.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(game.saves.size(), 1u) << "only a loss saves";
    game.hasGame = false;
    doc.OnApplicationFocus(false);
    EXPECT_EQ(game.pauses.size(), 2u) << "no game on screen, nothing to pause";
}

TEST_F(SavedGame, SavePointsRollAndARestoreConsumesThePreviousMove) {
    doc.SetHeader("currentScore", "score", "10");
    doc.SavePoint();
    const std::string first = doc.currentMoveData;
    doc.SetHeader("currentScore", "score", "20");
    // The snapshot with score 10 moves to lastMoveData and the one with score 20 becomes the
    // current move.
    doc.SavePoint();
    EXPECT_EQ(doc.lastMoveData, first);

    // Restoring brings back score 10 and makes that snapshot the current move. The previous move
    // is then empty, so a second restore has nothing to go back to.
    ASSERT_TRUE(doc.RestoreLastMove());
    EXPECT_EQ(doc.GetHeader("currentScore", "score"), "10");
    EXPECT_EQ(doc.currentMoveData, first);
    EXPECT_TRUE(doc.lastMoveData.empty());
    EXPECT_FALSE(doc.RestoreLastMove());

    // The root is never closed, so parsing fails. The document keeps score 10, and the unusable
    // snapshot is cleared all the same.
    doc.lastMoveData = "<resources>";
    EXPECT_FALSE(doc.RestoreLastMove()) << "a broken snapshot restores nothing";
    EXPECT_EQ(doc.GetHeader("currentScore", "score"), "10");
    EXPECT_TRUE(doc.lastMoveData.empty());
}

TEST_F(SavedGame, TrayNamesGoIntoTheCurrentMoveOnly) {
    doc.WriteTrayNamesToCurrentMove({"A(Clone)", "", "B(Clone)"});
    EXPECT_TRUE(doc.currentMoveData.empty()) << "no save point yet";
    doc.SavePoint();
    doc.WriteTrayNamesToCurrentMove({"A(Clone)", "", "B(Clone)"});
    // The x delimiter is needed because the names end in a parenthesis followed by a quote, which
    // would close a plain raw string. An empty tray slot keeps its position as an empty name.
    EXPECT_NE(doc.currentMoveData.find(
                  R"x(<suggestedObject1 objectName="A(Clone)"/><suggestedObject2 objectName=""/>)x"
                  R"x(<suggestedObject3 objectName="B(Clone)"/>)x"),
              std::string::npos);
    // The live document is untouched; the names went into the snapshot text alone.
    EXPECT_EQ(doc.GetHeader("suggestedObject1", "objectName"), "");
}

TEST_F(SavedGame, TheRatingCheckRunsAFewFramesAfterTheHomeScreenUpdates) {
    int checks = 0;
    doc.rateOfferCheck = [&] { ++checks; };
    doc.ShowContent();
    // The check must not have run after 8 frames and must have run exactly once after 10.
    Frames(8);
    EXPECT_EQ(checks, 0);
    Frames(2);
    EXPECT_EQ(checks, 1);
}

TEST_F(SavedGame, BrixelModeKeyDefaultsToClassic) {
    EXPECT_EQ(doc.hasblockBrixelClassicData(), "classic");
    doc.SethasblockBrixelClassicData("");
    // The fallback "x" tells a stored empty string from an absent key.
    EXPECT_EQ(prefs.GetString("hasblockBrixelClassicData", "x"), "");
}

}  // namespace
}  // namespace tf::test
