/*
 * Tests the path from the user's locale to a finished text: environment variables give a locale
 * name, the name selects a language, the language selects a font and a table column, and a key
 * selects the row. The early tests use a small table written for them, with rows that trigger the
 * special cases. The last group reads the real table from disk and compares it with the keys the
 * game looks up. A lookup that fails answers with the key itself, and many of the checks lean on
 * that rule.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "present/CSVReader.h"
#include "present/LocalizationManager.h"
#include "present/SystemLocale.h"
#include "support/LogCapture.h"

namespace tf {
namespace {

// The columns are key, English and Chinese. The header carries the comment mark, so it is dropped
// like any other commented row. Three rows are irregular on purpose: farewell has no English text,
// note holds the mark inside its text, and the last one has no key.
constexpr const char* kTable =
    "[@comment] key,English,Chinese\n"
    "greeting,Hello,你好\n"
    "farewell,,再见\n"
    "twoLines,First line.%tag_line%Second line.,第一行。%tag_line%第二行。\n"
    "level,Level {0},第{0}关\n"
    "share,I scored {0} in {1},我在{0}拿了{1}分\n"
    "note,mentions [@comment] so it is dropped,无\n"
    ",orphan text,孤儿\n";

// Each call builds a new manager, which matters because a manager keeps the table it read at its
// first lookup. Several languages can thus be compared within one test.
LocalizationManager EnabledManager(const char* locale, const std::string& table = kTable) {
    LocalizationManager manager(table);
    manager.Enable(locale);
    return manager;
}

// Traditional Chinese has no column of its own. It shares column 2 with simplified Chinese and
// differs in the font, so the language type cannot be worked out from the column index.
TEST(LocalizationLanguage, TraditionalChineseReadsTheChineseColumnAndUsesTheTraditionalFont) {
    LocalizationManager manager = EnabledManager("zh_TW.UTF-8");
    EXPECT_EQ(manager.languageType(), LanguageType::ChineseTraditional);
    EXPECT_EQ(manager.LangugeIndex(), 2);
    EXPECT_EQ(manager.FontResourceName(), "Fonts/Font_Traditional");
    EXPECT_EQ(manager.GetTextByKey("greeting"), "你好");
}

TEST(LocalizationLanguage, EachLanguageHasItsColumnAndFont) {
    struct Case {
        const char* locale;
        LanguageType language;
        int column;
        const char* font;
    };
    // zh-Hant has a hyphen, no region and no encoding, so the script alone must be enough to
    // choose traditional Chinese.
    for (const Case& c : {Case{"en_GB.UTF-8", LanguageType::English, 1, "Fonts/Font_English"},
                          Case{"zh_CN.UTF-8", LanguageType::ChineseSimplified, 2, "Fonts/Font_Simplified"},
                          Case{"zh-Hant", LanguageType::ChineseTraditional, 2, "Fonts/Font_Traditional"}}) {
        LocalizationManager manager = EnabledManager(c.locale);
        EXPECT_EQ(manager.languageType(), c.language) << c.locale;
        EXPECT_EQ(manager.LangugeIndex(), c.column) << c.locale;
        EXPECT_EQ(manager.FontResourceName(), c.font) << c.locale;
        EXPECT_EQ(manager.GetTextByKey("greeting"), c.column == 1 ? "Hello" : "你好") << c.locale;
    }
}

// Only the exact language part zh, in upper or lower case, is Chinese, so zhx_CN falls back to
// English along with everything unknown. The regions TW, HK and MO mean traditional, but a script
// named in the locale outranks the region: zh_Hans_HK is simplified although zh_HK is traditional.
// Encoding and modifier suffixes have no effect.
TEST(LocalizationLanguage, LocaleNamesMapToLanguages) {
    const LanguageType E = LanguageType::English, S = LanguageType::ChineseSimplified,
                       T = LanguageType::ChineseTraditional;
    const std::map<std::string, LanguageType> cases = {
        {"zh", S},          {"zh_CN", S},        {"zh_CN.UTF-8", S}, {"zh_SG", S},   {"zh_Hans", S},
        {"zh_Hans_HK", S},  {"zh-Hans-CN", S},   {"zh_MY", S},       {"zh_TW", T},   {"zh_TW.UTF-8", T},
        {"zh_HK", T},       {"zh_MO.Big5@x", T}, {"zh_Hant", T},     {"zh-Hant", T}, {"zh_Hant_TW", T},
        {"ZH_tw", T},       {"en", E},           {"en_US.UTF-8", E}, {"C", E},       {"", E},
        {"fr_FR.UTF-8", E}, {"zhx_CN", E},       {"ja_JP", E},
    };
    // The quotes around the locale make the empty case visible in a failure message.
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(LocalizationManager::LanguageFromLocale(locale), language) << '"' << locale << '"';
}

// An empty cell counts as a missing text for that language alone: English answers with the key and
// logs a warning, while Chinese still finds its own text. There is no fallback from one language
// to the other.
TEST(LocalizationTable, EmptyEnglishCellLeavesTheKeyUnresolvedWithAWarning) {
    // The pattern prints the level, a bar and the message, so severity and wording are compared as
    // one string. The capture starts before the managers exist so that it misses nothing they log.
    test::CapturedLog log{"%l|%v"};
    LocalizationManager english = EnabledManager("en");
    EXPECT_EQ(english.GetTextByKey("farewell"), "farewell");
    EXPECT_EQ(EnabledManager("zh").GetTextByKey("farewell"), "再见");
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "warning|Null ref in key : farewell"), lines.end());
}

// A table row ends at a line feed, so a text cannot hold one directly. The tag stands in for it
// and is replaced on the way out.
TEST(LocalizationTable, TagLineBecomesALineBreak) {
    EXPECT_EQ(EnabledManager("en").GetTextByKey("twoLines"), "First line.\nSecond line.");
    EXPECT_EQ(EnabledManager("zh").GetTextByKey("twoLines"), "第一行。\n第二行。");
}

TEST(LocalizationTable, DuplicateKeyKeepsTheFirstTextAndLogsAnError) {
    test::CapturedLog log{"%l|%v"};
    // The small table ends with a line feed, so the extra text becomes a row of its own.
    LocalizationManager manager = EnabledManager("en", std::string(kTable) + "greeting,Hi again,又见面了\n");
    EXPECT_EQ(manager.GetTextByKey("greeting"), "Hello");
    const std::vector<std::string> lines = log.Lines();
    // Counts the exact line, so that one duplicate row gives one error, neither none nor several.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "error|KEY ALLREADY EXISTS = greeting"), 1);
}

// Three ways for a key to have no text. The row for note is gone because the mark inside its text
// removes the whole row, and the row without a key does not make the empty key answer with "orphan
// text". Formatting an unknown key also returns it unchanged.
TEST(LocalizationTable, MissingCommentedAndKeylessRowsAnswerWithTheKey) {
    LocalizationManager manager = EnabledManager("en");
    EXPECT_EQ(manager.GetTextByKey("absent"), "absent");
    EXPECT_EQ(manager.GetTextByKey("note"), "note");
    EXPECT_EQ(manager.GetTextByKey(""), "");
    EXPECT_EQ(manager.GetFormatTextByKey("absent", 7), "absent");
}

// The table may be supplied after Enable, as long as that happens before the first lookup. From
// then on a new table is ignored, so a lookup made too early fixes the manager to whatever it had
// at that moment.
TEST(LocalizationTable, IsReadOnFirstLookupAndThenFixed) {
    LocalizationManager manager;
    manager.Enable("en");
    manager.SetKeysFile(kTable);
    EXPECT_EQ(manager.GetTextByKey("greeting"), "Hello");
    manager.SetKeysFile("greeting,Changed,变了\n");
    EXPECT_EQ(manager.GetTextByKey("greeting"), "Hello");
}

// With no table at all the lookup still returns something that can be shown, and the caller has no
// error to handle.
TEST(LocalizationTable, MissingTableAnswersEveryKeyWithItself) {
    LocalizationManager manager;
    manager.Enable("zh_CN");
    EXPECT_EQ(manager.GetTextByKey("greeting"), "greeting");
}

// An argument can be a number, a text or a list. In a list the position is the index, so "900"
// fills {0} and "Classic" fills {1}.
TEST(LocalizationFormat, FillsArgumentsInTheLanguagesOrder) {
    LocalizationManager english = EnabledManager("en");
    EXPECT_EQ(english.GetFormatTextByKey("level", 12), "Level 12");
    EXPECT_EQ(english.GetFormatTextByKey("level", "seven"), "Level seven");
    EXPECT_EQ(english.GetFormatTextByKey("share", {"900", "Classic"}), "I scored 900 in Classic");
    EXPECT_EQ(EnabledManager("zh").GetFormatTextByKey("level", 3), "第3关");
}

// The first case proves the single pass: the argument "{1}" goes in for {0} and is not expanded
// again, although a second argument exists. In the third case {1} stays because one argument
// reaches only index 0. Unclosed or non-numeric braces are copied as they are, which lets a text
// contain braces freely.
TEST(LocalizationFormat, ReplacesOnlyKnownPlaceholdersInOnePass) {
    EXPECT_EQ(LocalizationManager::FormatText("{0} and {1}", {"{1}", "b"}), "{1} and b");
    EXPECT_EQ(LocalizationManager::FormatText("{0}{0}", {"x"}), "xx");
    EXPECT_EQ(LocalizationManager::FormatText("{1} {x} {0 {} {", {"a"}), "{1} {x} {0 {} {");
    EXPECT_EQ(LocalizationManager::FormatText("100% {0}", {}), "100% {0}");
}

// The input holds a backslash followed by the letter n, two characters, and the pair becomes one
// line feed. Other escapes stay, and a backslash parted from its n by a space is not a pair.
TEST(LocalizationFormat, EscapedLineBreaksBecomeLineBreaks) {
    EXPECT_EQ(LocalizationManager::ReplaceEscapedLineBreaks("Unlocks at\\nLevel 5\\n"),
              "Unlocks at\nLevel 5\n");
    EXPECT_EQ(LocalizationManager::ReplaceEscapedLineBreaks("a\\tb \\ n"), "a\\tb \\ n");
}

// Until Enable is called the source text passes through unchanged, even though the table has a
// matching key. Afterwards a key without a row still gives back the source.
TEST(LocalizationEnable, SourceStaysUnchangedUntilEnabled) {
    LocalizationManager manager(kTable);
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_EQ(manager.LocalizedStringOrSource("greeting"), "greeting");
    manager.Enable("en_US");
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_EQ(manager.LocalizedStringOrSource("greeting"), "Hello");
    EXPECT_EQ(manager.LocalizedStringOrSource("absent"), "absent");
}

// LANGUAGE comes first, then LC_ALL, LC_MESSAGES and LANG, and a variable set to the empty text
// counts as unset. LANGUAGE is a list split at colons whose first non-empty entry wins, so
// zh_TW:en gives zh_TW and :zh_CN gives zh_CN. It applies only when the other variables name a
// real locale: with LANG=C, or with nothing else set, the answer is empty. C and POSIX also give
// an empty answer, with or without an encoding.
TEST(SystemLocaleLookup, FollowsGettextPrecedence) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{{"LANG", "zh_CN.UTF-8"}}, "zh_CN.UTF-8"},
        {{{"LC_ALL", "zh_TW.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "en_US.UTF-8"}}, "zh_TW.UTF-8"},
        {{{"LC_MESSAGES", "zh_HK"}, {"LANG", "en_US"}}, "zh_HK"},
        {{{"LC_ALL", ""}, {"LANG", "zh_CN"}}, "zh_CN"},
        {{{"LANGUAGE", "zh_TW:en"}, {"LANG", "en_US.UTF-8"}}, "zh_TW"},
        {{{"LANGUAGE", ":zh_CN"}, {"LC_ALL", "en_US"}}, "zh_CN"},
        {{{"LANGUAGE", "zh_TW"}, {"LANG", "C"}}, ""},
        {{{"LANGUAGE", "zh_TW"}}, ""},
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LC_ALL", "POSIX"}, {"LANG", "zh_CN"}}, ""},
    };
    for (const Case& c : cases) {
        // Behaves like getenv, with a null pointer for an unset name and "" for an empty one, so
        // the two can be told apart. The returned pointer stays valid because it leads into the
        // case itself, which outlives the call.
        const auto lookup = [&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        std::string described;
        // Spells out the variables of the case, since the expected value alone would not show
        // which one failed.
        for (const auto& [name, value] : c.env) described += name + "=" + value + " ";
        EXPECT_EQ(LocaleFromEnvironment(lookup), c.expected) << described;
    }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // The old value is copied before setenv runs, because setenv may invalidate the pointer that
    // getenv returned. The name is kept as a bare pointer, so it must outlive this object, as a
    // string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    // A variable that was unset is removed again rather than set to the empty text, which keeps
    // the two states distinct for later tests.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    // No value means the variable was unset, which is not the same as a stored empty text.
    std::optional<std::string> old_;
};

TEST(SystemLocaleLookup, ReadsTheProcessEnvironment) {
    // LANGUAGE outranks LC_ALL, so a value from the developer's own session would decide the
    // result if it were not blanked here.
    ScopedEnv language("LANGUAGE", "");
    ScopedEnv all("LC_ALL", "zh_HK.UTF-8");
    EXPECT_EQ(SystemLocale(), "zh_HK.UTF-8");
}

// Binary mode hands over the bytes untouched, so a carriage return in the file reaches the test
// that looks for it. If the file cannot be opened the result is an empty string, which the callers
// have to notice.
std::string ReadShippedTable() {
    std::ifstream file(TENFOLD_SOURCE_DATA_DIR "/text/localization.csv", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The keys that the real table must be able to answer. Many are put together from parts, so a
// group, mode or screen added here brings all its keys along.
std::vector<std::string> RequiredKeys() {
    std::vector<std::string> keys;
    for (const char* group : {"Brixel", "Plus", "Hexa", "Tetris", "Bomb", "Timer", "Pop", "Color"})
        for (const char* tier : {"Primary", "Intermediate", "Advance", "King", "King2"})
            for (const char* part : {"Title", "SubTitle"}) keys.push_back(std::string(tier) + group + part);
    // 8 groups times 5 tiers times 2 parts is 80. The tier comes first in the key, as in
    // PrimaryBrixelTitle, although the group is the outer loop.
    EXPECT_EQ(keys.size(), 80u);
    for (const char* key : {"AchievementTips",
                            "AchievementsRate",
                            "AchievementReward",
                            "CoinUI.Title1",
                            "CoinUI.Title2",
                            "CoinUI.Tip2",
                            "HintPopop.Number",
                            "LevelGift.tip3",
                            "select",
                            "selected",
                            "MainScreen.UnlockLevel",
                            "GameOver.reason1",
                            "GameOver.reason2",
                            "GameOver.reason3",
                            "GameOver.reason4",
                            "GameUI.ItemPrice",
                            "GameUI.ItemPrice2",
                            "GameUI.MidLevel",
                            "GameUI.MidTarget",
                            "GameUI.Stars",
                            "ingame.coin.tip",
                            "ingame.level.tip",
                            "ingame.speed.tip",
                            "ingame.comb.tip",
                            "ShareTip1",
                            "ShareTip2",
                            "Jigsaw.Level"})
        keys.emplace_back(key);
    const std::vector<std::string> modes = {"classic", "plus", "timer",  "bomb",  "pop",
                                            "color",   "hexa", "jigsaw", "slide", "tetris"};
    for (const std::string& mode : modes) {
        // Each mode has three keys: for classic they are classic, ui.main.classic and
        // ui.main.classic.desc.
        keys.push_back(mode);
        keys.push_back("ui.main." + mode);
        keys.push_back("ui.main." + mode + ".desc");
    }
    for (const char* world : {"Beginner", "Advanced", "Master", "Expert"})
        keys.push_back(std::string("Jigsaw.SelectWorld.") + world);
    const std::vector<std::string> screens = {"NONEUI",
                                              "HomeUI",
                                              "MainScreenUI",
                                              "GamePlayUI",
                                              "GamePlayHelpUI",
                                              "GamePlayHexUI",
                                              "GameOverNewUI",
                                              "InGameUI",
                                              "GameOverUI",
                                              "PauseUI",
                                              "ThemeUI",
                                              "BlockUI",
                                              "DialogPopup2",
                                              "RatePopup",
                                              "MoreGamesPopup",
                                              "DailyRewardPopup",
                                              "SettingsPopup",
                                              "SelectBrixelModelPopup",
                                              "AchievementsPopup",
                                              "TipPopup",
                                              "PauseNewPopup",
                                              "ItemPopup",
                                              "QuitConfirmGamePopup",
                                              "ClassicHelpIntroPopup",
                                              "ClassicHelpIntro2Popup",
                                              "ClassicHelpIntro3Popup",
                                              "QuitConfirmPlayPopup",
                                              "BombModeIntroPopup",
                                              "ColorModeIntroPopup",
                                              "timerModeIntroPopup",
                                              "PlusModeIntroScreen",
                                              "ReviveNewPopup",
                                              "ReviveSlidePopup",
                                              "CoinPopup",
                                              "MessagePopup",
                                              "HelpUI",
                                              "GamePopUI",
                                              "SlideHelpUI",
                                              "GamePlaySlideUI"};
    EXPECT_EQ(screens.size(), 39u);
    // The screen name is used exactly as written, including its capitals, so timerModeIntroPopup
    // must keep its small first letter.
    for (const std::string& screen : screens) keys.push_back("gui.navigationbar.title." + screen);
    for (const char* key : {"ui.loading.tip",
                            "ui.loading.title",
                            "ui.main.achievements",
                            "ui.main.settings",
                            "ui.main.moregames",
                            "ui.main.rate",
                            "ui.main.leaderboard",
                            "ui.main.share",
                            "ui.settings.title",
                            "ui.settings.sound",
                            "ui.settings.music",
                            "ui.settings.leaderboard",
                            "ui.settings.achievements",
                            "ui.settings.share",
                            "ui.settings.privacy",
                            "ui.settings.about",
                            "ui.settings.store",
                            "ui.settings.home",
                            "ui.settings.restart",
                            "ui.settings.close",
                            "ui.settings.version",
                            "ui.pause.title",
                            "ui.pause.resume",
                            "ui.pause.restart",
                            "ui.pause.home",
                            "ui.pause.theme",
                            "ui.pause.layoutA",
                            "ui.pause.layoutB",
                            "ui.pause.layoutC",
                            "ui.quit.title",
                            "ui.quit.message",
                            "ui.quit.ok",
                            "ui.quit.cancel",
                            "ui.poppause.backtostart",
                            "ui.poppause.continue",
                            "ui.poppause.replay",
                            "ui.poppause.clickmode",
                            "ui.message.title",
                            "ui.message.ok",
                            "ui.levelhelp.title",
                            "ui.levelhelp.message",
                            "ui.levelhelp.rate",
                            "ui.levelhelp.close",
                            "ui.ok",
                            "ui.cancel",
                            "ui.yes",
                            "ui.no",
                            "ui.close",
                            "ui.continue",
                            "ui.retry",
                            "ui.home",
                            "ui.warn.notsaving",
                            "ui.score",
                            "ui.best"})
        keys.emplace_back(key);
    return keys;
}

// Checks the form of the file itself through the CSV reader, with no manager involved. Every
// filled row must split into exactly a key, an English text and a Chinese text.
TEST(ShippedTable, EveryRowHasAKeyAndBothCleanTexts) {
    const std::string text = ReadShippedTable();
    ASSERT_FALSE(text.empty()) << "table not found under " TENFOLD_SOURCE_DATA_DIR;
    // The reader splits at line feeds only, so with Windows line endings a carriage return would
    // stay attached to each Chinese text.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::set<std::string> keys;
    for (const std::string& row : CSVReader::SplitCsvGridByRows(text)) {
        // A line feed at the end of the file produces one empty row, which is not an entry.
        if (row.empty()) continue;
        const std::vector<std::string> fields = CSVReader::SplitCsvLine(row);
        // Stops here on a wrong count, because the following lines index all three fields. An
        // extra comma inside a text shows up at this point.
        ASSERT_EQ(fields.size(), 3u) << row;
        EXPECT_FALSE(fields[0].empty()) << row;
        EXPECT_FALSE(fields[1].empty()) << row;
        EXPECT_FALSE(fields[2].empty()) << row;
        // A quote changes how the reader treats the comma after it, so the table does without
        // them.
        for (const std::string& field : fields)
            EXPECT_EQ(field.find_first_of("\"\r"), std::string::npos) << row;
        // The insert reports false when the key is already in the set. The manager would keep the
        // first text and only log the second.
        EXPECT_TRUE(keys.insert(fields[0]).second) << "duplicate key " << fields[0];
    }
}

// The table is read at the first lookup, so a single one is enough to bring out any complaint
// about any row. The capture is new for each language, which ties leftover lines to the locale
// that caused them.
TEST(ShippedTable, BuildsWithoutWarningsInEveryLanguage) {
    for (const char* locale : {"en", "zh_CN", "zh_TW"}) {
        test::CapturedLog log{"%l|%v"};
        EnabledManager(locale, ReadShippedTable()).GetTextByKey("classic");
        EXPECT_EQ(log.Lines(), std::vector<std::string>()) << locale;
    }
}

// An answer equal to its key means that nothing was found, so a text may not be identical to its
// key. The failures are gathered first, so one run names all the missing keys for a language.
TEST(ShippedTable, EveryLookedUpKeyResolvesInEveryLanguage) {
    const std::vector<std::string> keys = RequiredKeys();
    for (const char* locale : {"en", "zh_CN", "zh_TW"}) {
        LocalizationManager manager = EnabledManager(locale, ReadShippedTable());
        std::vector<std::string> unresolved;
        for (const std::string& key : keys)
            if (manager.GetTextByKey(key) == key) unresolved.push_back(key);
        EXPECT_EQ(unresolved, std::vector<std::string>()) << locale;
    }
}

// Formatting leaves a text without placeholders unchanged and does not complain, so a translation
// that lost its {0} would drop the number unnoticed. A missing key fails here as well, since the
// key that comes back contains no braces.
TEST(ShippedTable, FormatTextsCarryTheirPlaceholders) {
    for (const char* locale : {"en", "zh_CN"}) {
        LocalizationManager manager = EnabledManager(locale, ReadShippedTable());
        for (const char* key : {"AchievementsRate", "AchievementReward", "HintPopop.Number", "LevelGift.tip3",
                                "MainScreen.UnlockLevel", "GameOver.reason4", "GameUI.MidLevel",
                                "GameUI.MidTarget", "ingame.coin.tip", "ingame.level.tip", "ingame.speed.tip",
                                "ingame.comb.tip", "ShareTip1", "ui.coin.videoreward"})
            EXPECT_NE(manager.GetTextByKey(key).find("{0}"), std::string::npos) << locale << " " << key;
        EXPECT_NE(manager.GetTextByKey("ShareTip1").find("{1}"), std::string::npos) << locale;
        // The lookup leaves the backslash and the n as two characters; turning them into a line
        // break is a separate step.
        EXPECT_NE(manager.GetTextByKey("MainScreen.UnlockLevel").find("\\n"), std::string::npos) << locale;
        // Prefixes that code joins with a number.
        EXPECT_EQ(manager.GetTextByKey("Jigsaw.Level").back(), ' ') << locale;
    }
    // The leading space keeps the word apart from whatever is placed before it. It is required in
    // English only.
    EXPECT_EQ(EnabledManager("en", ReadShippedTable()).GetTextByKey("GameUI.Stars").front(), ' ');
}

}  // namespace
}  // namespace tf
