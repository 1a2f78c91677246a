/*
 * Checks what the leaderboard and share buttons pay, and what a share hands over. Host answers are
 * played in through OrvaneSdkController::Receive, rewards are taken by pressing Collect in a
 * dialog, and shares are read back from the list ShareManager keeps of what it sent. The
 * screenshot share also needs the app to lose and regain focus before it is finished.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "present/LocalizationManager.h"
#include "progress/LeaderBoardButton.h"
#include "progress/NativeShareScript.h"
#include "progress/ProgressTestSupport.h"
#include "progress/ShareButton.h"
#include "services/ShareManager.h"
#include "services/SocialManager.h"

namespace tf {
namespace {

using S = UIScreens;

class SocialButtons : public test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        Node* n = ui->Get(S::MainScreenUI)->node().Find("BottomBar/Leaderboard");
        ASSERT_NE(n, nullptr);
        leaderboard = n->GetComponent<LeaderBoardButton>();
        ASSERT_NE(leaderboard, nullptr);
        // Not asserted here; the test that needs the badge checks it for null itself.
        badge = n->Find("RedDot");
    }
    // Plays only the host's answer, "1" for success; it does not ask for a sign-in.
    void SignIn(bool ok) { OrvaneSdkController::Receive("OnGoogleLogin", ok ? "1" : "0"); }
    // The dialog must already be open. The coins are read after the second that follows the press.
    void Collect() {
        ASSERT_TRUE(IsOpen(S::DialogPopup2));
        Press(S::DialogPopup2, "Panel/Collect");
        Seconds(1);
    }
    LeaderBoardButton* leaderboard = nullptr;
    Node* badge = nullptr;
};

// The press only asks the host to sign in; the dialog comes with the successful answer. Collecting
// raises the show count to 1, so a second press pays nothing and the balance stays at 200.
TEST_F(SocialButtons, FirstSignInFromALeaderboardButtonPaysTwoHundredOnce) {
    SetCoins(0);
    ASSERT_TRUE(badge && badge->ActiveSelf()) << "the badge shows while the reward waits";
    leaderboard->Press();
    EXPECT_EQ(host().Count("LoginGoogle"), 1);
    EXPECT_FALSE(IsOpen(S::DialogPopup2)) << "nothing before the sign-in succeeds";
    SignIn(true);
    Collect();
    EXPECT_EQ(Coins(), 200);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(PlayerInfo::Instance().ShowLeaderBoardTimes(), 1);
    leaderboard->Press();
    EXPECT_FALSE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(Coins(), 200);
}

// Here the sign-in is finished before the button is touched, so the press has no first sign-in to
// reward and the count stays 0.
TEST_F(SocialButtons, APlayerAlreadySignedInGetsNoLeaderboardReward) {
    SocialManager::Instance().Authenticate(true);
    SignIn(true);
    leaderboard->Press();
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(S::DialogPopup2));
    EXPECT_EQ(PlayerInfo::Instance().ShowLeaderBoardTimes(), 0);
}

TEST_F(SocialButtons, ShareTextPutsTheScoreFirstInEnglishAndTheModeFirstInChinese) {
    GameController::GamePlayMode(GameMode::classic);
    GameController::currentscore(4321);
    auto use = [this](const char* locale) {
        // Puts in a manager freshly read from the table before choosing the locale, so nothing of
        // the previous language is carried over. A table that fails to load becomes empty text.
        ctx->Emplace<LocalizationManager>(ctx->resources.LoadText("text/localization", {".csv"}).value_or(""));
        LocalizationManager::Instance().Enable(locale);
    };
    use("en_US");
    EXPECT_EQ(ShareButton::ShareText(true), "I scored 4321 in Classic! Can you beat that?");
    use("zh_CN");
    EXPECT_EQ(ShareButton::ShareText(true), "我在经典模式拿下了4321分，你能超过我吗？");
    // Without a score the text is the plain table entry, in the locale still active from above.
    EXPECT_EQ(ShareButton::ShareText(false), LocalizationManager::Instance().GetTextByKey("ShareTip2"));
}

TEST_F(SocialButtons, ShareAppendsOnlyAPresentLinkAndPaysOnceADayOrAfterABigBest) {
    auto& share = ShareManager::Instance();
    std::string link;
    // The link is asked for at each share, so changing the variable between the two calls changes
    // only the second message.
    share.ratingLink = [&link] { return link; };
    share.Share("hi", true, "", "", "");
    link = "https://tenfold.example/rate";
    share.Share("hi", true, "/tmp/card.png", "", "");
    ASSERT_EQ(share.Sent().size(), 2u);
    EXPECT_EQ(share.Sent()[0].text, "hi");
    EXPECT_EQ(share.Sent()[0].type, "text/plain");
    EXPECT_EQ(share.Sent()[1].text, "hi\nhttps://tenfold.example/rate");
    EXPECT_EQ(share.Sent()[1].stream, "file:///tmp/card.png");
    EXPECT_EQ(share.Sent()[1].type, "image/png");

    Node* n = ui->Get(S::MainScreenUI)->node().Find("BottomBar/Share");
    auto* button = n->GetComponent<ShareButton>();
    SetCoins(0);
    button->Press();
    Collect();
    EXPECT_EQ(Coins(), 50);
    button->Press();
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(S::DialogPopup2)) << "once a day";
    // A new best lifts the once-a-day limit. The score of 2001 lies just above the 2,000 mark, and
    // the balance goes from 50 to 100.
    GameController::IsHighScore(1);
    GameController::currentbestscore(2001);
    button->Press();
    Collect();
    EXPECT_EQ(Coins(), 100) << "again after a new best above 2,000";
}

TEST_F(SocialButtons, ScreenshotShareAttachesThePngCardAndIgnoresASecondPress) {
    auto& script = NativeShareScript::Instance();
    int captures = 0;
    // Writes a real file where the capture is expected, which the test deletes at the end.
    script.capture = [&captures](const std::string& path, bool card) {
        ++captures;
        std::ofstream(path) << (card ? "card" : "screen");
        return true;
    };
    script.ShareBtnPress();
    // Comes while the first share is still being processed, so it must add neither a capture nor a
    // sent item.
    script.ShareBtnPress();
    Seconds(0.2);
    ctx->RaiseFocus(false);
    // Two seconds without focus show that waiting alone does not end the processing.
    Seconds(2);
    EXPECT_TRUE(script.isProcessing) << "waits for the player to come back";
    ctx->RaiseFocus(true);
    Frames(2);
    EXPECT_FALSE(script.isProcessing);
    EXPECT_EQ(captures, 1);
    const auto& sent = ShareManager::Instance().Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "image/png");
    EXPECT_EQ(sent[0].stream, "file://" + script.PicPath());
    std::filesystem::remove(script.PicPath());
}

}  // namespace
}  // namespace tf
