/*
 * Runs the falling-block screen: buttons and keys become moves on the model, and the model's
 * events come back as changed labels and floating tips. Awake must build the model first, since
 * the later steps use it unchecked; the view follows when the screen is first enabled. A held
 * direction is a flag in the model plus a routine that steps the piece until the flag is cleared.
 * The pause belongs to the model's class, not to one game, so both showing and hiding the screen
 * lift it.
 */
#include "falling/InGameUI.h"

#include <spdlog/spdlog.h>

#include <charconv>

#include "engine/Context.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "falling/NodeTetrisView.h"
#include "falling/UIGameTetris.h"
#include "present/AudioManager.h"
#include "present/LocalizationManager.h"
#include "present/ThemeHelp.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

constexpr const char* kTips[4] = {"Play/Tips/Score", "Play/Tips/Speed", "Play/Tips/Level", "Play/Tips/Coin"};
constexpr const char* kLeft = "left";
constexpr const char* kRight = "right";
constexpr const char* kRotate = "rotate";

Text* TextOf(Node* n) {
    return n ? n->GetComponent<Text>() : nullptr;
}

// Lets a count-up begin from the figure on display. Parsing stops at the first character that is
// not part of the number, so "12a" gives 12; a missing label, empty text or a number too big for
// an int gives 0.
int ShownNumber(const Text* label) {
    if (!label) return 0;
    int value = 0;
    const std::string& s = label->text;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() ? value : 0;
}

}  // namespace

InGameUI::InGameUI() = default;

InGameUI::~InGameUI() = default;

std::string InGameUI::SpeedText(float speed) {
    return fmt::format("X {}", speed);
}

void InGameUI::Awake() {
    model_ = std::make_unique<UIGameTetris>(Context::Current().random);
    // The events carry no values; each handler reads what it needs from the model.
    model_->UpdateScoreEvent.Subscribe([this] { UpdateScore(); }, this);
    model_->UpdateLevelEvent.Subscribe([this] { UpdateLevel(); }, this);
    model_->UpdateSpeedEvent.Subscribe([this] { UpdateSpeed(); }, this);
}

void InGameUI::OnEnable() {
    ShellScreen::OnEnable();
    // Built once and reused on later showings. The view holds a reference to the model, which
    // stays valid because view_ is declared after model_ and is therefore destroyed before it.
    // Without the area node the screen goes on with no view.
    if (!view_)
        if (Node* area = Child(kArea)) {
            view_ = std::make_unique<NodeTetrisView>(*area, *model_);
            model_->SetView(view_.get());
        }
    // Comes after SetView, so the model already has its view when it is activated.
    model_->Activate();
    // The screen is the game: whatever left the time frozen (a focus loss under a popup) ends here.
    UIGameTetris::SetGamePause(false);
}

void InGameUI::OnDisable() {
    ShellScreen::OnDisable();
    // During teardown the screen can be disabled after the context has gone; the remaining steps
    // are then skipped.
    if (!Context::HasCurrent()) return;
    // A button's release may not arrive once the screen is hidden, so the held flags are cleared
    // here and the repeat routines can end.
    ReleaseAll();
    // Nothing of this game runs while it is not shown; the rest of the game needs its time.
    UIGameTetris::SetGamePause(false);
}

// A node absent from the layout leaves its pointer null, so code that uses these pointers has to
// check them first.
void InGameUI::FindWidgets() {
    pauseButton = Child("TopBar/Pause");
    audioButton = Child("TopBar/Audio");
    gameoverButton = Child("TopBar/GiveUp");
    audioOnImage = Child("TopBar/Audio/On");
    audioOffImage = Child("TopBar/Audio/Off");
    OperatorDouble = Child(kLayouts[0]);
    OperatorLeft = Child(kLayouts[1]);
    OperatorRight = Child(kLayouts[2]);
    currentScore = TextOf(Child("Play/Score/Value"));
    highScore = TextOf(Child("Play/Side/Best/Value"));
    currentLines = TextOf(Child("Play/Side/Lines/Value"));
    currentLevel = TextOf(Child("Play/Side/Level/Value"));
    currentSpeed = TextOf(Child("Play/Side/Speed/Value"));
    scoreTip = Child(kTips[0]);
    speedTip = Child(kTips[1]);
    levelTip = Child(kTips[2]);
    coinTip = Child(kTips[3]);
    logoObj = Child("Logo");
}

