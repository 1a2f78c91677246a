/*
 * Checks the shell's real layout files and text table against the code that has to understand
 * them. One table lists the layouts, and both tests walk it. Collect gathers the component types,
 * sprites, includes and text ids that a layout mentions; the first test looks up the parts and
 * builds the screens, the second looks up the texts in two languages.
 */
#include <set>

#include "present/GameArt.h"
#include "shell/ShellTestSupport.h"

namespace tf {
namespace {

// The layouts of the shell, by resource path, and the screen id each one is for (NONEUI: a part or a
// screen without an id).
struct ShellLayout {
    // Written without the extension, which LoadText is given separately.
    const char* path;
    // NONEUI skips the controller check; the other checks still run.
    UIScreens id;
};
// Only layouts listed here are tested, so a new one needs its own row.
constexpr ShellLayout kLayouts[] = {
    {"UI/Screens/Loading", UIScreens::NONEUI},
    {"UI/Screens/MainScreenUI", UIScreens::MainScreenUI},
    {"UI/Screens/HomeUI", UIScreens::HomeUI},
    {"UI/Screens/PauseUI", UIScreens::PauseUI},
    {"UI/Screens/HelpUI", UIScreens::HelpUI},
    {"UI/Popups/SettingsPopup", UIScreens::SettingsPopup},
    {"UI/Popups/PauseNewPopup", UIScreens::PauseNewPopup},
    {"UI/Popups/QuitConfirmGamePopup", UIScreens::QuitConfirmGamePopup},
    {"UI/Popups/QuitConfirmPlayPopup", UIScreens::QuitConfirmPlayPopup},
    {"UI/Popups/MessagePopup", UIScreens::MessagePopup},
    {"UI/Popups/LevelHelpPopup", UIScreens::NONEUI},
    {"UI/Parts/CoinObj", UIScreens::NONEUI},
    {"UI/Parts/Backdrop", UIScreens::NONEUI},
};

// Sets, so a name used many times in a layout is checked once.
struct Found {
    std::set<std::string> types, textIDs, sprites, includes;
};

// Walks the node and its children depth first. An include is recorded but not followed, so the
// texts inside an included part are covered only if that part has its own row in kLayouts.
void Collect(const nlohmann::json& n, Found& out) {
    if (auto inc = n.find("include"); inc != n.end() && inc->is_string())
        out.includes.insert(inc->get<std::string>());
    if (auto comps = n.find("components"); comps != n.end())
        for (auto& c : *comps) {
            std::string type = c.value("type", "");
            out.types.insert(type);
            // Labels without a text id are left out, otherwise the empty key would be looked up in
            // the table.
            if (type == "UIText" && !c.value("textID", "").empty()) out.textIDs.insert(c.value("textID", ""));
            if (type == "Image" && !c.value("sprite", "").empty()) out.sprites.insert(c.value("sprite", ""));
        }
    if (auto kids = n.find("children"); kids != n.end())
        for (auto& k : *kids) Collect(k, out);
}

class ShellLayouts : public test::ShellTest {};

TEST_F(ShellLayouts, EveryLayoutBuildsFromKnownPartsAndScreensHaveTheirController) {
    // Sprites must be registered before the lookups below can find them.
    RegisterGameArt(ctx->sprites);
    Node* canvas = Root()->CreateChild("UICanvas");
    canvas->AddComponent<UIManager>();
    ui = UIManager::Find();
    for (const auto& l : kLayouts) {
        SCOPED_TRACE(l.path);
        auto text = ctx->resources.LoadText(l.path, {".json"});
        ASSERT_TRUE(text);
        // The last argument turns exceptions off: malformed JSON gives a discarded value, which
        // the next line reports under the layout's path.
        auto desc = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_FALSE(desc.is_discarded());
        Found found;
        Collect(desc, found);
        for (auto& t : found.types) EXPECT_TRUE(ctx->layouts.Has(t)) << "component type " << t;
        for (auto& s : found.sprites) EXPECT_NE(ctx->sprites.Find(s), nullptr) << "sprite " << s;
        for (auto& i : found.includes) EXPECT_TRUE(ctx->resources.LoadText(i, {".json"})) << "include " << i;
        EXPECT_NE(ctx->layouts.Load(ctx->resources, l.path), nullptr);
        if (l.id != UIScreens::NONEUI) {
            EXPECT_NE(ui->Get(l.id), nullptr) << ScreenName(l.id);
        }
    }
    // Read after the loop, so it covers the errors of all the loads above.
    EXPECT_TRUE(ctx->layouts.Errors().empty());
}

TEST_F(ShellLayouts, EveryTextIdResolvesInEnglishAndChinese) {
    std::set<std::string> keys;
    for (const auto& l : kLayouts) {
        Found found;
        Collect(nlohmann::json::parse(*ctx->resources.LoadText(l.path, {".json"})), found);
        keys.insert(found.textIDs.begin(), found.textIDs.end());
    }
    // Keeps the test from passing on nothing: if Collect stopped finding ids, the loops below
    // would have no key to check. At least 41 distinct ids are needed.
    ASSERT_GT(keys.size(), 40u);
    auto table = ctx->resources.LoadText("text/localization", {".csv"});
    ASSERT_TRUE(table);
    for (const char* locale : {"en_US", "zh_CN"}) {
        LocalizationManager loc(*table);
        loc.Enable(locale);
        // A text equal to its own key counts as unresolved.
        for (auto& key : keys) EXPECT_NE(loc.GetTextByKey(key), key) << locale << ": " << key;
    }
}

}  // namespace
}  // namespace tf
