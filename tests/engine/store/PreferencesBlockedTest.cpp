#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/store/PreferencesTestSupport.h"
#include "engine/store/SqlitePreferences.h"

namespace tf {
namespace {

using test::fs::path;
using test::fs::perms;

// Something that stops the store from writing its file until released.
class Blocker {
  public:
    virtual ~Blocker() = default;
    virtual void Block(const path& file) = 0;
    virtual void Release() = 0;
};

// A second process holding a write transaction, as a second copy of the game would. The process is
// forked before the store opens the file: SQLite's per-process lock records must not be inherited.
class OtherProcessLock : public Blocker {
  public:
    ~OtherProcessLock() override {
        Release();
        if (child_ > 0) {
            close(command_);
            waitpid(child_, nullptr, 0);
        }
    }
    void Spawn(const path& file) {
        int command[2], ready[2];
        ASSERT_EQ(pipe(command), 0);
        ASSERT_EQ(pipe(ready), 0);
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            close(command[1]);
            close(ready[0]);
            HoldLock(file, command[0], ready[1]);
        }
        close(command[0]);
        close(ready[1]);
        command_ = command[1];
        ready_ = ready[0];
    }
    void Block(const path& file) override {
        if (child_ == 0) Spawn(file);
        char byte = 'l';
        ASSERT_EQ(write(command_, &byte, 1), 1);
        ASSERT_EQ(read(ready_, &byte, 1), 1) << "lock holder died";
        locked_ = true;
    }
    void Release() override {
        if (!locked_) return;
        locked_ = false;
        char byte = 'u';
        EXPECT_EQ(write(command_, &byte, 1), 1);
        close(command_);
        close(ready_);
        int status = 0;
        waitpid(child_, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "lock holder status " << status;
        child_ = 0;
    }

  private:
    [[noreturn]] static void HoldLock(const path& file, int commandFd, int readyFd) {
        char byte = 0;
        if (read(commandFd, &byte, 1) != 1) _exit(0);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(1);
        int attempts = 0;
        while (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            if (++attempts > 5000) _exit(2);
            usleep(1000);
        }
        if (write(readyFd, &byte, 1) != 1) _exit(3);
        if (read(commandFd, &byte, 1) != 1) _exit(4);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(5);
        sqlite3_close(db);
        _exit(0);
    }
    pid_t child_ = 0;
    int command_ = -1;
    int ready_ = -1;
    bool locked_ = false;
};

// Tests run as root, whom permission bits do not stop. So the blocked phase becomes nobody (real and
// effective user, as SQLite asks access(2) too, which checks the real one) while keeping root as the
// saved user to come back to; the store then meets what a player's read-only folder or file gives it.
// Release restores root, and the permissions for a non-root run.
class ReadOnly : public Blocker {
  public:
    ReadOnly(perms file, perms folder) : file_(file), folder_(folder) {}
    ~ReadOnly() override { Release(); }
    void Block(const path& file) override {
        // As after the game last closed the file cleanly: no -shm for a reader to use.
        EXPECT_FALSE(test::fs::exists(file.string() + "-shm"));
        path_ = file;
        test::fs::permissions(file, file_);
        test::fs::permissions(file.parent_path(), folder_);
        if (geteuid() == 0) {
            ASSERT_EQ(setresuid(65534, 65534, 0), 0);
            dropped_ = true;
        }
    }
    void Release() override {
        if (dropped_) {
            EXPECT_EQ(setresuid(0, 0, 0), 0);
        }
        dropped_ = false;
        if (path_.empty()) return;
        std::error_code ec;
        test::fs::permissions(path_.parent_path(), perms(0755), ec);
        for (const char* suffix : {"", "-wal", "-shm"})
            test::fs::permissions(path_.string() + suffix, perms(0644), ec);
        path_.clear();
    }

  private:
    perms file_, folder_;
    path path_;
    bool dropped_ = false;
};

// The kernel refusing writes past a size, the way a full disk refuses them mid-transaction. The
// limit is per process: a stdout redirected to a large file would lose lines while it holds.
class FileSizeLimit : public Blocker {
  public:
    ~FileSizeLimit() override { Release(); }
    void Block(const path&) override {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous_), 0);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous_;
        limited.rlim_cur = 64 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        active_ = true;
    }
    void Release() override {
        if (!active_) return;
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
        active_ = false;
    }

  private:
    rlimit previous_{};
    sighandler_t previousHandler_ = SIG_DFL;
    bool active_ = false;
};

