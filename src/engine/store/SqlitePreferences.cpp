/*
 * Stores preferences in an SQLite file while the in-memory values keep serving reads, even when
 * the file cannot be used. Opening connects, checks the file, reads its rows and merges them under
 * any changes still pending. Commit writes the pending changes in one transaction and clears them
 * only on success. A corrupt or foreign file is renamed and replaced by a fresh one filled from
 * memory. Other failures leave the changes pending; Commit then retries, on the same connection
 * for locks and a full disk, otherwise by reconnecting after an interval.
 */
#include "engine/store/SqlitePreferences.h"

#include <spdlog/spdlog.h>

#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>

namespace tf {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The type column keeps an int an int even where SQLite would accept it as a float.
enum StoredType { kInt = 0, kFloat = 1, kText = 2 };

// The value column has no declared type, so SQLite applies no type conversion and keeps an int, a
// float or a text as it was bound.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// Extended result codes carry the primary code in their low byte: 267 & 0xff is 11,
// SQLITE_CORRUPT. Connect turns extended codes on, so comparing rc directly would miss such cases.
bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// For these codes the values may still be readable, so ConnectOrMoveAside tries a read-only load
// instead of moving the file.
bool IsAccessProblem(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

// A damaged file is moved aside as it is: closing must neither checkpoint into it nor delete its -wal.
void LeaveFilesAsTheyAre(sqlite3* db) {
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// Steps a statement to its end and rewinds it; rows are not wanted.
int Run(sqlite3_stmt* statement) {
    int rc;
    do {
        rc = sqlite3_step(statement);
    } while (rc == SQLITE_ROW);
    sqlite3_reset(statement);
    // sqlite3_step reports completion as SQLITE_DONE, while the callers test for SQLITE_OK.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// UTC, from year down to second, so names built from it sort by time.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as an existing name.
    return fs::exists(fs::symlink_status(path, ec));
}

// "file:" URI for the path, percent-encoded so that '?', '#' or '%' in a folder name stay in the path.
std::string ImmutableUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            // The high four bits come first: '?' is 0x3F and becomes %3F.
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// Ours has exactly the columns key (the primary key), type and value.
bool HasOurColumns(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(preferences)", -1, &raw, nullptr) != SQLITE_OK)
        return false;
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> info(raw, &sqlite3_finalize);
    std::set<std::string> columns;
    bool keyIsPrimary = false;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        std::string column = name ? name : "";
        columns.insert(column);
        // Column 5 of table_info is the column's position in the primary key, counted from 1, or 0
        // when it is not part of it.
        if (column == "key" && sqlite3_column_int(raw, 5) == 1) keyIsPrimary = true;
    }
    return keyIsPrimary && columns == std::set<std::string>{"key", "type", "value"};
}

// Expects a row of key, type and value. Returns nullopt when the type is unknown or does not fit
// the stored value, and ReadAll then skips that row.
std::optional<Preferences::Value> Decode(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    int storage = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case kInt: {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            sqlite3_int64 value = sqlite3_column_int64(row, 2);
            // A stored 3000000000 is rejected here rather than wrapped into a negative int.
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return Preferences::Value(static_cast<int>(value));
        }
        case kFloat:
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL) return Preferences::Value(std::numeric_limits<float>::quiet_NaN());
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
            return Preferences::Value(static_cast<float>(sqlite3_column_double(row, 2)));
        case kText: {
            if (storage != SQLITE_TEXT) return std::nullopt;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            // Asked for after the text, so it is the length of the UTF-8 form. Using it instead of
            // a terminator keeps embedded zero bytes.
            int size = sqlite3_column_bytes(row, 2);
            return Preferences::Value(std::string(text ? text : "", text ? static_cast<size_t>(size) : 0));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& file) {
    return Open(file, Options{});
}

// Returns an object even when the file could not be opened; it then works from memory and Commit
// tries to connect later.
std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& file, const Options& options) {
    std::unique_ptr<SqlitePreferences> preferences(new SqlitePreferences(file, options));
    preferences->Start();
    return preferences;
}

SqlitePreferences::SqlitePreferences(std::string file, const Options& options)
    : file_(std::move(file)), options_(options) {}

SqlitePreferences::~SqlitePreferences() {
    try {
        // The owner of the callback may already be gone.
        onSaveProblem = nullptr;
        if (!HasPendingWrites()) return;
        // An epoch time lies in the past, so this last Commit may reconnect without waiting out
        // the interval.
        nextConnect_ = {};
        if (!Commit()) spdlog::warn("Preferences: {} changes to {} were not saved", pending_.size(), file_);
    } catch (const std::exception& e) {
        spdlog::error("Preferences: closing {} failed: {}", file_, e.what());
    }
}

// A failure to create the folders is not checked here because opening the file will report it.
// When connecting fails, the store is marked as not persisting, but onSaveProblem is not raised
// until a Commit fails.
void SqlitePreferences::Start() {
    try {
        fs::path parent = fs::path(file_).parent_path();
        std::error_code ec;
        if (!parent.empty()) fs::create_directories(parent, ec);
        if (ConnectOrMoveAside(options_.openBusyTimeoutMs) == SQLITE_OK) return;
    } catch (const std::exception& e) {
        lastError_ = e.what();
    }
    nextConnect_ = Clock::now() + options_.reconnectInterval;
    Failed();
}

// A corrupt file is moved and the connection tried once more, so a second failure is returned
// instead of looping. After a read-only load the error code still stands: the values are
// available, but there is no connection to write with.
int SqlitePreferences::ConnectOrMoveAside(int busyTimeoutMs) {
    bool loaded = false;
    int rc = Connect(busyTimeoutMs, loaded);
    if (IsCorruption(rc)) {
        if (MoveAside()) rc = Connect(busyTimeoutMs, loaded);
    } else if (rc != SQLITE_OK && !loaded && IsAccessProblem(rc)) {
        LoadReadOnly();
    }
    return rc;
}

// connection_ is assigned only at the very end, so an early return closes the half-made connection
// and leaves none behind. `loaded` becomes true once the rows are merged, even if a later step
// fails, which tells the caller that no read-only load is needed.
int SqlitePreferences::Connect(int busyTimeoutMs, bool& loaded) {
    connection_.reset();
    auto connection = std::make_unique<Connection>();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can return a handle even when opening fails, and it must be closed too, so it gets
    // its owner before rc is tested.
    connection->db.reset(db);
    if (rc != SQLITE_OK) return Fail(db, rc, "open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Before the journal mode is set, which would already write to a foreign or damaged file (its
    // header), so that what is moved aside is the file as it was.
    if (IsCorruption(rc = CheckSchema(db))) return rc;
    if ((rc = CheckIntegrity(db)) != SQLITE_OK) return rc;
    if ((rc = Configure(db)) != SQLITE_OK) return Fail(db, rc, "setup");
    std::map<std::string, Value> stored;
    if ((rc = ReadAll(db, stored)) != SQLITE_OK) return IsCorruption(rc) ? rc : Fail(db, rc, "read");
    Merge(std::move(stored));
    loaded = true;
    // SQLite may open a write-protected file read-only without reporting an error. The rows are
    // merged by now, so reads work although the connection is refused.
    if (sqlite3_db_readonly(db, "main") == 1) {
        lastError_ = "the file is read-only";
        return SQLITE_READONLY;
    }
    if ((rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(db, rc, "create table");
    }
    if ((rc = Prepare(*connection)) != SQLITE_OK) return Fail(db, rc, "prepare");
    // The caller's timeout covered the setup; from here on each lock wait uses the commit timeout.
    sqlite3_busy_timeout(db, options_.commitBusyTimeoutMs);
    connection_ = std::move(connection);
    return SQLITE_OK;
}

int SqlitePreferences::Configure(sqlite3* db) {
    // WAL with synchronous=NORMAL: a commit is done once its pages are written to the -wal file, and
    // the kernel keeps written data when the process is killed, so every committed frame survives a
    // crash of the game. A power cut may cost the last commits but never the database; FULL would
    // add an fsync to every frame. Where WAL is refused, a rollback journal needs FULL to stay intact.
    Statement mode(nullptr, &sqlite3_finalize);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    mode.reset(statement);
    bool wal = false;
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        wal = name && std::string(name) == "wal";
        rc = SQLITE_OK;
    }
    // Only corruption is final here; a lock or a read-only file shows again, and better, when reading.
    if (IsCorruption(rc)) return rc;
    rc = sqlite3_exec(db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr, nullptr,
                      nullptr);
    return IsCorruption(rc) ? rc : SQLITE_OK;
}

// A sound database answers with the single row "ok". Any other text is a description of damage and
// is returned as SQLITE_CORRUPT, which leads the callers to move the file aside.
int SqlitePreferences::CheckIntegrity(sqlite3* db) {
    Statement check(nullptr, &sqlite3_finalize);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    check.reset(statement);
    if (rc != SQLITE_OK) return Fail(db, rc, "integrity check");
    rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) return Fail(db, rc, "integrity check");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    std::string text = verdict ? verdict : "";
    if (text == "ok") return SQLITE_OK;
    lastError_ = "integrity check: " + text;
    LeaveFilesAsTheyAre(db);
    return SQLITE_CORRUPT;
}

// Tells three cases apart: our table (SQLITE_OK), no table yet (kNoTable) and something else under
// that name. The last is reported as SQLITE_NOTADB so that it is handled like corruption and moved
// aside. Errors such as a lock are passed back as they are, without touching lastError_.
int SqlitePreferences::CheckSchema(sqlite3* db) {
    Statement query(nullptr, &sqlite3_finalize);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = 'preferences'", -1,
                                &statement, nullptr);
    query.reset(statement);
    if (rc != SQLITE_OK) return IsCorruption(rc) ? Fail(db, rc, "read") : rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return kNoTable;
    if (rc != SQLITE_ROW) return IsCorruption(rc) ? Fail(db, rc, "read") : rc;
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (kind && std::string(kind) == "table" && HasOurColumns(db)) return SQLITE_OK;
    // Another program's table under our name: its rows are not ours and every write would fail.
    lastError_ = "the preferences table is not one this game made";
    LeaveFilesAsTheyAre(db);
    return SQLITE_NOTADB;
}

