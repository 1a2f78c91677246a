/*
 * Checks that opening preferences on an unusable file moves that file aside with its bytes
 * unchanged and starts a working store in its place. Each writer function plants one kind of
 * damage, and the parameterised test runs the same checks on all of them. A last test damages the
 * same path twice to see that both moved files are kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/store/Preferences.h"
#include "engine/store/PreferencesTestSupport.h"

namespace tf {
namespace {

using test::fs::path;

// Repeatable filler: the same size and seed give the same bytes, so a test can rebuild the
// expected contents instead of storing them. With seed 1 the first two bytes are 10 and 141.
std::string Garbage(size_t size, int seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed * 7 + 3) % 251);
    return bytes;
}

void WriteGarbageDatabase(const path& file) {
    test::WriteBytes(file, Garbage(8192, 1));
    // Another seed and length keep the sidecar's bytes distinct from the main file's.
    test::WriteBytes(file.string() + "-wal", Garbage(3000, 2));
}

// A real database whose table pages are overwritten: the header still says SQLite.
void WriteDamagedDatabase(const path& file) {
    {
        // The inner scope closes the store before the file is read back, so SQLite has folded any
        // write-ahead log into the main file by then.
        auto prefs = Preferences::OpenSqlite(file.string());
        for (int i = 0; i < 500; ++i) prefs->SetString("key" + std::to_string(i), std::string(40, 'v'));
        ASSERT_TRUE(prefs->Commit());
    }
    std::string bytes = test::ReadBytes(file);
    // Guarantees that the overwrite below replaces existing bytes and does not lengthen the file.
    // It covers bytes 4096 to 12287, leaving the first 4096, with the header, intact.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    bytes.replace(4096, 2 * 4096, Garbage(2 * 4096, 3));
    test::WriteBytes(file, bytes);
}

// The same damage in a file of the rollback-journal format (an older copy, another tool's): turning
// on WAL before the check would rewrite its header, and the file moved aside would not be the player's.
void WriteDamagedRollbackDatabase(const path& file) {
    // SQLite takes an empty file as an empty database, so the SQL below builds the table from
    // nothing.
    test::WriteBytes(file, "");
    std::string sql =
        "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT "
        "ROWID;";
    for (int i = 0; i < 300; ++i)
        sql += "INSERT INTO preferences VALUES ('key" + std::to_string(i) + "', 2, '" + std::string(40, 'v') +
               "');";
    ASSERT_EQ(test::RunSql(file, sql), "");
    std::string bytes = test::ReadBytes(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    bytes.replace(4096, 2 * 4096, Garbage(2 * 4096, 4));
    test::WriteBytes(file, bytes);
}

// Another program's database, or an older layout, under our table name: its rows cannot be read as
// ours and writes would fail forever.
void WriteForeignColumns(const path& file) {
    test::WriteBytes(file, "");
    ASSERT_EQ(test::RunSql(file,
                           "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT);"
                           "INSERT INTO preferences VALUES ('key1', 'v')"),
              "");
}

// The view offers the expected column names and a readable row, so reading alone would not expose
// the problem. SQLite refuses inserts into a view that has no trigger for them.
void WriteForeignView(const path& file) {
    test::WriteBytes(file, "");
    ASSERT_EQ(test::RunSql(file,
                           "CREATE TABLE other (k TEXT, t INTEGER, v);"
                           "INSERT INTO other VALUES ('key1', 0, 5);"
                           "CREATE VIEW preferences AS SELECT k AS key, t AS type, v AS value FROM other"),
              "");
}

// One way to spoil the file. hasWal says whether the writer also leaves a -wal file whose bytes
// must survive the move.
struct Damage {
    const char* name;
    void (*write)(const path& file);
    bool hasWal;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in place of raw
// bytes.
void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.name;
}

class PreferencesCorrupt : public ::testing::TestWithParam<Damage> {
  protected:
    test::TempFolder folder;
    path file = folder.Path() / "prefs.db";
};

TEST_P(PreferencesCorrupt, FileIsMovedAsideWithItsBytesAndAFreshStoreWorks) {
    GetParam().write(file);
    // Both reads must come before the open, which moves the files and puts a new database at the
    // same path.
    const std::string oldBytes = test::ReadBytes(file);
    const std::string oldWal = test::ReadBytes(file.string() + "-wal");

    test::LogCapture log;
    auto prefs = Preferences::OpenSqlite(file.string());

    // The main file and, with it, whatever sidecars SQLite had beside it (-wal, -shm).
    std::vector<path> moved = test::MovedAside(folder.Path());
    ASSERT_FALSE(moved.empty());
    // The main file's name is a prefix of its sidecars' names, so sorting puts it first.
    std::sort(moved.begin(), moved.end());
    const path aside = moved[0];
    EXPECT_EQ(aside.filename().string().rfind("prefs.db.corrupt-", 0), 0u) << aside;
    for (const path& sidecar : moved) {
        // What follows the main file's name must be a known sidecar suffix; the main file itself
        // leaves an empty string.
        const std::string suffix = sidecar.string().substr(aside.string().size());
        EXPECT_TRUE(suffix == "" || suffix == "-wal" || suffix == "-shm") << sidecar;
    }
    EXPECT_EQ(test::ReadBytes(aside), oldBytes);
    if (GetParam().hasWal) {
        EXPECT_EQ(test::ReadBytes(aside.string() + "-wal"), oldWal);
    }
    const std::string text = log.Text();
    EXPECT_NE(text.find("warning"), std::string::npos) << text;
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    EXPECT_NE(text.find(aside.string()), std::string::npos) << text;

    EXPECT_TRUE(prefs->IsPersisting());
    // Every writer except the garbage one had stored key1, so finding it here would mean old
    // contents leaked into the fresh store.
    EXPECT_FALSE(prefs->HasKey("key1"));
    prefs->SetInt("fresh", 1);
    EXPECT_TRUE(prefs->Commit());
    // Closes the store, so the value read next has to come from the file.
    prefs.reset();
    EXPECT_EQ(Preferences::OpenSqlite(file.string())->GetInt("fresh"), 1);
    EXPECT_EQ(test::RunSql(file, "PRAGMA integrity_check"), "ok\n");
    // Checked again because the fresh store has since been written, closed and reopened beside it.
    EXPECT_EQ(test::ReadBytes(aside), oldBytes);
}

INSTANTIATE_TEST_SUITE_P(PreferencesDamage, PreferencesCorrupt,
                         ::testing::Values(Damage{"GarbageBytes", WriteGarbageDatabase, true},
                                           Damage{"DamagedPages", WriteDamagedDatabase, false},
                                           Damage{"DamagedRollbackPages", WriteDamagedRollbackDatabase,
                                                  false},
                                           Damage{"ForeignColumns", WriteForeignColumns, false},
                                           Damage{"ForeignView", WriteForeignView, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferencesCorruptAgain, ASecondMoveNeverOverwritesTheFirst) {
    test::TempFolder folder;
    const path file = folder.Path() / "prefs.db";
    test::WriteBytes(file, Garbage(4096, 4));
    // The returned store is a temporary destroyed at the end of this statement, so the new
    // database is closed before garbage overwrites it.
    Preferences::OpenSqlite(file.string());
    test::WriteBytes(file, Garbage(4096, 5));
    Preferences::OpenSqlite(file.string());

    std::vector<path> moved = test::MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {test::ReadBytes(moved[0]), test::ReadBytes(moved[1])};
    // Both lists are sorted, as the test relies on no order between the two moved files.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {Garbage(4096, 4), Garbage(4096, 5)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

}  // namespace
}  // namespace tf
