#include <gtest/gtest.h>

#include <limits>

#include "grid/GamePlayTestSupport.h"
#include "profile/StoredRead.h"

namespace tf::test {
namespace {

using StoredNumbers = GridScreenTest;

// A stored game whose score is the largest int resumes with a clamped score, and the next move adds
// to it without overflowing.
TEST_F(StoredNumbers, AHugeStoredScoreIsClampedAndTheNextMoveAddsSafely) {
    Open(GameMode::classic);
    auto& doc = GameDataManager::Instance();
    doc.SetHeader("currentScore", "score", std::to_string(std::numeric_limits<int>::max()));
    doc.StoreDocument(GameMode::classic, 0);
    ctx->prefs().SetInt("bestscore_classic", std::numeric_limits<int>::max());
    doc.ResetGameData();
    doc.CheckForLastStatus();
    ui->PushScreen(UIScreens::GamePlayUI);
    Frames(2);
    EXPECT_EQ(GamePlay::Score(), kStoredCountMax);
    EXPECT_EQ(GamePlay::BestScore(), kStoredCountMax);
    SetOnlySlot(0, "Dot1");
    Drag(0, 5, 5);
    Seconds(2);
    EXPECT_EQ(GamePlay::Score(), kStoredCountMax + 10);
}

}  // namespace
}  // namespace tf::test
