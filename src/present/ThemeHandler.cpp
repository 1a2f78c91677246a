/*
 * Connects the theme colour components to the light/dark event and creates them from layout data.
 * Follow subscribes ApplyMode to ThemeManager's event, and ApplyMode picks a colour from the list
 * and passes it to the subclass's SetColor.
 */
#include "present/ThemeHandler.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/Context.h"
#include "engine/res/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "present/ThemeCameraHandler.h"
#include "present/ThemeManager.h"
#include "present/ThemeSpriteHandler.h"
#include "present/ThemeTextHandler.h"

namespace tf {

// The subscribed lambda captures this, so the subscription must be dropped before the object goes
// away.
ThemeHandler::~ThemeHandler() {
    StopFollowing();
}

void ThemeHandler::ApplyMode(bool isDark) {
    if (ThemeColors.size() < 2) {
        if (!warned_)
            spdlog::warn("{} on '{}' has {} colour(s), needs 2; colour left as it is", HandlerName(),
                         nodePtr() ? node().Name() : std::string("?"), ThemeColors.size());
        warned_ = true;
        return;
    }
    SetColor(ThemeColors[isDark ? 0 : 1]);
}

void ThemeHandler::Follow() {
    // The flag prevents a second subscription, which would apply each change twice.
    if (following_ || !Context::HasCurrent()) return;
    ThemeManager::Instance().OnThemeChangedEvent.Subscribe([this](bool dark) { ApplyMode(dark); }, this);
    following_ = true;
}

void ThemeHandler::StopFollowing() {
    if (!following_) return;
    following_ = false;
    if (!Context::HasCurrent()) return;
    if (auto* mode = Context::Current().Find<ThemeManager>())
        mode->OnThemeChangedEvent.UnsubscribeOwner(this);
}

namespace {

template <class T>
void RegisterHandler(LayoutLoader& layouts, const char* type) {
    // The lambda keeps the type pointer for later, so the text must outlive the registration; the
    // string literals passed in RegisterLayouts do.
    layouts.Register(type, [type](Node& n, const nlohmann::json& s) {
        auto* h = n.AddComponent<T>();
        if (auto it = s.find("ThemeColors"); it != s.end() && it->is_array())
            for (const auto& c : *it) {
                // A skipped entry is not replaced: two entries with one bad leave a single colour,
                // too few for ApplyMode to use.
                if (c.is_string())
                    h->ThemeColors.push_back(Color::Hex(c.get<std::string>()));
                else
                    spdlog::warn("layout: {} on '{}' has a colour that is not text; skipped", type, n.Name());
            }
    });
}

}  // namespace

void ThemeHandler::RegisterLayouts(LayoutLoader& layouts) {
    RegisterHandler<ThemeCameraHandler>(layouts, "ThemeCameraHandler");
    RegisterHandler<ThemeSpriteHandler>(layouts, "ThemeSpriteHandler");
    RegisterHandler<ThemeTextHandler>(layouts, "ThemeTextHandler");
}

}  // namespace tf
