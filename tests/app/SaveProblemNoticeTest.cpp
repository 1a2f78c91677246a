/*
 * Installs the game over a preference store that cannot be opened, writes a value, and follows the
 * toast until it has gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/Context.h"
#include "present/LocalizationManager.h"
#include "ui/Toast.h"

namespace tf {
namespace {

// A store that cannot be written (its folder cannot exist) tells the player once, through a toast.
TEST(SaveProblemNotice, AStoreThatCannotSaveShowsTheNoticeOnce) {
    ContextOptions co;
    co.preferences = Preferences::OpenSqlite("/dev/null/no-folder/tenfold.db");
    Context ctx(std::move(co));
    ctx.resources.SetRoots(Resources::DefaultRoots("/proc/self/exe"));
    Options options;
    options.lang = "en";
    InstallGame(ctx, options);
    ctx.prefs().SetInt("LaunchCount", 1);
    ctx.Tick(1.0 / 60);
    Toast* toast = Toast::Find();
    ASSERT_NE(toast, nullptr) << "no notice was shown";
    // A key without a text comes back as the key itself, which the next check uses to spot a
    // missing entry.
    std::string notice = LocalizationManager::Instance().GetTextByKey("ui.notice.notsaved");
    EXPECT_NE(notice, "ui.notice.notsaved") << "the text table has no notice";
    EXPECT_EQ(toast->Showing(), notice);
    // 480 frames make 8 seconds, with another write in each: time for the toast to go, and many
    // chances for a second notice to show or queue.
    for (int i = 0; i < 60 * 8; ++i) {
        ctx.prefs().SetInt("LaunchCount", i);
        ctx.Tick(1.0 / 60);
    }
    EXPECT_EQ(toast->Showing(), "") << "the notice came again";
    EXPECT_EQ(toast->Waiting(), 0u);
}

}  // namespace
}  // namespace tf
