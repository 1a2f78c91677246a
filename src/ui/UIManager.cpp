/*
 * Builds screens and popups from layouts when they are first asked for, opens them and records
 * what is open. A push goes through Get, which returns the registered instance or builds one, and
 * then calls Open; MoveFront and MoveBehind order the result among the open screens. Screens are
 * held by NodeHandle, so a destroyed one reads as null and is skipped or rebuilt. The coin counter
 * is a separate concern: between OnEnable and OnDisable it follows the PlayerInfo events.
 */
#include "ui/UIManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/Context.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "present/LocalizationManager.h"
#include "profile/PlayerInfo.h"
#include "ui/KeyFocus.h"
#include "ui/Toast.h"

namespace tf {

namespace {
// Needs a current Context; callers that can run without one, such as Find and OnDestroy, test
// HasCurrent first.
ScreenRegistry& Registry() { return Context::Current().Get<ScreenRegistry>(); }
}  // namespace

// Searches the scene roots only while the registry has no manager, and stores the hit so that
// later calls skip the walk.
UIManager* UIManager::Find() {
    if (!Context::HasCurrent()) return nullptr;
    auto& reg = Registry();
    if (reg.manager) return reg.manager;
    for (Node* root : Context::Current().scenes.Roots())
        if (auto* m = root->GetComponentInChildren<UIManager>(true)) return reg.manager = m;
    return nullptr;
}

UIManager& UIManager::Instance() {
    UIManager* m = Find();
    assert(m && "no UIManager in the scene");
    return *m;
}

std::string UIManager::Localize(const std::string& key) { return LocalizationManager::Instance().GetTextByKey(key); }

void UIManager::Awake() {
    auto& reg = Registry();
    // Awake takes only an empty slot, while Start takes it regardless, so the manager that starts
    // last is the registered one.
    if (!reg.manager) reg.manager = this;
}

void UIManager::Start() {
    Registry().manager = this;
    KeyFocus::Of(*this);
}

void UIManager::OnDestroy() {
    // Clears only its own entry, so a newer manager that has already taken the slot stays
    // registered.
    if (Context::HasCurrent() && Registry().manager == this) Registry().manager = nullptr;
}

BaseUI* UIManager::UIOf(const NodeHandle& h) {
    Node* n = h.Get();
    return n ? n->GetComponent<BaseUI>() : nullptr;
}

std::shared_ptr<Node> UIManager::LoadHidden(const std::string& path) {
    // Built under an inactive holder, so a screen's components first see OnEnable when it opens.
    auto& ctx = Context::Current();
    auto holder = Node::Create("holder");
    holder->SetActive(false);
    auto layout = ctx.layouts.Load(ctx.resources, path, holder.get());
    if (!layout) return nullptr;
    // The layout must be inactive itself before it leaves the inactive holder, or detaching it
    // would make it active.
    layout->SetActive(false);
    layout->SetParent(nullptr);
    return layout;
}

BaseUI* UIManager::Existing(UIScreens id) const {
    auto& reg = Registry();
    auto it = reg.screens.find(id);
    return it == reg.screens.end() ? nullptr : UIOf(it->second);
}

// Returns the one instance for the id, still hidden if just built; opening it is left to the
// caller. A registered handle whose node is gone falls through to a rebuild, and the new handle
// replaces it.
BaseUI* UIManager::Get(UIScreens id) {
    auto& reg = Registry();
    if (auto it = reg.screens.find(id); it != reg.screens.end())
        if (BaseUI* ui = UIOf(it->second)) {
            ui->ID = id;
            return ui;
        }
    std::string path = ScreenPath(id);
    // NONEUI never reaches the loader and ends in the same error and nullptr as a missing layout.
    auto layout = id == UIScreens::NONEUI ? nullptr : LoadHidden(path);
    if (!layout) {
        spdlog::error("not find path = {}", path);
        return nullptr;
    }
    layout->localScale = {1, 1};
    layout->StretchToParent();
    layout->SetName(ScreenName(id));
    auto* ui = layout->GetComponent<BaseUI>();
    if (!ui) {
        spdlog::error("UI预设中未找到BaseUI脚本！");
        return nullptr;
    }
    if (IsPopupId(id)) {
        ui->animatePopup = true;
        ui->hasCloseAnimation = true;
    }
    // A layout that brings its own Backdrop child keeps it and gets no second one.
    if (IsPopupId(id) && !layout->Find("Backdrop")) {
        // Every popup lies over a dimmed backdrop that takes the pointer, so nothing under it reacts.
        Node* backdrop = layout->AddChild(Node::Create("Backdrop"), 0);
        backdrop->StretchToParent();
        backdrop->sizeDelta = {4000, 4000};
        backdrop->AddComponent<Image>("white", Color(0.05f, 0.07f, 0.12f, 0.55f));
        backdrop->AddComponent<HitArea>()->blocksOnly = true;
    }
    // From here the node tree keeps the layout alive; the registry holds just a handle.
    node().AddChild(layout);
    reg.screens[id] = layout->Handle();
    ui->ID = id;
    return ui;
}

void UIManager::CannotOpen() {
    // The player stays where they were; without a word the tap would look dead.
    Toast::Show(Localize("ui.notice.cannotopen"));
}

void UIManager::PushScreen(UIScreens id) {
    BaseUI* next = Get(id);
    if (!next) {
        // Closing everything first would leave the player on an empty window.
        spdlog::error("PushScreen({}): the screen could not be made; staying where we are", ScreenName(id));
        CannotOpen();
        return;
    }
    // The old screen closes before the new one opens, and only once Get has succeeded. Pushing the
    // screen that is already current closes and reopens it.
    if (BaseUI* cur = CurrentScreen()) cur->Close();
    next->Open();
}

// Unlike PushScreen, this leaves the current screen open, so the popup comes up over it.
void UIManager::PushPopup(UIScreens id) {
    BaseUI* popup = Get(id);
    if (!popup) {
        spdlog::error("PushPopup({}): the popup could not be made", ScreenName(id));
        CannotOpen();
        return;
    }
    popup->Open();
}

void UIManager::PushCoinPopup(CoinShowType type) {
    BaseUI* popup = Get(UIScreens::CoinPopup);
    if (!popup) return CannotOpen();
    // The hook runs before Open, so the popup knows its type by the time it shows. With no hook
    // set the type is dropped and the popup opens as it is.
    if (setCoinPopupType) setCoinPopupType(popup, type);
    popup->Open();
}

void UIManager::ShowTipsPopup(int showTipType, int achievement) {
    BaseUI* popup = Get(UIScreens::TipPopup);
    if (!popup) return CannotOpen();
    if (setTipPopup) setTipPopup(popup, showTipType, achievement);
    popup->Open();
}

// Also sweeps dead handles out of both lists. currentScreen_ is left alone, so a caller removing
// the current screen must set the next one itself.
void UIManager::Remove(BaseUI* ui) {
    if (!ui) return;
    Node* n = ui->nodePtr();
    openedUIs_.remove_if([n](const NodeHandle& h) { return h.Get() == n || !h.Alive(); });
    std::erase_if(mPreWindowStack_, [n](const NodeHandle& h) { return h.Get() == n || !h.Alive(); });
}

// Keeps each screen on the stack at most once, newest last: adding A to [A, B, C] gives [B, C, A].
void UIManager::AddWindowToStack(BaseUI* ui) {
    if (!ui) return;
    Node* n = ui->nodePtr();
    std::erase_if(mPreWindowStack_, [n](const NodeHandle& h) { return h.Get() == n; });
    mPreWindowStack_.push_back(n->Handle());
}

// Peeks from the newest entry down, skipping those whose node is gone; nothing is popped.
BaseUI* UIManager::GetPreWindow() const {
    for (auto it = mPreWindowStack_.rbegin(); it != mPreWindowStack_.rend(); ++it)
        if (BaseUI* ui = UIOf(*it)) return ui;
    return nullptr;
}

BaseUI* UIManager::CurrentScreen() const { return UIOf(currentScreen_); }

BaseUI* UIManager::FrontScreen(const BaseUI* except) const {
    for (const NodeHandle& h : openedUIs_)
        if (Node* n = h.Get())
            if (auto* screen = n->GetComponent<BaseUI>();
                screen && screen != except && screen->isShow && n->ActiveInHierarchy())
                return screen;
    return nullptr;
}

void UIManager::SetCurrentScreen(BaseUI* ui) {
    // Raised before currentScreen_ changes, so a subscriber calling CurrentScreen still gets the
    // old screen. Clearing to null or setting the same screen raises nothing.
    if (ui != CurrentScreen() && ui) OnChangeCurrentScreen.Raise(ui->ID);
    currentScreen_ = ui ? ui->node().Handle() : NodeHandle{};
}

// Moving B in front while A is open and current turns the open list [A] into [B, A], puts A on the
// previous stack and makes B current. Remove comes first so that B is not listed twice. The coin
// group is raised last, since B has just become the last sibling. The screen must not be null.
void UIManager::MoveFront(BaseUI* ui) {
    Remove(ui);
    if (!openedUIs_.empty()) ui->node().SetAsLastSibling();
    openedUIs_.push_front(ui->node().Handle());
    if (BaseUI* cur = CurrentScreen()) AddWindowToStack(cur);
    SetCurrentScreen(ui);
    // The coin counter draws over every screen.
    if (Node* coin = coinObj_.Get(); coin && coin->Parent() == nodePtr()) coin->SetAsLastSibling();
}

// Changes only the lists: the sibling order and the current screen stay as they are, but Remove
// also takes the screen off the previous stack.
void UIManager::MoveBehind(BaseUI* ui) {
    Remove(ui);
    openedUIs_.push_back(ui->node().Handle());
}

// Hides the windows on the previous stack, newest first; an open screen that is not on it stays
// open. Each entry is popped before its node is deactivated, so the loop holds no iterator that a
// disable handler could invalidate. isShow is cleared directly, without going through Close.
void UIManager::CloseAllWindows() {
    while (!mPreWindowStack_.empty()) {
        NodeHandle h = mPreWindowStack_.back();
        mPreWindowStack_.pop_back();
        if (Node* n = h.Get()) {
            spdlog::info("closeall ui name:{}", n->Name());
            n->SetActive(false);
            if (BaseUI* ui = n->GetComponent<BaseUI>()) {
                ui->isShow = false;
                Node* nn = n;
                openedUIs_.remove_if([nn](const NodeHandle& x) { return x.Get() == nn; });
            }
        }
    }
}

// Finds the screen through the previous stack alone, so one that is not on it is left untouched.
void UIManager::ClearSceneById(UIScreens id) {
    for (auto it = mPreWindowStack_.begin(); it != mPreWindowStack_.end(); ++it) {
        BaseUI* ui = UIOf(*it);
        if (!ui || ui->ID != id) continue;
        Node* n = ui->nodePtr();
        // This invalidates the iterator, so the node was fetched beforehand and the function
        // returns without looping on.
        mPreWindowStack_.erase(it);
        openedUIs_.remove_if([n](const NodeHandle& x) { return x.Get() == n; });
        n->SetActive(false);
        n->Destroy();
        auto& reg = Registry();
        // Dropped only if the handle is already dead; otherwise the entry stays, and Get rebuilds
        // once the node is gone.
        if (auto f = reg.screens.find(id); f != reg.screens.end() && f->second.Get() == nullptr) reg.screens.erase(f);
        return;
    }
}

void UIManager::OnEnable() {
    if (Node* obj = node().Find("CoinObj")) {
        coinObj_ = obj->Handle();
        if (Node* t = obj->Find("TotalCoin")) totalCoin_ = t->Handle();
        if (Node* bg = obj->Find("TotalCoinbg")) totalCoinBg_ = bg->Handle();
        if (Node* ic = obj->Find("TotalCoinbg/TotalCoinIcon")) totalCoinIcon_ = ic->Handle();
        else if (Node* ic2 = obj->Find("TotalCoinIcon")) totalCoinIcon_ = ic2->Handle();
    }
    if (Node* bg = totalCoinBg_.Get()) {
        coinBgSize_ = bg->Size();
        // The counter is the shop's door: a tap opens the buy-coins popup.
        if (auto* buy = bg->GetComponent<Button>()) {
            // Unsubscribing first keeps a single handler when the manager is enabled again, so one
            // tap opens one popup.
            buy->clicked.UnsubscribeOwner(this);
            buy->clicked.Subscribe([this] { BuyCoinOnclick(); }, this);
        }
    }
    if (Node* ic = totalCoinIcon_.Get()) coinIconPos_ = ic->LocalPosition();
    // SetTotalCoinUIBg does nothing until this is set, because its offsets build on the size and
    // icon position read above.
    coinLaidOut_ = true;
    auto& profile = PlayerInfo::Instance();
    profile.CoinEvent.Subscribe([this] { SetTotalCoinUI(); }, this);
    profile.CoinUpdateEvent.Subscribe([this](float from, float to) { UpdateTotalCoinUI(from, to); }, this);
    SetTotalCoinUI();
}

void UIManager::OnDisable() {
    if (!Context::HasCurrent()) return;
    if (auto* profile = Context::Current().Find<PlayerInfo>()) {
        profile->CoinEvent.UnsubscribeOwner(this);
        profile->CoinUpdateEvent.UnsubscribeOwner(this);
    }
}

void UIManager::SetCoinObj(bool show) {
    if (Node* n = coinObj_.Get()) n->SetActive(show);
}

void UIManager::SetTotalCoinUI() {
    // A running count-up writes the label itself, so the text is left to it; the background is
    // still refreshed. A label with empty text stays empty.
    bool counting = coinCount_ && coinCount_->IsActive();
    if (Node* t = totalCoin_.Get())
        if (auto* label = t->GetComponent<Text>(); label && !label->text.empty() && !counting)
            label->text = std::to_string(PlayerInfo::Instance().Coin());
    SetTotalCoinUIBg();
}

void UIManager::UpdateTotalCoinUI(float oldBalance, float newBalance) {
    if (Node* t = totalCoin_.Get())
        if (auto* label = t->GetComponent<Text>()) {
            // The earlier count must stop first, or two tweens would write the same label.
            if (coinCount_) coinCount_->Kill();
            coinCount_ = Context::Current().tweens.Number(label, oldBalance, newBalance, 0.5f);
            coinCount_->SetDelay(0.1f).SetUnscaled();
        }
    SetTotalCoinUIBg();
}

// Widens the background by 16 and moves the icon left by 15 for each digit after the first: a
// balance of 1250 has four digits, giving 48 and 45. Both start from the stored base values, so
// repeated calls do not add up. It measures the profile's balance, not the number the label is
// counting through.
void UIManager::SetTotalCoinUIBg() {
    if (!coinLaidOut_) return;
    int n = static_cast<int>(std::to_string(PlayerInfo::Instance().Coin()).size());
    if (n < 2) return;
    if (Node* bg = totalCoinBg_.Get()) bg->SetSize({coinBgSize_.x + 16.0f * (n - 1), coinBgSize_.y});
    if (Node* ic = totalCoinIcon_.Get()) ic->SetLocalPosition({coinIconPos_.x - 15.0f * (n - 1), coinIconPos_.y});
}

}  // namespace tf
