#pragma once
#include <functional>
#include <string>

namespace tf {

// Returns the value of an environment variable, or nullptr when it is unset.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The messages locale the environment asks for, in gettext's precedence: the first entry of
// LANGUAGE, unless the locale from LC_ALL, LC_MESSAGES or LANG (first one set) is the neutral "C"
// or "POSIX", in which case nothing; else that locale. Empty when nothing usable is set.
std::string LocaleFromEnvironment(const EnvironmentLookup& getenv);

// The system's preferred locale, for example "zh_CN.UTF-8" or "en_US": the environment first, then
// the platform's preferred-language list. Empty when neither names one.
std::string SystemLocale();

}  // namespace tf
