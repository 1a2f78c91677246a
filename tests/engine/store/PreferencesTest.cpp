/*
 * Checks a typed key-value store that holds ints, floats and strings and writes changes out on
 * Commit. The parameterised suite runs the same cases against the in-memory store and the SQLite
 * one, mostly reading back through Reopened(), which commits first and, for SQLite, opens the file
 * afresh. The second suite is for SQLite alone and compares what the store answers with what a
 * separate connection finds in the file. The databases live in a temporary folder that lasts as
 * long as the test.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/store/Preferences.h"
#include "engine/store/PreferencesTestSupport.h"
#include "engine/store/SqlitePreferences.h"

namespace tf {
namespace {

using test::FileContents;
using Value = Preferences::Value;

// Every behaviour here must hold for both stores; the SQLite one is reopened from its file before
// reading back, so what is checked is what survived the round trip.
class PreferencesTyped : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { prefs = Open(); }
    bool Sqlite() const { return GetParam(); }
    std::unique_ptr<Preferences> Open() {
        return Sqlite() ? Preferences::OpenSqlite((folder.Path() / "prefs.db").string())
                        : Preferences::InMemory();
    }
    // Destroys the old store before opening the file again; a plain assignment would open the
    // second store while the first was still alive. Under SQLite a reference from an earlier call
    // dangles afterwards, so callers must switch to the returned one.
    Preferences& Reopened() {
        EXPECT_TRUE(prefs->Commit());
        EXPECT_FALSE(prefs->HasPendingWrites());
        if (Sqlite()) {
            prefs.reset();
            prefs = Open();
        }
        return *prefs;
    }
    // Members are destroyed in reverse order, so the store closes before the folder holding its
    // file is removed.
    test::TempFolder folder;
    std::unique_ptr<Preferences> prefs;
};

// Compares the held type first, so int 3 and float 3.0f differ. Floats are then matched by bytes,
// because == would accept 0.0f for -0.0f. NaN is handled apart, because == rejects it even against
// itself.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return std::isnan(*fa) ? std::isnan(fb) : std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

TEST_P(PreferencesTyped, EveryValueRoundTripsWithItsType) {
    // Strings with an embedded nul pass an explicit length, since construction from a plain
    // literal would stop at the nul. The key of 7 bytes is 3 + 1 + 3.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"zero", 0},
        {"int max", std::numeric_limits<int>::max()},
        {"int min", std::numeric_limits<int>::min()},
        {"float half", 0.5f},
        {"float whole", 3.0f},  // must stay a float, not come back as an int
        {"float negative zero", -0.0f},
        {"float max", FLT_MAX},
        {"float tiny", std::numeric_limits<float>::denorm_min()},
        {"float inf", std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty text", std::string()},
        {"digits text", std::string("42")},  // must stay text
        {"quote text", std::string("it's'); DROP TABLE preferences; --")},
        {"nul text", std::string("a\0b", 3)},
        {"utf8 text", std::string("\xe6\x97\xa5\xe6\x9c\xac \xc3\xa9")},
        {"long text", std::string(200000, 'x')},
        {"", 7},
        {"key'); DELETE FROM preferences; --", 8},
        {std::string("nul\0key", 7), 9},
    };
    for (const auto& [key, value] : cases) {
        // The init-capture is needed because a C++17 lambda cannot capture a structured binding by
        // name.
        std::visit(
            [&, &key = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The branch is chosen by exact type, so a float cannot slip into SetInt through
                // an implicit conversion.
                if constexpr (std::is_same_v<T, int>) prefs->SetInt(key, v);
                if constexpr (std::is_same_v<T, float>) prefs->SetFloat(key, v);
                if constexpr (std::is_same_v<T, std::string>) prefs->SetString(key, v);
            },
            value);
    }
    Preferences& back = Reopened();
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(back.HasKey(key));
        std::optional<Value> read = back.Get(key);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(SameValue(*read, value));
    }
    EXPECT_FALSE(back.HasKey("never set"));
    EXPECT_FALSE(back.Get("never set").has_value());
}

TEST_P(PreferencesTyped, MissingAndMistypedKeysGiveTheDefault) {
    prefs->SetInt("int", 5);
    prefs->SetFloat("float", 2.5f);
    prefs->SetString("text", "seven");
    Preferences& back = Reopened();
    // Each row lists what the three getters return for one key. Only the getter of the stored type
    // sees the value: int 5 read as a float gives the fallback -1.0f, not 5.0f. The fallbacks
    // differ from the stored values and from 0, so a wrong source would show.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asText;
    };
    const Case cases[] = {
        {"int", 5, -1.0f, "fallback"},
        {"float", -1, 2.5f, "fallback"},
        {"text", -1, -1.0f, "seven"},
        {"missing", -1, -1.0f, "fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(back.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(back.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(back.GetString(c.key, "fallback"), c.asText);
    }
    EXPECT_EQ(back.GetInt("missing"), 0);
    EXPECT_EQ(back.GetFloat("missing"), 0.0f);
    EXPECT_EQ(back.GetString("missing"), "");
}

TEST_P(PreferencesTyped, ALaterWriteReplacesValueAndType) {
    prefs->SetInt("k", 1);
    // Committing here stores the int first, so the string has to replace a committed entry and not
    // just a pending one.
    ASSERT_TRUE(prefs->Commit());
    prefs->SetString("k", "now text");
    Preferences& back = Reopened();
    EXPECT_EQ(back.GetString("k"), "now text");
    EXPECT_EQ(back.GetInt("k", -1), -1);
    // This writes to the current store, so the next Reopened() commits it. Under SQLite, back must
    // not be used after that call.
    back.SetFloat("k", 1.25f);
    Preferences& again = Reopened();
    EXPECT_EQ(again.GetFloat("k"), 1.25f);
    EXPECT_EQ(again.GetString("k", "none"), "none");
}

TEST_P(PreferencesTyped, DeleteKeyAndDeleteAllLastThroughReopen) {
    prefs->SetInt("a", 1);
    prefs->SetInt("b", 2);
    prefs->SetInt("c", 3);
    ASSERT_TRUE(prefs->Commit());
    prefs->DeleteKey("b");
    prefs->DeleteKey("never there");
    // A deletion shows at once, before it is committed.
    EXPECT_FALSE(prefs->HasKey("b"));
    Preferences& back = Reopened();
    EXPECT_TRUE(back.HasKey("a"));
    EXPECT_FALSE(back.HasKey("b"));
    EXPECT_EQ(back.GetInt("c"), 3);

    back.DeleteAll();
    back.SetInt("after", 4);  // a write after DeleteAll in the same frame survives it
    EXPECT_FALSE(back.HasKey("a"));
    Preferences& cleared = Reopened();
    EXPECT_FALSE(cleared.HasKey("a"));
    EXPECT_FALSE(cleared.HasKey("c"));
    EXPECT_EQ(cleared.GetInt("after"), 4);
}

TEST_P(PreferencesTyped, CommitClearsPendingWritesAndReportsPersisting) {
    EXPECT_FALSE(prefs->HasPendingWrites());
    prefs->SetInt("a", 1);
    EXPECT_TRUE(prefs->HasPendingWrites());
    EXPECT_TRUE(prefs->Commit());
    EXPECT_FALSE(prefs->HasPendingWrites());
    EXPECT_TRUE(prefs->IsPersisting());
    prefs->DeleteAll();
    EXPECT_TRUE(prefs->HasPendingWrites());
    EXPECT_TRUE(prefs->Commit());
    EXPECT_FALSE(prefs->HasPendingWrites());
}

INSTANTIATE_TEST_SUITE_P(PreferencesStores, PreferencesTyped, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "InMemory"; });

class PreferencesSqlite : public ::testing::Test {
  protected:
    test::TempFolder folder;
    // Must stay declared below folder, because members are initialised in declaration order and
    // this one reads the folder's path.
    std::string file = (folder.Path() / "prefs.db").string();
};

TEST_F(PreferencesSqlite, PendingWritesReachTheFileOnlyOnCommit) {
    auto prefs = Preferences::OpenSqlite(file);
    prefs->SetInt("a", 1);
    ASSERT_TRUE(prefs->Commit());

    prefs->SetInt("a", 2);
    prefs->SetString("b", "new");
    EXPECT_EQ(prefs->GetInt("a"), 2);
    EXPECT_EQ(prefs->GetString("b"), "new");
    // Reads already see the pending 2 while the file still holds the committed 1. In "0:1" the 0
    // is the type column of an int and the 1 its value; text has type 2 and keeps its SQL quotes.
    EXPECT_EQ(FileContents(file), (std::map<std::string, std::string>{{"a", "0:1"}}));

    ASSERT_TRUE(prefs->Commit());
    EXPECT_EQ(FileContents(file), (std::map<std::string, std::string>{{"a", "0:2"}, {"b", "2:'new'"}}));

    prefs->DeleteKey("a");
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_EQ(FileContents(file).count("a"), 1u);
    ASSERT_TRUE(prefs->Commit());
    EXPECT_EQ(FileContents(file), (std::map<std::string, std::string>{{"b", "2:'new'"}}));
}

TEST_F(PreferencesSqlite, CreatesMissingFolders) {
    std::string nested = (folder.Path() / "a" / "b" / "prefs.db").string();
    auto prefs = Preferences::OpenSqlite(nested);
    prefs->SetInt("x", 1);
    EXPECT_TRUE(prefs->Commit());
    EXPECT_TRUE(prefs->IsPersisting());
    EXPECT_EQ(FileContents(nested), (std::map<std::string, std::string>{{"x", "0:1"}}));
}

TEST_F(PreferencesSqlite, ClosingTheStoreSavesWhatIsStillPending) {
    auto prefs = Preferences::OpenSqlite(file);
    prefs->SetInt("late", 3);
    // There is no Commit before this, so destroying the store has to write the pending value
    // itself.
    prefs.reset();
    EXPECT_EQ(Preferences::OpenSqlite(file)->GetInt("late"), 3);
}

TEST_F(PreferencesSqlite, RowsItCannotReadAreSkippedAndLeftInTheFile) {
    {
        // The inner scope closes this store before rows are added through another connection.
        auto prefs = Preferences::OpenSqlite(file);
        prefs->SetInt("good", 1);
        ASSERT_TRUE(prefs->Commit());
    }
    // Each row is unreadable in its own way: type 9 is unknown, an int row holds text, 5000000000
    // exceeds the int maximum of 2147483647, and a text row holds a blob. RunSql returns an empty
    // string when the inserts succeed.
    ASSERT_EQ(test::RunSql(file,
                           "INSERT INTO preferences VALUES ('unknown type', 9, 1);"
                           "INSERT INTO preferences VALUES ('int holding text', 0, 'abc');"
                           "INSERT INTO preferences VALUES ('int too big', 0, 5000000000);"
                           "INSERT INTO preferences VALUES ('text holding blob', 2, x'00ff');"),
              "");
    // Capturing starts before the store opens, so that messages logged while opening are caught
    // too.
    test::LogCapture log;
    auto prefs = Preferences::OpenSqlite(file);
    EXPECT_EQ(prefs->GetInt("good"), 1);
    for (const char* key : {"unknown type", "int holding text", "int too big", "text holding blob"}) {
        EXPECT_FALSE(prefs->HasKey(key)) << key;
    }
    EXPECT_EQ(log.Count("ignored 4 unreadable rows"), 1) << log.Text();
    prefs->SetInt("other", 2);
    ASSERT_TRUE(prefs->Commit());
    // One good row, four unreadable ones and the new one make 6, so a commit must leave rows alone
    // that it could not load.
    EXPECT_EQ(FileContents(file).size(), 6u);
    EXPECT_TRUE(test::MovedAside(folder.Path()).empty());
}

}  // namespace
}  // namespace tf