// A missing table counts as an empty store. Unreadable rows are skipped and counted, so one bad
// row does not cost the others. After an error `loaded` may hold part of the rows, and both
// callers discard it.
int SqlitePreferences::ReadAll(sqlite3* db, std::map<std::string, Value>& loaded) {
    Statement query(nullptr, &sqlite3_finalize);
    sqlite3_stmt* statement = nullptr;
    int rc = CheckSchema(db);
    if (rc == kNoTable) return SQLITE_OK;
    if (rc != SQLITE_OK) return rc;

    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM preferences", -1, &statement, nullptr);
    query.reset(statement);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::optional<Value> value = key ? Decode(statement) : std::nullopt;
        if (!value) {
            ++skipped;
            continue;
        }
        loaded[std::string(key, static_cast<size_t>(sqlite3_column_bytes(statement, 0)))] = std::move(*value);
    }
    if (skipped > 0) spdlog::warn("Preferences: ignored {} unreadable rows in {}", skipped, file_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The table must exist first, because SQLite resolves table names while preparing. BEGIN IMMEDIATE
// takes the write lock at the start, so a competing writer shows up before any change is made. The
// first failure stops the chain and is returned.
int SqlitePreferences::Prepare(Connection& connection) {
    sqlite3* db = connection.db.get();
    auto prepare = [db](Statement& target, const char* sql) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        target.reset(statement);
        return rc;
    };
    int rc = prepare(connection.begin, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = prepare(connection.commit, "COMMIT");
    if (rc == SQLITE_OK) rc = prepare(connection.rollback, "ROLLBACK");
    if (rc == SQLITE_OK) {
        rc = prepare(connection.upsert,
                     "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)");
    }
    if (rc == SQLITE_OK) rc = prepare(connection.erase, "DELETE FROM preferences WHERE key = ?1");
    if (rc == SQLITE_OK) rc = prepare(connection.eraseAll, "DELETE FROM preferences");
    return rc;
}

bool SqlitePreferences::LoadReadOnly() {
    // Without a writable folder there is no way to make the -shm file a WAL reader needs. Nobody can
    // write the database then either, so reading it as immutable is safe.
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(ImmutableUri(file_).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Database db(raw, &sqlite3_close_v2);
    if (rc != SQLITE_OK) return false;
    std::map<std::string, Value> stored;
    // ReadAll fills a local map, so a failed read leaves values_ as it was.
    if (ReadAll(raw, stored) != SQLITE_OK) return false;
    Merge(std::move(stored));
    return true;
}

// Pending changes win over the file. With a=1 and b=2 stored, and a=5, b deleted and c=3 pending,
// the result is a=5 and c=3. This keeps writes made in memory when a later reconnect reads the
// file.
void SqlitePreferences::Merge(std::map<std::string, Value> loaded) {
    // What the file held was deleted in memory before it could be read.
    if (pendingDeleteAll_) return;
    for (const auto& [key, change] : pending_) {
        if (change) {
            loaded[key] = *change;
        } else {
            loaded.erase(key);
        }
    }
    values_ = std::move(loaded);
}

// Callers must have applied LeaveFilesAsTheyAre to an open damaged database first, because
// resetting the connection closes it. Returns false when the main file could not be renamed;
// nothing has been moved in that case.
bool SqlitePreferences::MoveAside() {
    connection_.reset();
    std::string base = file_ + ".corrupt-" + Timestamp();
    std::string target = base;
    // Tries the base name, then -2, -3 and so on. The -wal name is tested as well, since a rename
    // could overwrite one left from an earlier move.
    for (int n = 2; Exists(target) || Exists(target + "-wal"); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file_, target, ec);
    if (ec) {
        spdlog::error("Preferences: {} is corrupt or not a database ({}) and could not be moved to {}: {}",
                      file_, lastError_, target, ec.message());
        return false;
    }
    // The sidecars have to follow the main file. Left behind, they would sit beside the fresh
    // database under its names, and the moved file would lose any changes still held in its -wal.
    for (const char* sidecar : {"-wal", "-shm", "-journal"}) {
        if (!Exists(file_ + sidecar)) continue;
        fs::rename(file_ + sidecar, target + sidecar, ec);
        if (ec) spdlog::warn("Preferences: could not move {}{}: {}", file_, sidecar, ec.message());
    }
    spdlog::warn(
        "Preferences: {} is corrupt or not a database ({}); moved it to {} and starting a fresh store", file_,
        lastError_, target);
    // The fresh file gets everything memory holds, so values read before the damage are kept.
    if (!values_.empty()) {
        // Besides wiping the new table before the values are written, this makes Merge keep
        // values_ on the next connect.
        pendingDeleteAll_ = true;
        for (const auto& [key, value] : values_) pending_[key] = value;
    }
    return true;
}

// Without a connection it tries to reconnect, and a wait that has not run out counts as a failed
// commit. Whatever the failure, pending_ is kept for the next call.
bool SqlitePreferences::Commit() {
    try {
        if (!HasPendingWrites()) return true;
        if (!connection_ && !Reconnect()) return CommitFailed();
        int rc = WritePending();
        if (IsCorruption(rc)) {
            // Must come before MoveAside, which closes this connection. MoveAside queues all
            // values held in memory, so the second WritePending fills the fresh file completely
            // and not just with the latest changes.
            LeaveFilesAsTheyAre(connection_->db.get());
            bool loaded = false;
            if (MoveAside() && Connect(options_.commitBusyTimeoutMs, loaded) == SQLITE_OK)
                rc = WritePending();
        }
        if (rc == SQLITE_OK) {
            // Cleared before onCommitted runs, so a value set by that handler stays pending for
            // the next commit.
            pending_.clear();
            pendingDeleteAll_ = false;
            Recovered();
            if (onCommitted) onCommitted();
            return true;
        }
        // A lock or a full disk may pass with the same connection. Anything else reconnects later, as a
        // connection that found the file read-only stays read-only.
        int primary = rc & 0xff;
        if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_FULL) Disconnect();
        return CommitFailed();
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return CommitFailed();
    }
}

// The next attempt is scheduled before this one starts, so a failing or throwing attempt is also
// followed by the full interval. This keeps frequent Commit calls from reopening the file each
// time.
bool SqlitePreferences::Reconnect() {
    Clock::time_point now = Clock::now();
    if (now < nextConnect_) return false;
    nextConnect_ = now + options_.reconnectInterval;
    return ConnectOrMoveAside(options_.commitBusyTimeoutMs) == SQLITE_OK;
}

void SqlitePreferences::Disconnect() {
    connection_.reset();
    nextConnect_ = Clock::now() + options_.reconnectInterval;
}

// Expects an open connection. The wipe runs before the single changes, so values set after
// DeleteAll survive it. The first error ends the loop, and nothing is committed then.
int SqlitePreferences::WritePending() {
    Connection& c = *connection_;
    int rc = Run(c.begin.get());
    if (rc != SQLITE_OK) return Fail(c.db.get(), rc, "begin");
    if (pendingDeleteAll_) rc = Run(c.eraseAll.get());
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        rc = WriteChange(it->first, it->second);
    }
    if (rc == SQLITE_OK) rc = Run(c.commit.get());
    if (rc == SQLITE_OK) return rc;
    // Read before the rollback, which would replace the connection's error message.
    lastError_ = sqlite3_errmsg(c.db.get());
    // Some errors, such as a full disk, can make SQLite roll back by itself. Autocommit is off
    // only while a transaction is still open, and that one has to end or the next BEGIN would
    // fail.
    if (!sqlite3_get_autocommit(c.db.get())) Run(c.rollback.get());
    return rc;
}

