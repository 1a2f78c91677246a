/*
 * Chooses a language from a locale string and answers text lookups from a table built once out of
 * CSV text. Each lookup goes through Find, which builds the table on first use with the column of
 * the language set at that moment. SetKeysFile and Enable therefore have to come before the first
 * lookup, and GetTextByKey counts as one even while the manager is not enabled. A key without text
 * falls back to the key itself, so a gap in the table shows up as a raw key.
 */
#include "present/LocalizationManager.h"

#include "engine/Context.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "present/CSVReader.h"

#include "engine/util/Strings.h"

namespace tf {

namespace {

constexpr std::string_view kLineTag = "%tag_line%";

// "zh_Hant_TW.UTF-8@x" -> {"zh", "hant", "tw"}: lower case, '-' read as '_', no encoding or modifier.
std::vector<std::string> LocaleParts(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Starting with one empty part means parts[0] exists even for an empty locale, which
    // LanguageFromLocale relies on.
    std::vector<std::string> parts(1);
    for (char c : locale) {
        if (c == '_' || c == '-')
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return parts;
}

}  // namespace

void LocalizationManager::Enable(std::string_view locale) {
    enabled_ = true;
    languageType_ = LanguageFromLocale(locale);
}

// Both Chinese languages read column 2; in this class only the font name tells them apart.
int LocalizationManager::LangugeIndex() const {
    return languageType_ == LanguageType::English ? 1 : 2;
}

std::string LocalizationManager::GetTextByKey(std::string_view key) {
    const std::string* text = Find(key);
    return text ? *text : std::string(key);
}

std::string LocalizationManager::GetFormatTextByKey(std::string_view key, std::string_view value) {
    const std::string* text = Find(key);
    return text ? FormatText(*text, {value}) : std::string(key);
}

std::string LocalizationManager::GetFormatTextByKey(std::string_view key, long long value) {
    // The temporary string lives until the whole call has returned, so the view into it stays
    // valid.
    return GetFormatTextByKey(key, std::string_view(std::to_string(value)));
}

std::string LocalizationManager::GetFormatTextByKey(std::string_view key,
                                                    std::initializer_list<std::string_view> values) {
    const std::string* text = Find(key);
    return text ? FormatText(*text, values) : std::string(key);
}

std::string LocalizationManager::LocalizedStringOrSource(std::string_view source) {
    return enabled_ ? GetTextByKey(source) : std::string(source);
}

LanguageType LocalizationManager::LanguageFromLocale(std::string_view locale) {
    const std::vector<std::string> parts = LocaleParts(locale);
    if (parts[0] != "zh") return LanguageType::English;
    const auto has = [&parts](std::string_view part) {
        return std::find(parts.begin() + 1, parts.end(), part) != parts.end();
    };
    // The script decides before the region: zh_Hans_HK is simplified.
    if (has("hant")) return LanguageType::ChineseTraditional;
    if (has("hans")) return LanguageType::ChineseSimplified;
    // Without a script the region decides: zh_TW is traditional, while plain "zh" falls through to
    // simplified.
    if (has("tw") || has("hk") || has("mo")) return LanguageType::ChineseTraditional;
    return LanguageType::ChineseSimplified;
}

std::string_view LocalizationManager::FontResourceName(LanguageType language) {
    switch (language) {
        case LanguageType::ChineseSimplified:
            return "Fonts/Font_Simplified";
        case LanguageType::ChineseTraditional:
            return "Fonts/Font_Traditional";
        case LanguageType::English:
            break;
    }
    return "Fonts/Font_English";
}

std::string LocalizationManager::FormatText(std::string_view text,
                                            std::initializer_list<std::string_view> values) {
    // One pass, so a value that itself holds "{1}" is not formatted again.
    std::string result;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '{') {
            size_t end = pos + 1;
            size_t index = 0;
            // Reads at most three digits, which keeps the index at 999 or below. "{12}" gives
            // index 12, while "{1234}" stops at the 4, finds no closing brace and stays as
            // written.
            while (end < text.size() && end - pos <= 3 && std::isdigit(static_cast<unsigned char>(text[end])))
                index = index * 10 + static_cast<size_t>(text[end++] - '0');
            if (end > pos + 1 && end < text.size() && text[end] == '}' && index < values.size()) {
                result += values.begin()[index];
                pos = end + 1;
                continue;
            }
        }
        // An unmatched brace is copied alone and the scan goes on right after it, so "{{0}"
        // becomes "{" plus the value.
        result += text[pos++];
    }
    return result;
}

std::string LocalizationManager::ReplaceEscapedLineBreaks(std::string_view text) {
    return ReplaceAll(text, "\\n", "\n");
}

// The pointer leads into table_, which nothing changes after BuildTable, so it stays good while
// the manager lives.
const std::string* LocalizationManager::Find(std::string_view key) {
    if (!built_) BuildTable();
    auto it = table_.find(std::string(key));
    return it == table_.end() ? nullptr : &it->second;
}

void LocalizationManager::BuildTable() {
    // Set before reading, so an empty table is not built again on each lookup.
    built_ = true;
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(keysFile_);
    const int column = LangugeIndex();
    for (int row = 0; row < grid.Height(); ++row) {
        const std::string& key = grid.At(0, row);
        if (key.empty()) continue;
        // The first row with text wins. A row with an empty text is not stored, so a later row
        // with the same key can still supply one.
        if (table_.contains(key)) {
            spdlog::error("KEY ALLREADY EXISTS = {}", key);
            continue;
        }
        const std::string& text = grid.At(column, row);
        if (text.empty()) {
            spdlog::warn("Null ref in key : {}", key);
            continue;
        }
        table_.emplace(key, ReplaceAll(text, kLineTag, "\n"));
    }
}

LocalizationManager& LocalizationManager::Instance() { return Context::Current().Get<LocalizationManager>(); }

}  // namespace tf
