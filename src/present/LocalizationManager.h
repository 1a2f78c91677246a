#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "present/LanguageType.h"

namespace tf {

// The game's text table: one row per key, a column per language. The language is fixed when the
// manager is enabled; the table is read from `keysFile` on the first lookup and kept for the run.
class LocalizationManager {
  public:
    LocalizationManager() = default;
    explicit LocalizationManager(std::string keysFile) : keysFile_(std::move(keysFile)) {}
    // The process's manager (the current Context's), created empty on first use.
    static LocalizationManager& Instance();

    // The table text. Only a text given before the first lookup is read.
    void SetKeysFile(std::string text) { keysFile_ = std::move(text); }

    // Marks the manager as enabled (from then on LocalizedStringOrSource translates) and picks the
    // language from a locale such as "zh_TW.UTF-8", or a "--lang" value ("en", "zh", "zh-Hant").
    void Enable(std::string_view locale);
    bool IsEnabled() const { return enabled_; }

    LanguageType languageType() const { return languageType_; }
    // The table column of the language: 1 for English, 2 for both Chinese languages.
    int LangugeIndex() const;
    // The resource name of the language's font.
    std::string_view FontResourceName() const { return FontResourceName(languageType_); }

    // The text of `key`, or the key itself when the table has none.
    std::string GetTextByKey(std::string_view key);
    // The text with every "{0}" replaced by `value`, or the key itself when the table has none.
    std::string GetFormatTextByKey(std::string_view key, std::string_view value);
    std::string GetFormatTextByKey(std::string_view key, long long value);
    // The text with "{0}", "{1}", ... replaced by the values in order, or the key itself.
    std::string GetFormatTextByKey(std::string_view key, std::initializer_list<std::string_view> values);
    // `source` unchanged until the manager is enabled, its text afterwards.
    std::string LocalizedStringOrSource(std::string_view source);

    static LanguageType LanguageFromLocale(std::string_view locale);
    static std::string_view FontResourceName(LanguageType language);
    // "{0}", "{1}", ... replaced by the values in order; other braces stay as they are.
    static std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values);
    // Labels write line breaks as the two characters backslash and n.
    static std::string ReplaceEscapedLineBreaks(std::string_view text);

  private:
    const std::string* Find(std::string_view key);
    void BuildTable();

    std::string keysFile_;
    LanguageType languageType_ = LanguageType::English;
    bool enabled_ = false;
    bool built_ = false;
    std::unordered_map<std::string, std::string> table_;
};

}  // namespace tf
