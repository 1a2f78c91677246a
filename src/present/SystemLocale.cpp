/*
 * Works out the user's locale name from the environment first and from SDL second. SystemLocale
 * hands std::getenv to LocaleFromEnvironment as a function, and turns to SDL only when the result
 * is empty.
 */
#include "present/SystemLocale.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace tf {

namespace {

std::string_view Lookup(const EnvironmentLookup& getenv, const char* name) {
    const char* value = getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

bool IsNeutral(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

}  // namespace

std::string LocaleFromEnvironment(const EnvironmentLookup& getenv) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Lookup(getenv, name);
        if (!locale.empty()) break;
    }
    // Returning before LANGUAGE is read means that it has no effect under a neutral or unset
    // locale.
    if (IsNeutral(locale)) return {};
    std::string_view languages = Lookup(getenv, "LANGUAGE");
    while (!languages.empty()) {
        size_t colon = languages.find(':');
        // Empty entries are skipped, so ":de:en" gives "de". Without a colon, npos makes substr
        // take the whole rest.
        std::string_view first = languages.substr(0, colon);
        if (!first.empty()) return std::string(first);
        if (colon == std::string_view::npos) break;
        languages.remove_prefix(colon + 1);
    }
    return std::string(locale);
}

std::string SystemLocale() {
    std::string locale = LocaleFromEnvironment([](const char* name) { return std::getenv(name); });
    if (!locale.empty()) return locale;
    SDL_Locale* preferred = SDL_GetPreferredLocales();
    if (!preferred) return {};
    if (preferred[0].language) {
        locale = preferred[0].language;
        if (preferred[0].country) locale += std::string("_") + preferred[0].country;
    }
    // The caller owns SDL's list, so it is freed once its strings are copied into locale.
    SDL_free(preferred);
    return locale;
}

}  // namespace tf
