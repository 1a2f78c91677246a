#pragma once
#include <sqlite3.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/Preferences.h"

namespace tf {

// Preferences kept in memory and written to an SQLite database by Commit(), one transaction per call.
// A database SQLite calls corrupt or not a database is moved aside to "<file>.corrupt-<timestamp>";
// any other trouble (busy, read-only, disk full) leaves the file alone and keeps the changes pending.
class SqlitePreferences : public Preferences {
  public:
    struct Options {
        // Start-up may wait a little for another copy's transaction to end; a frame may not.
        int openBusyTimeoutMs = 200;
        int commitBusyTimeoutMs = 2;
        // Reopening and rereading the file is too costly for every frame while it stays unusable.
        std::chrono::milliseconds reconnectInterval{1000};
    };

    static std::unique_ptr<SqlitePreferences> Open(const std::string& file);
    static std::unique_ptr<SqlitePreferences> Open(const std::string& file, const Options& options);

    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    bool Commit() override;
    bool IsPersisting() const override { return persisting_; }
    const std::string& File() const { return file_; }

  private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
    using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;
    // A writable connection with the statements Commit() needs.
    struct Connection {
        Database db{nullptr, &sqlite3_close_v2};
        Statement begin{nullptr, &sqlite3_finalize};
        Statement commit{nullptr, &sqlite3_finalize};
        Statement rollback{nullptr, &sqlite3_finalize};
        Statement upsert{nullptr, &sqlite3_finalize};
        Statement erase{nullptr, &sqlite3_finalize};
        Statement eraseAll{nullptr, &sqlite3_finalize};
    };

    SqlitePreferences(std::string file, const Options& options);

    void Start();
    int ConnectOrMoveAside(int busyTimeoutMs);
    // Opens, checks and reads the file, merging what it holds under the pending changes.
    int Connect(int busyTimeoutMs, bool& loaded);
    int Configure(sqlite3* db);
    int CheckIntegrity(sqlite3* db);
    // SQLITE_OK for our table, kNoTable when there is none, SQLITE_NOTADB for a foreign one.
    static constexpr int kNoTable = -1;
    int CheckSchema(sqlite3* db);
    int ReadAll(sqlite3* db, std::map<std::string, Value>& loaded);
    int Prepare(Connection& connection);
    bool LoadReadOnly();
    void Merge(std::map<std::string, Value> loaded);
    bool MoveAside();
    bool Reconnect();
    void Disconnect();
    int WritePending();
    int WriteChange(const std::string& key, const std::optional<Value>& change);
    bool CommitFailed();
    void Failed();
    void Recovered();
    int Fail(sqlite3* db, int rc, const char* what);

    std::string file_;
    Options options_;
    std::unique_ptr<Connection> connection_;
    bool persisting_ = true;
    bool saveProblemRaised_ = false;
    std::string lastError_;
    std::chrono::steady_clock::time_point nextConnect_{};
};

}  // namespace tf
