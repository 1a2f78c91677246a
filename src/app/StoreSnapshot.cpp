/*
 * Copies the preferences table of a SQLite file into a map, along with the result of the
 * database's own integrity check. Read does all the database work in one call and closes the
 * connection on each way out, so a snapshot holds plain values only. A failure is told through the
 * error text, and the values are then empty.
 */
#include "app/StoreSnapshot.h"

#include <sqlite3.h>

namespace tf {

StoreSnapshot StoreSnapshot::Read(const std::string& file) {
    StoreSnapshot s;
    sqlite3* db = nullptr;
    // A read-only open fails on a missing file instead of creating it. SQLite can hand back a
    // connection even when opening fails; it carries the message and still has to be closed.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        s.error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return s;
    }
    // Another connection may hold a lock on the file; wait up to 2 seconds for it before a
    // statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        s.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM preferences", -1, &st, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close.
        s.error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return s;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        int type = sqlite3_column_int(st, 1);
        // The storage class of the value itself picks the variant's type: a stored 7 becomes an
        // int, 0.5 a float. A NULL has no text and adds no entry.
        if (sqlite3_column_type(st, 2) == SQLITE_INTEGER)
            s.values[key] = sqlite3_column_int(st, 2);
        else if (sqlite3_column_type(st, 2) == SQLITE_FLOAT)
            s.values[key] = static_cast<float>(sqlite3_column_double(st, 2));
        else if (const unsigned char* t = sqlite3_column_text(st, 2))
            s.values[key] = std::string(reinterpret_cast<const char*>(t));
        (void)type;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return s;
}

std::optional<int> StoreSnapshot::Int(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    // A key that holds a float or a text gives nullopt, just like a missing key.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return std::nullopt;
}

}  // namespace tf
