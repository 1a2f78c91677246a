/*
 * Shows short notices one at a time: each slides in from an edge, holds and fades out. Show finds
 * or builds the Toast of the current Context and calls Enqueue, which starts the notice or leaves
 * it waiting; Update runs the clock and starts the next. An empty showing_ means idle, and between
 * calls the queue holds entries only while a notice is up.
 */
#include "ui/Toast.h"

#include <algorithm>
#include <cmath>

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/time/Ease.h"
#include "present/UIText.h"

namespace tf {
namespace {

// Where the toast of a Context lives; the node belongs to the persistent root, so scene loads keep it.
struct ToastHost {
    NodeHandle node;
};

constexpr float kPanelWidth = 620, kPanelHeight = 112;
// Below the top bar (back, title, coins), above the tray at the bottom.
constexpr float kTopOffset = -178, kBottomOffset = 250;

}  // namespace

Toast* Toast::Find() {
    if (!Context::HasCurrent()) return nullptr;
    auto* host = Context::Current().Find<ToastHost>();
    Node* n = host ? host->node.Get() : nullptr;
    return n ? n->GetComponent<Toast>() : nullptr;
}

void Toast::Show(const std::string& text, float seconds) {
    // Empty text must be refused, since an empty showing_ marks the toast as idle.
    if (!Context::HasCurrent() || text.empty()) return;
    Toast* toast = Find();
    if (!toast) {
        auto& ctx = Context::Current();
        Node* n = ctx.scenes.Persistent()->CreateChild("Toast");
        toast = n->AddComponent<Toast>();
        ctx.Get<ToastHost>().node = n->Handle();
    }
    toast->Enqueue(text, seconds);
}

void Toast::Awake() {
    node().StretchToParent();
    Node* panel = node().CreateChild("Panel");
    panel->SetSize({kPanelWidth, kPanelHeight});
    panel->AddComponent<Image>("panel", Color::Hex("#2B2F3A"))->type = Image::Type::Sliced;
    Node* label = panel->CreateChild("Label");
    label->SetSize({kPanelWidth - 72, kPanelHeight - 40});
    auto* text = label->AddComponent<Text>("", 28);
    text->color = Color::Hex("#FFFFFF");
    text->wrap = true;
    text->bestFit = true;
    text->minFontSize = 18;
    label->AddComponent<UIText>();
    panel->SetActive(false);
}

Node* Toast::Panel() const {
    return node().Find("Panel");
}

float Toast::Visibility() const {
    if (showing_.empty()) return 0;
    if (elapsed_ < kInSeconds) return EaseValue(Ease::OutExpo, elapsed_ / kInSeconds);
    // Time since the hold ended; at or below 0 the notice is fully visible. Halfway through
    // kOutSeconds the result is 0.5.
    float out = elapsed_ - kInSeconds - hold_;
    if (out <= 0) return 1;
    return 1 - std::min(1.0f, out / kOutSeconds);
}

void Toast::Enqueue(const std::string& text, float seconds) {
    // A notice that is already up or waiting says nothing new.
    if (text == showing_) return;
    for (const Notice& n : queue_)
        if (n.text == text) return;
    // A NaN would pass through the min below and keep Update's end test false for good, so the
    // notice would never go. Zero is allowed.
    if (!std::isfinite(seconds) || seconds < 0) seconds = kDefaultSeconds;
    queue_.push_back({text, std::min(seconds, 60.0f)});
    if (showing_.empty()) {
        Begin(queue_.front());
        queue_.pop_front();
    }
}

void Toast::Begin(const Notice& notice) {
    showing_ = notice.text;
    hold_ = notice.seconds;
    elapsed_ = 0;
    Node* panel = Panel();
    if (!panel) return;
    auto* label = panel->Find("Label");
    if (auto* text = label ? label->GetComponent<Text>() : nullptr) text->text = notice.text;
    if (auto* localize = label ? label->GetComponent<UIText>() : nullptr) localize->Apply();
    bool top = edge == Edge::Top;
    panel->anchorMin = panel->anchorMax = {0.5f, top ? 1.0f : 0.0f};
    // Over whatever the persistent root gained since.
    node().SetAsLastSibling();
    panel->SetActive(true);
    // Places the panel at once for elapsed 0, so it does not first appear where the last notice
    // left it.
    Apply();
}

void Toast::Apply() {
    Node* panel = Panel();
    if (!panel) return;
    // The offset is the full kSlide at visibility 0 and nothing at 1. y grows upward, so it is
    // added at the top edge and subtracted at the bottom.
    float v = Visibility();
    float base = edge == Edge::Top ? kTopOffset : kBottomOffset;
    // Comes in from the edge it sits by.
    float away = (edge == Edge::Top ? kSlide : -kSlide) * (1 - v);
    panel->anchoredPosition = {0, base + away};
    panel->groupAlpha = v;
}

void Toast::Update(float /*dt*/) {
    if (showing_.empty()) return;
    // Unscaled time: notices run on while the time scale is 0.
    elapsed_ += Context::Current().clock.unscaledDeltaTime;
    if (elapsed_ >= kInSeconds + hold_ + kOutSeconds) {
        showing_.clear();
        if (Node* panel = Panel()) panel->SetActive(false);
        if (queue_.empty()) return;
        // Copied before the pop, which destroys the queue's entry.
        Notice next = queue_.front();
        queue_.pop_front();
        Begin(next);
        return;
    }
    Apply();
}

}  // namespace tf