// SQLITE_STATIC means SQLite does not copy the text, so key and change must stay unchanged until
// Run returns; here they live in pending_. The sizes are passed explicitly, which keeps embedded
// zero bytes.
int SqlitePreferences::WriteChange(const std::string& key, const std::optional<Value>& change) {
    Connection& c = *connection_;
    sqlite3_stmt* statement = change ? c.upsert.get() : c.erase.get();
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (change) {
        if (const int* i = std::get_if<int>(&*change)) {
            sqlite3_bind_int(statement, 2, kInt);
            sqlite3_bind_int(statement, 3, *i);
        } else if (const float* f = std::get_if<float>(&*change)) {
            sqlite3_bind_int(statement, 2, kFloat);
            // Each float is exactly representable as a double, so the cast in Decode gives the
            // same number back.
            sqlite3_bind_double(statement, 3, *f);
        } else {
            const std::string& text = std::get<std::string>(*change);
            sqlite3_bind_int(statement, 2, kText);
            sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    return Run(statement);
}

// Always returns false so that Commit can return its result directly.
bool SqlitePreferences::CommitFailed() {
    Failed();
    if (saveProblemRaised_) return false;
    // Set before the call, so a handler that throws or commits again does not trigger a second
    // notice.
    saveProblemRaised_ = true;
    try {
        if (onSaveProblem) onSaveProblem();
    } catch (const std::exception& e) {
        spdlog::error("Preferences: save-problem handler failed: {}", e.what());
    }
    return false;
}

// Logs only on the change from saving to not saving; repeated failed commits would otherwise fill
// the log.
void SqlitePreferences::Failed() {
    if (persisting_) {
        spdlog::warn("Preferences: cannot save to {} ({}); keeping changes in memory and retrying", file_,
                     lastError_);
    }
    persisting_ = false;
}

void SqlitePreferences::Recovered() {
    if (!persisting_) spdlog::info("Preferences: saving to {} again", file_);
    persisting_ = true;
}

// Records the reason for later log lines and hands rc back, so callers can return the call itself.
// On corruption it also protects the files before the caller closes the database. Without a handle
// the text comes from the code alone.
int SqlitePreferences::Fail(sqlite3* db, int rc, const char* what) {
    if (IsCorruption(rc)) LeaveFilesAsTheyAre(db);
    lastError_ = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return rc;
}

}  // namespace tf
