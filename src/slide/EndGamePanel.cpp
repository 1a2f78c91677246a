/*
 * Shows the result of a finished slide game and turns the panel's buttons into calls on the slide
 * screen. Attach has to run first: it looks the widgets up by path and keeps the pointers that
 * UpdateInfo later writes through, along with the game that Update compares with the current
 * screen. A widget absent from the layout leaves its pointer null, so the writes are guarded one
 * by one. UpdateInfo also changes the profile and schedules an ad, so it should run once per
 * finished game and not as a plain refresh.
 */
#include "slide/EndGamePanel.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/GameMode.h"
#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "present/LocalizationManager.h"
#include "profile/DataConfigManager.h"
#include "profile/PlayerInfo.h"
#include "services/AdsManager.h"
#include "slide/GamePlaySlideUI.h"
#include "ui/UIManager.h"

namespace tf {

namespace {
// With a centred pivot, 252 wide at -134 spans -260 to -8, which is the left part of the -260 to
// 260 that Home fills when alone.
constexpr float kHomeBesideX = -134, kHomeBesideWidth = 252, kHomeAloneWidth = 520;
}  // namespace

Text* EndGamePanel::TextAt(const char* path) const {
    Node* n = node().Find(path);
    return n ? n->GetComponent<Text>() : nullptr;
}

// A missing button is logged and skipped, so the rest of the panel still gets bound.
void EndGamePanel::BindButton(const char* path, std::function<void()> fn) {
    Node* n = node().Find(path);
    auto* b = n ? n->GetComponent<Button>() : nullptr;
    if (!b) {
        spdlog::warn("EndGamePanel: no button at {}", path);
        return;
    }
    b->clicked.Subscribe(std::move(fn), this);
}

void EndGamePanel::Attach(GamePlaySlideUI& game) {
    game_ = &game;
    if (Node* n = node().Find("Panel/status")) status = n->GetComponent<Image>();
    title = TextAt("Panel/Title");
    scoreTxt = TextAt("Panel/infor/scoreTxt");
    lineTxt = TextAt("Panel/infor/Figures/Lines/lineTxt");
    diffText = TextAt("Panel/infor/Figures/Level/diffText");
    timeTypeTxt = TextAt("Panel/infor/Figures/Time/timeTypeTxt");
    timerTxt = TextAt("Panel/infor/Figures/Time/timerTxt");
    highScoreObj = node().Find("Panel/infor/highScoreObj");
    highScoreTxt = TextAt("Panel/infor/highScoreObj/highScoreTxt");
    starObjs = node().Find("Panel/infor/starObjs");
    infor = node().Find("Panel/infor");
    leaderboardBtn = node().Find("Panel/leaderboardBtn");
    replayBtn = node().Find("Panel/replayBtn");
    // The lambdas hold the game by reference, so the screen has to outlive the panel's clicks.
    BindButton("Panel/replayBtn", [this, &game] {
        Show(false);
        game.InitSlideGame();
    });
    BindButton("Panel/homeBtn", [&game] { game.OnHomeClick(); });
    BindButton("Panel/leaderboardBtn", [&game] { game.OnLeaderboardClick(); });
    keys_.Attach(node(), {"Panel/replayBtn", "Panel/homeBtn", "Panel/leaderboardBtn"});
}

void EndGamePanel::Show(bool shown) {
    node().SetActive(shown);
    if (shown) keys_.Reset();
}

void EndGamePanel::Update(float) {
    // Only while nothing lies over the slide screen.
    UIManager* ui = UIManager::Find();
    if (game_ && ui && ui->CurrentScreen() == game_) keys_.Update();
}

// Minutes are not folded into hours: 125 gives "2:05", 3600 gives "60:00", and a negative time is
// raised to "0:00".
std::string EndGamePanel::FormatTime(int seconds) {
    seconds = std::max(seconds, 0);
    int s = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void EndGamePanel::UpdateInfo(int level, int score, int lines, int seconds, bool isClassic, bool complete) {
    auto& profile = PlayerInfo::Instance();
    profile.PlayTimes(profile.PlayTimes() + 1);
    if (status) status->sprite = complete ? completeSprite : gameoverSprite;
    if (title)
        title->text = LocalizationManager::Instance().GetTextByKey(complete ? "ui.slide.complete"
                                                                            : "ui.slide.gameover");
    if (lineTxt) lineTxt->text = std::to_string(lines);
    if (diffText) diffText->text = std::to_string(level);
    // A classic game shows its best score and the others show stars in its place; the figures
    // shift by 20 up or down to suit.
    if (highScoreObj) highScoreObj->SetActive(isClassic);
    if (starObjs) starObjs->SetActive(!isClassic);
    if (infor) infor->anchoredPosition = {0, isClassic ? 20.0f : -20.0f};
    if (scoreTxt) scoreTxt->text = std::to_string(score);
    bool leaderboard = DataConfigManager::Instance().ShowLeadboard();
    if (leaderboardBtn) leaderboardBtn->SetActive(leaderboard);
    // Home takes the whole row when it stands alone.
    if (Node* home = node().Find("Panel/homeBtn")) {
        home->anchoredPosition.x = leaderboard ? kHomeBesideX : 0;
        home->sizeDelta.x = leaderboard ? kHomeBesideWidth : kHomeAloneWidth;
    }
    if (timeTypeTxt) timeTypeTxt->text = isClassic ? "TIME" : "REMAINING TIME";
    if (timerTxt) timerTxt->text = FormatTime(seconds);
    // The old best is read before it is replaced, so the label takes the larger of the two: 300
    // against a score of 450 stores and shows 450, against 200 it stores nothing and shows 300.
    // The slide screen also saves records during play, so the two may already be equal here.
    int best = profile.SlideHighScore();
    if (best < score) profile.SlideHighScore(score);
    if (highScoreTxt) highScoreTxt->text = std::to_string(std::max(best, score));
    profile.SubmitScoreToLeadBoard(GameMode::slide, score);
    Context::Current().scheduler.Delay(
        0.3, [] { AdsManager::Instance().ShowInterstitialAd(); }, nodePtr());
}

}  // namespace tf
