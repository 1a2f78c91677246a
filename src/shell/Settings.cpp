/*
 * Runs the settings window: stored switches, rows that call services, and a folding menu.
 * OnCreated finds and binds the widgets; Refresh copies the stored values into them and folds the
 * menu. A menu press goes through OnMenuClick to OpenMenu or CloseMenu, which set isMenuOpened and
 * the sprite and trigger a clip; both clips run PlayMenuClip, where the tweens are. Opening the
 * menu also pushes this window onto the game controller's stack, so folding by the button depends
 * on the controller having let go of it.
 */
#include "shell/Settings.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/CurrentGame.h"
#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "present/AudioManager.h"
#include "profile/DataConfigManager.h"
#include "profile/PlayerInfo.h"
#include "progress/NativeShareScript.h"
#include "services/SocialManager.h"
#include "shell/ShellHooks.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

constexpr float kMenuSeconds = 0.15f;

bool Gate(double seconds) {
    return Context::Current().input.AcceptGate(seconds);
}

// Searches the whole stack and not just its top. Without a controller the answer is false, which
// lets OnMenuClick fold the menu by itself.
bool OnWindowStack(const Node* window) {
    GameController* controller = GameController::Find();
    if (!controller) return false;
    const auto& stack = controller->WindowStack();
    return std::any_of(stack.begin(), stack.end(),
                       [window](const NodeHandle& h) { return h.Get() == window; });
}

}  // namespace

void Settings::OnCreated() {
    leaderboardRedDot = Child("Panel/MainPanel/Leaderboard/RedDot");
    versionText = Child("Panel/Version");
    // Taken before any clip has resized the panel, since this is the size each fold returns to.
    if (Node* panel = Child("Panel")) closedPanelSize_ = panel->sizeDelta;
    if (Node* menu = Child("Panel/MenuList")) {
        menuAnimator_ = menu->GetComponent<Animator>();
        // The clips are code: a trigger set in OpenMenu or CloseMenu ends in PlayMenuClip with the
        // matching direction.
        if (menuAnimator_) {
            menuAnimator_->AddClip("Open-Settings", [this](Node& m) { PlayMenuClip(m, true); });
            menuAnimator_->AddClip("Close-Settings", [this](Node& m) { PlayMenuClip(m, false); });
        }
    }
    if (Node* icon = Child("Panel/Menu/Icon")) menuImage_ = icon->GetComponent<Image>();
    Bind("Leaderboard", [this] { OnLeaderboard(); });
    Bind("Achievements", [this] { OnAchievements(); });
    Bind("Share", [this] { OnShare(); });
    BindIfPresent("ShareScreenshot", [] { NativeShareScript::Instance().ShareBtnPress(); });
    Bind("Privacy", [this] { OnPrivacy(); });
    Bind("About", [this] { OnAbout(); });
    Bind("Store", [this] { OnStore(); });
    Bind("Home", [this] { OnHome(); });
    Bind("Restart", [this] { OnRestart(); });
    Bind("Close", [] { UIManager::Instance().PushScreen(UIScreens::MainScreenUI); });
    Bind("Menu", [this] { OnMenuClick(); });
    BindSwitch("Panel/Switches/Sound", [](bool on) {
        // The setting is stored before the click is asked for, and turning the sound off asks for
        // none.
        PlayerInfo::Instance().AudioOn(on);
        if (on) Click();
    });
    BindSwitch("Panel/Switches/Music", [](bool on) {
        PlayerInfo::Instance().MusicOn(on);
        auto& audio = AudioManager::Instance();
        if (on)
            audio.PlayMusicRandom();
        else
            audio.StopMusic();
    });
    BindIfPresent("CloseMainPanel", [this] { Show("Panel/MainPanel", false); });
    BindIfPresent("CloseGamePanel", [this] { Show("Panel/GamePanel", false); });
    if (Node* n = Child("Panel/ColorSymbols/Switch"))
        if (auto* toggle = n->GetComponent<Toggle>())
            toggle->onValueChanged.Subscribe([](bool on) { ColorSymbols::Instance().Set(on); }, this);
}

void Settings::BindSwitch(const std::string& path, std::function<void(bool)> changed) {
    Node* n = Child(path);
    auto* toggle = n ? n->GetComponent<Toggle>() : nullptr;
    // A layout without this switch is logged and the rest of the popup still gets bound.
    if (!toggle) {
        spdlog::warn("Settings: the layout has no switch {}", path);
        return;
    }
    toggle->onValueChanged.Subscribe([changed = std::move(changed)](bool on) { changed(on); }, this);
}

void Settings::ShowSwitches() {
    auto& profile = PlayerInfo::Instance();
    for (auto [path, on] : {std::pair{"Panel/Switches/Sound", profile.AudioOn()},
                            std::pair{"Panel/Switches/Music", profile.MusicOn()}})
        if (Node* n = Child(path))
            if (auto* toggle = n->GetComponent<Toggle>()) toggle->SetIsOn(on, false);
}

