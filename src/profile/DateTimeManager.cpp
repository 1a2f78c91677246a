/*
 * Keeps the first and last opening dates in the preferences and works out the days between
 * openings. Awake registers the first instance in the Context's Registration, and Start then
 * updates the dates. A later instance marks itself duplicate, skips that update and is removed
 * through the scheduler.
 */
#include "profile/DateTimeManager.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"
#include "engine/scene/Node.h"
#include "profile/Calendar.h"
#include "profile/DateText.h"
#include "profile/StoredRead.h"

namespace tf {

namespace {
constexpr const char* kFirstOpened = "firstOpenedDate";
constexpr const char* kLastOpened = "lastOpenedDate";
}  // namespace

DateTimeManager* DateTimeManager::Instance() {
    auto* registration = Context::Current().Find<Registration>();
    return registration ? registration->instance : nullptr;
}

void DateTimeManager::Awake() {
    // Remembered so that OnDestroy can tell whether the current Context is still the one it
    // registered with.
    ctx_ = &Context::Current();
    auto& registration = ctx_->Get<Registration>();
    if (registration.instance == nullptr) {
        registration.instance = this;
        return;
    }
    // Removing a component inside its own Awake would pull it from under AddComponent, so the
    // duplicate goes quiet now and leaves on the next frame.
    duplicate_ = true;
    SetEnabled(false);
    Node* owner = &node();
    Component* self = this;
    ctx_->scheduler.Delay(
        0, [owner, self] { owner->RemoveComponent(self); }, owner, true);
}

void DateTimeManager::Start() {
    if (!duplicate_) UpdateDateData();
}

void DateTimeManager::OnDestroy() {
    // The Context may already be tearing down its managers; only ours may be cleared.
    if (duplicate_ || !Context::HasCurrent() || &Context::Current() != ctx_) return;
    if (auto* registration = ctx_->Find<Registration>(); registration && registration->instance == this)
        registration->instance = nullptr;
}

void DateTimeManager::UpdateDateData() {
    // Falls back to the current Context when called before Awake has stored one.
    Context& ctx = ctx_ ? *ctx_ : Context::Current();
    Preferences& prefs = ctx.prefs();
    const Date today = Calendar::Of(ctx).Today();

    // The first date is written only when missing or empty. A value of another type is logged and
    // kept, so an existing entry is never overwritten.
    auto first = prefs.Get(kFirstOpened);
    if (!first || (std::holds_alternative<std::string>(*first) && std::get<std::string>(*first).empty()))
        prefs.SetString(kFirstOpened, DateTimeText(today));
    else if (!std::holds_alternative<std::string>(*first))
        spdlog::warn("DateTimeManager: \"{}\" holds no text; left as it is", kFirstOpened);

    // Must be read before the write at the end replaces it. With 2024-05-14 stored and today
    // 2024-05-17, lastOpenedDays becomes 3.
    const std::string last = ReadStoredText(prefs, kLastOpened, ShortDateText(today));
    if (auto lastDate = ParseDateText(last)) {
        lastOpenedDays = DaysBetween(*lastDate, today);
    } else {
        spdlog::warn("DateTimeManager: \"{}\" holds no date (\"{}\"); taken as today", kLastOpened, last);
        lastOpenedDays = 0;
    }
    // From here the stored date is today, so another call on the same day sets lastOpenedDays to
    // 0.
    prefs.SetString(kLastOpened, ShortDateText(today));
}

}  // namespace tf