// Wires one control layout. All three are wired at creation, so a change of operator type only has
// to switch which one is visible. A missing button is logged and skipped, and the others still
// work.
void InGameUI::BindDirections(Node* layout) {
    if (!layout) return;
    auto bind = [layout](const char* name, std::function<void()> down, std::function<void()> up) {
        Node* n = layout->Find(name);
        Button* b = n ? n->GetComponent<Button>() : nullptr;
        if (!b) {
            spdlog::warn("InGameUI: no '{}' button in {}", name, layout->Name());
            return;
        }
        b->onDown = [down](const PointerEvent&) { down(); };
        // Rotate passes nullptr, which becomes an empty function, so it gets no release handler.
        if (up) b->onUp = [up](const PointerEvent&) { up(); };
    };
    bind(
        "Down", [this] { OnClickDownBtnDown(); }, [this] { OnClickDownBtnUp(); });
    bind(
        "Left", [this] { OnClickLeftBtnDown(); }, [this] { OnClickLeftBtnUp(); });
    bind(
        "Right", [this] { OnClickRightBtnDown(); }, [this] { OnClickRightBtnUp(); });
    // Turning answers the press, not the release: a game button must not wait for the finger.
    bind(
        "Rotate", [this] { OnRotate(); }, nullptr);
}

void InGameUI::OnCreated() {
    FindWidgets();
    Bind("Pause", [this] { OnPauseButtonClick(); });
    Bind("Audio", [this] { OnAudioButtonClick(); });
    Bind("GiveUp", [this] { OnGameOverButtonClick(); });
    for (Node* layout : {OperatorDouble, OperatorLeft, OperatorRight}) BindDirections(layout);
    // The order must match the array in ShowTip, which uses the same index to find a tip's resting
    // place. That place is recorded here, before a tween has moved the tip.
    Node* tips[4] = {scoreTip, speedTip, levelTip, coinTip};
    for (size_t i = 0; i < 4; ++i)
        if (tips[i]) {
            tipBase_[i] = tips[i]->anchoredPosition;
            tips[i]->SetActive(false);
        }
}

void InGameUI::Refresh() {
    if (logoObj) logoObj->SetActive(false);
    ThemeHelp::UpdateAllUnder(nodePtr());
    auto& profile = PlayerInfo::Instance();
    const int op = profile.OperatorType();
    if (OperatorDouble) OperatorDouble->SetActive(op == 0);
    if (OperatorLeft) OperatorLeft->SetActive(op == 1);
    // Takes every value other than 0 and 1, so an unexpected setting still leaves the player with
    // controls.
    if (OperatorRight) OperatorRight->SetActive(op != 0 && op != 1);
    // A count-up still running would overwrite the figures set below, so it is killed first.
    auto& tweens = Context::Current().tweens;
    for (Text* label : {highScore, currentScore})
        if (label) tweens.KillTarget(label->nodePtr());
    if (highScore) highScore->text = std::to_string(profile.HighScore());
    if (currentScore) currentScore->text = std::to_string(model_->Score());
    if (currentSpeed) currentSpeed->text = SpeedText(model_->Speed);
    if (currentLines) currentLines->text = std::to_string(model_->Lines());
    if (currentLevel) currentLevel->text = std::to_string(model_->CurrentLevel.level);
    ShowAudio(profile.AudioOn());
}

// Returns a reference into the model, so Press and Release change the very flag that Repeat tests.
// Right is handled after the switch, which gives every path a return value.
bool& InGameUI::Held(Direction d) {
    switch (d) {
        case Direction::down:
            return model_->isDoubleDown;
        case Direction::left:
            return model_->isDoubleLeft;
        case Direction::right:
            break;
    }
    return model_->isDoubleRight;
}

void InGameUI::Step(Direction d) {
    switch (d) {
        case Direction::down:
            model_->TickDown();
            return;
        case Direction::left:
            model_->MoveBlock(kLeft);
            return;
        case Direction::right:
            model_->MoveBlock(kRight);
            return;
    }
}

Routine InGameUI::Repeat(Direction d) {
    // Down starts at 0.01 against 0.005, sideways at 0.15 against 0.088. After the first step the
    // timer counts from 0: at 60 frames a second (about 0.0167 s each) five frames give 0.083 and
    // six give 0.1, so a sideways step comes every sixth frame, while down steps on every frame.
    float timer = d == Direction::down ? 0.01f : 0.15f;
    const float threshold = d == Direction::down ? 0.005f : 0.088f;
    while (Held(d)) {
        // The first pass runs at the press, with the start value already past the threshold.
        timer += Context::Current().clock.deltaTime;
        if (timer > threshold) {
            Step(d);
            // Starting from zero drops any overshoot, so a long frame yields one step and not
            // several to catch up.
            timer = 0;
        }
        // The flag is tested again after the wait, so a release in between ends the routine
        // without another step.
        co_await NextFrame();
    }
}