void Settings::Refresh() {
    ShowSwitches();
    if (Node* n = Child("Panel/ColorSymbols/Switch"))
        if (auto* toggle = n->GetComponent<Toggle>()) toggle->SetIsOn(ColorSymbols::On(), false);
    // The dot shows only while the profile's count is exactly 0.
    if (leaderboardRedDot) leaderboardRedDot->SetActive(PlayerInfo::Instance().ShowLeaderBoardTimes() == 0);
    if (versionText)
        if (auto* label = versionText->GetComponent<Text>())
            label->text = "V" + Context::Current().platform.VersionText();
    // Every open starts with the menu folded.
    isMenuOpened = false;
    SetMenuSprite(kMenuClosedSprite);
    if (Node* menu = Child("Panel/MenuList")) {
        // A clip still running from the last opening would go on changing the menu and panel after
        // this reset, so both are stopped before their state is set.
        Context::Current().tweens.KillTarget(menu);
        menu->SetActive(false);
    }
    if (Node* panel = Child("Panel")) {
        Context::Current().tweens.KillTarget(panel);
        panel->sizeDelta = closedPanelSize_;
    }
}

// The panel grows by the menu's height while the menu fades in, and shrinks back as it fades out.
void Settings::PlayMenuClip(Node& menu, bool open) {
    auto& tw = Context::Current().tweens;
    Node* panel = menu.Parent();
    // Stops the opposite fade. A closing fade left running could finish after a quick reopening
    // and hide the menu again.
    tw.KillTarget(&menu);
    if (panel) {
        // The target is worked out from the stored closed size and not the current one, so an
        // interrupted clip adds no drift: a closed height of 400 and a menu of 120 give 520 on
        // opening and 400 on closing, from any height between.
        Vec2 size = closedPanelSize_;
        if (open) size.y += menu.Size().y;
        // Unscaled time keeps the clip moving when the game's time scale is changed.
        tw.SizeDelta(panel, size, kMenuSeconds)->SetUnscaled().SetEase(Ease::OutCubic);
    }
    if (open) {
        // The menu is activated at zero alpha, so it fades in from nothing even if an earlier fade
        // stopped halfway.
        menu.SetActive(true);
        menu.groupAlpha = 0;
        tw.GroupAlpha(&menu, 1.0f, kMenuSeconds)->SetUnscaled().SetEase(Ease::OutCubic);
        return;
    }
    // The menu may be gone when the fade ends, so the callback holds a handle and checks it. The
    // menu is deactivated only then, which keeps it visible while it fades.
    NodeHandle handle = menu.Handle();
    tw.GroupAlpha(&menu, 0.0f, kMenuSeconds)->SetUnscaled().OnComplete([handle] {
        if (Node* n = handle.Get()) n->SetActive(false);
    });
}

void Settings::SetMenuSprite(const char* sprite) {
    if (menuImage_) menuImage_->sprite = sprite;
}

void Settings::OnMenuClick() {
    if (!Gate(1.0)) return;
    Click();
    if (!isMenuOpened) {
        OpenMenu();
        return;
    }
    // The controller gets the press first, because its back action may take this window off the
    // stack that is checked next.
    if (GameController* controller = GameController::Find()) controller->OnBackButtonPressed();
    // The controller's stack only tracks the window; once it has let go of the settings, fold.
    if (!OnWindowStack(nodePtr())) CloseMenu();
}

void Settings::OpenMenu() {
    isMenuOpened = true;
    SetMenuSprite(kMenuOpenedSprite);
    if (menuAnimator_) menuAnimator_->SetTrigger("Open-Settings");
    GameController* controller = GameController::Find();
    // Without a controller the menu is still open by now; only the pause and the stack entry are
    // left out.
    if (!controller) return;
    // The top has to be looked at before PushWindow puts this window there. The game is paused
    // only when the top window is GamePlay.
    const auto& stack = controller->WindowStack();
    if (!stack.empty())
        if (Node* top = stack.back().Get(); top && top->Name() == "GamePlay") CurrentGame::Pause(true);
    controller->PushWindow(nodePtr());
}

// Changes only the menu's own state and leaves the controller's window stack as it is.
void Settings::CloseMenu() {
    isMenuOpened = false;
    SetMenuSprite(kMenuClosedSprite);
    if (menuAnimator_) menuAnimator_->SetTrigger("Close-Settings");
}

void Settings::OnLeaderboard() {
    Click();
    // Hidden for now; the next Refresh decides again from the profile's count.
    if (leaderboardRedDot) leaderboardRedDot->SetActive(false);
    SocialManager::Instance().ShowLeaderboardsUI();
}

void Settings::OnAchievements() {
    Click();
    ShellHooks::Call(ShellHooks::Get().showAchievementsUI, "the platform's achievements");
}

void Settings::OnShare() {
    Click();
    NativeShareScript::Instance().ShareBtnPress2();
}

void Settings::OnPrivacy() {
    Click();
    Context::Current().platform.OpenURL(DataConfigManager::Instance().PrivacyUrl());
}

void Settings::OnAbout() {
    if (!Gate(0.5)) return;
    Click();
}

void Settings::OnStore() {
    if (!Gate(0.5)) return;
    Click();
    // Folding before the spawn leaves the flag, the sprite and the menu in step when the Store
    // window opens.
    CloseMenu();
    if (GameController* controller = GameController::Find()) controller->SpawnUIScreen("Store", true);
}

void Settings::OnHome() {
    if (!Gate(0.5)) return;
    Click();
    // Leaving is left to the controller's back action, so where it leads depends on its window
    // stack.
    if (GameController* controller = GameController::Find()) controller->OnBackButtonPressed();
}

void Settings::OnRestart() {
    if (!Gate(0.5)) return;
    Click();
    Show("Panel/GamePanel", false);
    // The panel is hidden even when no module is current; with one, the same mode starts again.
    if (GameModule* game = CurrentGame::Module()) game->Restart(CurrentGame::Mode());
}

}  // namespace tf
