#pragma once
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/SqlitePreferences.h"
#include "support/LogCapture.h"

namespace tf::test {

namespace fs = std::filesystem;

// A fresh folder per test, open to every user so a test may drop privileges inside it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "tenfold-prefs-XXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : "";
        if (!path_.empty()) chmod(path_.c_str(), 0755);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// Options that let a test see retries at once instead of a second later.
inline SqlitePreferences::Options FastRetries() {
    SqlitePreferences::Options options;
    options.openBusyTimeoutMs = 20;
    options.reconnectInterval = std::chrono::milliseconds(0);
    return options;
}

// What the file itself holds, read with a separate connection: key -> "type:quoted value". The
// connection may write, so that closing it removes the -wal and -shm files as the game's own does.
inline std::map<std::string, std::string> FileContents(const fs::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM preferences", -1, &query, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(query) == SQLITE_ROW) {
                std::string key(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
                                sqlite3_column_bytes(query, 0));
                rows[key] = std::to_string(sqlite3_column_int(query, 1)) + ":" +
                            reinterpret_cast<const char*>(sqlite3_column_text(query, 2));
            }
        } else {
            rows["<error>"] = sqlite3_errmsg(db);
        }
        sqlite3_finalize(query);
    } else {
        rows["<error>"] = "cannot open";
    }
    sqlite3_close(db);
    return rows;
}

inline std::string RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = "cannot open";
    } else {
        char* error = nullptr;
        auto collect = [](void* out, int columns, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            for (int i = 0; i < columns; ++i) text += std::string(values[i] ? values[i] : "NULL") + "\n";
            return 0;
        };
        if (sqlite3_exec(db, sql.c_str(), collect, &result, &error) != SQLITE_OK) {
            result = std::string("error: ") + (error ? error : "?");
        }
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return result;
}

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Files in the folder whose names mark a moved-aside database.
inline std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

// Routes spdlog's default logger into a string for the life of the object.
// Lines read "level text". Internal to each test file, like every test helper type.
namespace {
struct LogCapture : CapturedLog {
    LogCapture() : CapturedLog("%l %v") {}
};
}  // namespace

}  // namespace tf::test