void InGameUI::Press(Direction d) {
    // A lost game takes no new presses, while Release works at any time.
    if (model_->Lost()) return;
    auto& scheduler = Context::Current().scheduler;
    // The enum's values serve as indices, so they must stay within 0 to 2 to fit the three slots.
    RoutineId& running = repeats_[static_cast<size_t>(d)];
    // A second press replaces the first routine instead of doubling the pace.
    if (running) scheduler.Stop(running);
    Held(d) = true;
    running = scheduler.Start(Repeat(d), nodePtr());
}

void InGameUI::Release(Direction d) {
    // Only the flag changes; the routine sees it at its next test and finishes by itself. Its id
    // stays in repeats_ until the next press replaces it.
    Held(d) = false;
}

void InGameUI::ReleaseAll() {
    for (Direction d : {Direction::down, Direction::left, Direction::right}) Release(d);
}

void InGameUI::OnClickDownBtnDown() {
    Press(Direction::down);
}
void InGameUI::OnClickDownBtnUp() {
    Release(Direction::down);
}
void InGameUI::OnClickLeftBtnDown() {
    Press(Direction::left);
}
void InGameUI::OnClickLeftBtnUp() {
    Release(Direction::left);
}
void InGameUI::OnClickRightBtnDown() {
    Press(Direction::right);
}
void InGameUI::OnClickRightBtnUp() {
    Release(Direction::right);
}

void InGameUI::OnClickLeftBtn() {
    model_->isDoubleLeft = true;
    model_->MoveBlock(kLeft);
}

void InGameUI::OnClickRightBtn() {
    model_->isDoubleRight = true;
    model_->MoveBlock(kRight);
}

void InGameUI::OnRotate() {
    model_->MoveBlock(kRotate);
}

// Walks the open screens and lets whichever comes first decide: this screen, or an active one with
// an enabled backdrop. This relies on the list running from front to back. A tip without a
// backdrop is passed over and the answer is true; a popup with one, met before this node, makes it
// false.
bool InGameUI::Playable() const {
    UIManager* ui = UIManager::Find();
    if (!ui || !isShow) return false;
    for (const NodeHandle& h : ui->OpenedUIs()) {
        Node* n = h.Get();
        // A handle whose node has gone is skipped and blocks nothing.
        if (!n) continue;
        if (n == nodePtr()) return true;
        Node* backdrop = n->ActiveInHierarchy() ? n->Find("Backdrop") : nullptr;
        auto* blocker = backdrop ? backdrop->GetComponent<HitArea>() : nullptr;
        if (blocker && blocker->IsEnabled() && backdrop->ActiveInHierarchy()) return false;
    }
    return false;
}

void InGameUI::HandleKeys() {
    auto& input = Context::Current().input;
    // Releases always count, so a key let go under a popup does not stay held.
    if (input.GetKeyUp(Key::Left)) OnClickLeftBtnUp();
    if (input.GetKeyUp(Key::Right)) OnClickRightBtnUp();
    if (input.GetKeyUp(Key::Down)) OnClickDownBtnUp();
    // From here on only new presses are handled, and these need the screen to be in front.
    if (!Playable()) return;
    if (input.GetKeyDown(Key::Left)) OnClickLeftBtnDown();
    if (input.GetKeyDown(Key::Right)) OnClickRightBtnDown();
    if (input.GetKeyDown(Key::Down)) OnClickDownBtnDown();
    if (input.GetKeyDown(Key::Up) || input.GetKeyDown(Key::Space)) OnRotate();
}

void InGameUI::Update(float dt) {
    // Keys come first, so a turn pressed in this frame is applied before the model advances.
    HandleKeys();
    model_->Update(dt);
}

void InGameUI::OnPauseButtonClick() {
    // Time stops before the popup opens; enabling this screen again lifts the pause.
    UIGameTetris::SetGamePause(true);
    Manager().PushPopup(UIScreens::PauseUI);
}

void InGameUI::ShowAudio(bool on) {
    if (audioOnImage) audioOnImage->SetActive(on);
    if (audioOffImage) audioOffImage->SetActive(!on);
}

