/*
 * Times a preferences store in three uses: committing a frame of writes to a SQLite file, opening
 * a file that already holds many keys, and reading integers back from the SQLite and in-memory
 * stores. Each benchmark makes its own temporary folder and declares it before the store, so the
 * store is destroyed before the folder is deleted. Key names are built ahead of the timed loops,
 * which keeps string building for them out of those results.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/Preferences.h"

namespace tf {
namespace {

class BenchFolder {
  public:
    BenchFolder() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tenfold-prefs-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File() const { return (path_ / "prefs.db").string(); }

  private:
    std::filesystem::path path_;
};

// Keys differ only in the number after a shared 23-character prefix.
std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("AchievementCurrentValue" + std::to_string(i));
    return keys;
}

// One game frame: 1,000 writes, then the frame's Commit to a real file. Budget: 5 ms.
void BM_SqliteFrameOf1000WritesCommitted(benchmark::State& state) {
    BenchFolder folder;
    auto prefs = Preferences::OpenSqlite(folder.File());
    const std::vector<std::string> keys = Keys(1000);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < keys.size(); ++i) {
            // Indexes 3, 7, 11 and so on take text: 250 strings and 750 integers a frame. Both
            // kinds of value include the frame number, so no key is rewritten with the value it
            // already had.
            if (i % 4 == 3) {
                prefs->SetString(keys[i], "saved game text " + std::to_string(frame));
            } else {
                prefs->SetInt(keys[i], frame + static_cast<int>(i));
            }
        }
        if (!prefs->Commit()) state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_SqliteFrameOf1000WritesCommitted)->Unit(benchmark::kMillisecond);

// The common frame: a handful of writes.
void BM_SqliteFrameOf10WritesCommitted(benchmark::State& state) {
    BenchFolder folder;
    auto prefs = Preferences::OpenSqlite(folder.File());
    const std::vector<std::string> keys = Keys(10);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& key : keys) prefs->SetInt(key, frame);
        if (!prefs->Commit()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_SqliteFrameOf10WritesCommitted)->Unit(benchmark::kMicrosecond);

void BM_SqliteOpenWith5000Keys(benchmark::State& state) {
    BenchFolder folder;
    {
        // The inner scope destroys the filling store before the first timed open.
        auto prefs = Preferences::OpenSqlite(folder.File());
        for (const std::string& key : Keys(5000)) prefs->SetString(key, "some stored value");
        prefs->Commit();
    }
    for (auto _ : state) {
        // The store lives for one iteration, so its destruction is timed along with the open and
        // one lookup.
        auto prefs = Preferences::OpenSqlite(folder.File());
        benchmark::DoNotOptimize(prefs->HasKey("AchievementCurrentValue1"));
    }
}
BENCHMARK(BM_SqliteOpenWith5000Keys)->Unit(benchmark::kMillisecond);

// The flag only picks the store; the same read loop serves both, so the two results compare
// directly.
template <bool kSqlite>
void BM_GetIntFrom1000Keys(benchmark::State& state) {
    BenchFolder folder;
    auto prefs = kSqlite ? Preferences::OpenSqlite(folder.File()) : Preferences::InMemory();
    const std::vector<std::string> keys = Keys(1000);
    for (size_t i = 0; i < keys.size(); ++i) prefs->SetInt(keys[i], static_cast<int>(i));
    prefs->Commit();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs->GetInt(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_GetIntFrom1000Keys<false>)->Name("BM_InMemoryGetIntFrom1000Keys");
BENCHMARK(BM_GetIntFrom1000Keys<true>)->Name("BM_SqliteStoreGetIntFrom1000Keys");

}  // namespace
}  // namespace tf