struct BlockCase {
    const char* name;
    std::function<std::unique_ptr<Blocker>()> make;
    bool blockBeforeOpen;  // else the store is open before the file becomes unusable
    bool rollbackJournal;  // the file is in rollback-journal mode, where a writer locks readers out
    bool readableWhileBlocked;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferencesBlocked : public ::testing::TestWithParam<BlockCase> {
  protected:
    void SetUp() override {
        auto prefs = Preferences::OpenSqlite(file.string());
        prefs->SetInt("keep", 7);
        prefs->SetInt("a", 1);
        ASSERT_TRUE(prefs->Commit());
        prefs.reset();
        if (GetParam().rollbackJournal) {
            ASSERT_EQ(test::RunSql(file, "PRAGMA journal_mode=DELETE"), "delete\n");
        }
        before = test::FileContents(file);
    }
    test::TempFolder folder;
    path file = folder.Path() / "prefs.db";
    std::map<std::string, std::string> before;
};

TEST_P(PreferencesBlocked, FileIsNeverMovedAndNothingPendingIsLost) {
    const BlockCase& c = GetParam();
    std::unique_ptr<Blocker> blocker = c.make();
    test::LogCapture log;
    std::unique_ptr<SqlitePreferences> prefs;
    if (c.blockBeforeOpen) blocker->Block(file);
    prefs = SqlitePreferences::Open(file.string(), test::FastRetries());
    if (!c.blockBeforeOpen) blocker->Block(file);
    int problems = 0;
    prefs->onSaveProblem = [&problems] { ++problems; };
    if (c.readableWhileBlocked) {
        EXPECT_EQ(prefs->GetInt("keep"), 7);
    }

    const std::string big(256 * 1024, 'x');
    prefs->SetInt("a", 2);
    prefs->SetString("big", big);
    EXPECT_FALSE(prefs->Commit());
    EXPECT_FALSE(prefs->IsPersisting());
    prefs->DeleteKey("a");
    prefs->SetFloat("f", 0.25f);
    EXPECT_FALSE(prefs->Commit());
    EXPECT_FALSE(prefs->Commit());
    EXPECT_FALSE(prefs->IsPersisting());
    EXPECT_TRUE(prefs->HasPendingWrites());
    EXPECT_EQ(problems, 1);
    EXPECT_EQ(log.Count("cannot save"), 1) << log.Text();
    EXPECT_EQ(prefs->GetString("big"), big);
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_TRUE(test::fs::exists(file));
    EXPECT_TRUE(test::MovedAside(folder.Path()).empty());

    blocker->Release();
    EXPECT_EQ(test::FileContents(file), before) << "a failed commit left part of itself in the file";
    EXPECT_TRUE(prefs->Commit());
    EXPECT_TRUE(prefs->IsPersisting());
    EXPECT_FALSE(prefs->HasPendingWrites());
    EXPECT_EQ(problems, 1);
    EXPECT_EQ(prefs->GetInt("keep"), 7) << "values the file held must come back once it can be read";
    const std::map<std::string, std::string> expected = {
        {"keep", "0:7"}, {"big", "2:'" + big + "'"}, {"f", "1:0.25"}};
    EXPECT_EQ(test::FileContents(file), expected);
    EXPECT_TRUE(test::MovedAside(folder.Path()).empty());
}

std::unique_ptr<Blocker> MakeLock() {
    return std::make_unique<OtherProcessLock>();
}

INSTANTIATE_TEST_SUITE_P(
    PreferencesStore, PreferencesBlocked,
    ::testing::Values(
        BlockCase{"BusyWal", MakeLock, true, false, true},
        BlockCase{"BusyRollbackJournal", MakeLock, true, true, false},
        BlockCase{"ReadOnlyFile", [] { return std::make_unique<ReadOnly>(perms(0444), perms(0777)); }, true,
                  false, true},
        BlockCase{"ReadOnlyFolder", [] { return std::make_unique<ReadOnly>(perms(0666), perms(0555)); }, true,
                  false, true},
        BlockCase{"ReadOnlyFileAndFolder",
                  [] { return std::make_unique<ReadOnly>(perms(0444), perms(0555)); }, true, false, true},
        BlockCase{"WritesRefusedMidTransaction", [] { return std::make_unique<FileSizeLimit>(); }, false,
                  false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferencesSaveProblem, IsRaisedOncePerStoreAcrossFailures) {
    test::TempFolder folder;
    const path file = folder.Path() / "prefs.db";
    Preferences::OpenSqlite(file.string())->SetInt("a", 0);
    OtherProcessLock locks[2];
    for (OtherProcessLock& lock : locks) lock.Spawn(file);
    int value = 0;
    auto prefs = SqlitePreferences::Open(file.string(), test::FastRetries());
    int problems = 0;
    prefs->onSaveProblem = [&problems] { ++problems; };
    for (OtherProcessLock& lock : locks) {
        lock.Block(file);
        prefs->SetInt("a", ++value);
        EXPECT_FALSE(prefs->Commit());
        lock.Release();
        EXPECT_TRUE(prefs->Commit());
    }
    EXPECT_EQ(problems, 1);
    EXPECT_EQ(test::FileContents(file).at("a"), "0:2");
}

}  // namespace
}  // namespace tf