void InGameUI::OnAudioButtonClick() {
    auto& profile = PlayerInfo::Instance();
    auto& audio = AudioManager::Instance();
    if (profile.AudioOn()) {
        // The choice is kept in the profile, from which Refresh sets the icons when it next runs.
        profile.AudioOn(false);
        audio.Mute(true);
        audio.PauseMusic();
        ShowAudio(false);
        return;
    }
    audio.PlayMusicRandom();
    audio.Mute(false);
    profile.AudioOn(true);
    ShowAudio(true);
}

void InGameUI::OnGameOverButtonClick() {
    // The game stops first: no piece falls under the results and no revive offer follows.
    ReleaseAll();
    model_->Stop();
    Manager().PushPopup(UIScreens::GameOverUI);
}

void InGameUI::CountTo(Text* label, int value) {
    if (!label) return;
    auto& tweens = Context::Current().tweens;
    // The earlier tween is killed before the label is read, so two never write to one label. The
    // new one starts from the figure shown: a label at 120 with a new score of 300 counts from 120
    // to 300 in half a second, after a wait of 0.1 s.
    tweens.KillTarget(label->nodePtr());
    if (auto t =
            tweens.Number(label, static_cast<float>(ShownNumber(label)), static_cast<float>(value), 0.5f))
        t->SetDelay(0.1f);
}

void InGameUI::ShowTip(Node* tip, const std::string& text) {
    if (!tip) return;
    const Node* tips[4] = {scoreTip, speedTip, levelTip, coinTip};
    size_t i = 0;
    while (i < 4 && tips[i] != tip) ++i;
    // A node that is not one of the four tips has no recorded resting place, so it is ignored.
    if (i == 4) return;
    if (auto* label = tip->GetComponent<Text>()) label->text = text;
    auto& tweens = Context::Current().tweens;
    tweens.KillTarget(tip);
    // A tip interrupted on its way up starts again from its resting place; starting from where it
    // had got to would make quick repeats climb ever higher.
    tip->anchoredPosition = tipBase_[i];
    tip->SetActive(true);
    // The callback keeps a handle and not the pointer, because the node may be gone when the tween
    // ends.
    NodeHandle handle = tip->Handle();
    tweens.AnchoredMove(tip, tipBase_[i] + Vec2{0, kTipRise}, kTipSeconds)->OnComplete([handle] {
        if (Node* n = handle.Get()) n->SetActive(false);
    });
}

void InGameUI::UpdateScore() {
    CountTo(highScore, PlayerInfo::Instance().HighScore());
    CountTo(currentScore, model_->Score());
    // The line count changes at once, while the two scores count up.
    if (currentLines) currentLines->text = std::to_string(model_->Lines());
    ShowTip(scoreTip, std::to_string(model_->AddScore()));
}

void InGameUI::UpdateLevel() {
    // Level and reward are copied now, because the callbacks run seconds later, when the model may
    // have moved on. The coin tip comes after 1.5 s and the level tip after 4.5 s, so the 0.9 s
    // rise of the first is over before the second begins.
    const int level = model_->CurrentLevel.level;
    const int reward = model_->CurrentLevel.reward;
    auto& scheduler = Context::Current().scheduler;
    scheduler.Delay(
        kCoinTipDelay,
        [this, reward] {
            Manager().SetTotalCoinUI();
            AudioManager::Instance().PlayAudio(AudioType::Coin, false, 1, 1);
            ShowTip(coinTip, LocalizationManager::Instance().GetFormatTextByKey(
                                 "ingame.coin.tip", static_cast<long long>(reward)));
        },
        nodePtr());
    scheduler.Delay(
        kLevelTipDelay,
        [this, level] {
            // The label changes together with its tip, so until then it shows the old level unless
            // Refresh runs first.
            if (currentLevel) currentLevel->text = std::to_string(level);
            ShowTip(levelTip, LocalizationManager::Instance().GetFormatTextByKey(
                                  "ingame.level.tip", static_cast<long long>(level)));
        },
        nodePtr());
}

void InGameUI::UpdateSpeed() {
    // Copied for the same reason as in UpdateLevel: label and tip must show the speed of this
    // event, not a later one.
    const float speed = model_->Speed;
    Context::Current().scheduler.Delay(
        kSpeedTipDelay,
        [this, speed] {
            if (currentSpeed) currentSpeed->text = SpeedText(speed);
            ShowTip(speedTip, LocalizationManager::Instance().GetFormatTextByKey("ingame.speed.tip",
                                                                                 fmt::format("{}", speed)));
        },
        nodePtr());
}

}  // namespace tf
