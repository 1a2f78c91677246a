/*
 * Starts one of four game modes, either straight into the game screen or through an introduction
 * the first time. Each mode button plays its feedback, then checks the profile's played-before
 * value: non-zero goes to StartMode, zero opens the introduction popup. The chosen mode and the
 * saved-data selection are shared state in GameController and GameDataManager, so both are set
 * before the next screen is pushed.
 */
#include "grid/SelectBrixelModelPopup.h"

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

UIManager* Manager() {
    return UIManager::Find();
}

}  // namespace

void SelectBrixelModelPopup::UpdateUI() {
    // UpdateUI can run more than once; the flag keeps the buttons from being bound again, while
    // the scores below are refreshed each time.
    if (!bound_) {
        bound_ = true;
        Bind("classic", [this] { OnClassic(); });
        Bind("timer", [this] { OnTimer(); });
        Bind("plus", [this] { OnPlus(); });
        Bind("bomb", [this] { OnBomb(); });
        Bind("Close", [this] { OnClose(); });
    }
    // Each card shows the mode's best score.
    auto& prefs = Context::Current().prefs();
    for (GameMode mode : {GameMode::classic, GameMode::timer, GameMode::plus, GameMode::bomb}) {
        // The same mode name builds both the label's path and the preference key, so layout,
        // storage and ModeName must agree. A mode without a stored score shows 0.
        const std::string name = ModeName(mode);
        SetText("Panel/Modes/" + name + "/Best/Value", std::to_string(prefs.GetInt("bestscore_" + name, 0)));
    }
}

void SelectBrixelModelPopup::ButtonFeedback() {
    auto& audio = AudioManager::Instance();
    audio.PlayAudio(AudioType::ButtonClick3);
    audio.PlayMusic(AudioType::BgMusic7, true, 0.5f);
}

// The order matters: the mode is set, its saved data is selected, the last status is checked, and
// only then does the game screen open on that state.
void SelectBrixelModelPopup::StartMode(GameMode mode) {
    GameController::GamePlayMode(mode);
    auto& saved = GameDataManager::Instance();
    saved.SethasblockBrixelClassicData(ModeName(mode));
    saved.CheckForLastStatus();
    if (UIManager* ui = Manager()) ui->PushScreen(UIScreens::GamePlayUI);
}

void SelectBrixelModelPopup::OpenIntro(UIScreens intro) {
    // The mode list stays behind the introduction; the introduction opens the game screen.
    CloseAndNoOpenPreWind(true);
    if (UIManager* ui = Manager()) ui->PushPopup(intro);
}

void SelectBrixelModelPopup::OnClassic() {
    ButtonFeedback();
    // Classic differs from the other modes: on a first play this handler sets neither the mode nor
    // the played-before value, so further presses lead to the introduction until other code
    // changes that value.
    if (PlayerInfo::Instance().ClassicPlayedBefore() != 0) {
        StartMode(GameMode::classic);
        return;
    }
    CloseAndNoOpenPreWind(true);
    GameDataManager::Instance().ResetGameData();
    if (UIManager* ui = Manager()) {
        ui->PushPopup(UIScreens::ClassicHelpIntroPopup);
        ui->SetCoinObj(false);
    }
}

void SelectBrixelModelPopup::OnTimer() {
    ButtonFeedback();
    auto& profile = PlayerInfo::Instance();
    if (profile.TimerPlayedBefore() != 0) {
        StartMode(GameMode::timer);
        return;
    }
    GameController::GamePlayMode(GameMode::timer);
    GameDataManager::Instance().SethasblockBrixelClassicData(ModeName(GameMode::timer));
    GameDataManager::Instance().ResetGameData();
    // The mode is marked as played before its introduction opens, so the next press goes straight
    // to StartMode even if the introduction was left early.
    profile.TimerPlayedBefore(1);
    OpenIntro(UIScreens::timerModeIntroPopup);
}

void SelectBrixelModelPopup::OnPlus() {
    ButtonFeedback();
    auto& profile = PlayerInfo::Instance();
    if (profile.PlusPlayedBefore() != 0) {
        StartMode(GameMode::plus);
        return;
    }
    GameController::GamePlayMode(GameMode::plus);
    GameDataManager::Instance().SethasblockBrixelClassicData(ModeName(GameMode::plus));
    profile.PlusPlayedBefore(1);
    OpenIntro(UIScreens::PlusModeIntroScreen);
}

void SelectBrixelModelPopup::OnBomb() {
    ButtonFeedback();
    auto& profile = PlayerInfo::Instance();
    if (profile.BombPlayedBefore() != 0) {
        StartMode(GameMode::bomb);
        return;
    }
    GameController::GamePlayMode(GameMode::bomb);
    GameDataManager::Instance().SethasblockBrixelClassicData(ModeName(GameMode::bomb));
    profile.BombPlayedBefore(1);
    OpenIntro(UIScreens::BombModeIntroPopup);
}

// Plays the click alone, without ButtonFeedback, so leaving the popup does not start the game
// music.
void SelectBrixelModelPopup::OnClose() {
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3);
    if (UIManager* ui = Manager()) ui->PushScreen(UIScreens::MainScreenUI);
}

}  // namespace tf
