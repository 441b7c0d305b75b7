// The save store on SQLite: opening and checking the file, setting damaged files aside, grouped commits.
#include "platform/prefs/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace fry {

namespace {

namespace fs = std::filesystem;

// SQLite's name for a private database that lives only in memory. Open also accepts it from a
// caller, and a store asked for that way does not count as a fallback.
constexpr const char* kMemoryPath = ":memory:";
// Another copy of the game holding the write lock gets this long before a write gives up.
constexpr int kBusyTimeoutMs = 1000;
// What SQLite appends to a database's name for its write-ahead log, the log's shared-memory index
// and its rollback journal. They belong to one main file and must move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

struct Column {
    const char* name;
    const char* type;
    bool notNull;
    bool primaryKey;
};
// CheckSchema compares by position, so names, types and order here must match kCreateTable.
// Changing only one of the two would make the game reject its own files and set them aside.
constexpr Column kColumns[] = {{"key", "TEXT", true, true},
                               {"kind", "INTEGER", true, false},
                               {"ivalue", "INTEGER", false, false},
                               {"fvalue", "REAL", false, false},
                               {"svalue", "TEXT", false, false}};
// Runs at every open and leaves an existing table alone. NOT NULL is spelled out for the key
// because SQLite otherwise lets a text primary key be NULL.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, "
    "fvalue REAL, svalue TEXT)";

// Resets a statement when the call using it ends, so no read stays open and no binding outlives its string.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~StatementUse() {
        sqlite3_reset(m_stmt);
        // A reset keeps the bindings, so they are cleared separately. WriteRow relies on this: it
        // binds only the columns its kind uses, and the others must be NULL, not left over from
        // the previous row.
        sqlite3_clear_bindings(m_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

// A file that is not a database or whose pages are broken: the file is at fault, not the machine.
bool IsDamage(int rc) {
    // Extended codes carry the primary one in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff is 11, SQLITE_CORRUPT. A locked or unopenable file gives false here and so is never
    // moved aside.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A NULL column comes back as an empty string.
std::string Text(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    // The length is asked for after the text, since fetching the text may convert the value. Using
    // it instead of a terminator keeps any zero bytes inside the string.
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column));
}

// Runs sql and hands each row to onRow; returns SQLite's code, with its message in error on failure.
template <typename OnRow>
int Query(sqlite3* db, const char* sql, std::string& error, OnRow onRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // If preparing failed, stmt is still null and the finalize below does nothing with it.
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            onRow(stmt);
        // The normal end of the rows is turned into SQLITE_OK, so callers have one success code to
        // test.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // Copied before the finalize, which may change the connection's current message.
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc;
}

int Exec(sqlite3* db, const char* sql, std::string& error) {
    return Query(db, sql, error, [](sqlite3_stmt*) {});
}

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy: text must stay alive and
// unchanged until the statement's StatementUse ends. Indexes start at 1. An empty string is bound
// as empty text, not as NULL.
bool BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
}

// Damaged files stay next to the store so a player or support can still recover them.
std::string AsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + ".damaged-" + stamp;
    // A name is free only if its sidecar names are free too, because a rename would silently
    // replace whatever is there. symlink_status does not follow links, so a dangling link also
    // counts as taken.
    auto taken = [](const std::string& name) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(name, ec))) return true;
        for (const char* suffix : kSidecars)
            if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
        return false;
    };
    std::string name = base;
    // Two files set aside within the same second get the plain stamp and then "-2", "-3" and so
    // on.
    for (int n = 2; taken(name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// The main file moves first, then whichever sidecars exist. If a sidecar cannot follow, the result
// is false although the main file has already moved, which keeps Open from creating a fresh store
// beside the leftover.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = "cannot rename it to " + aside + ": " + ec.message();
        return false;
    }
    // A stale journal beside a fresh store would be replayed into it, so it goes with its file.
    for (const char* suffix : kSidecars) {
        const std::string from = path + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            error = "cannot rename " + from + " to " + aside + suffix + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// Our own file holds table prefs with our columns and nothing else; anything more is another program's,
// reported as SQLITE_NOTADB (not a database of ours). Other codes are SQLite's own failures.
int CheckSchema(sqlite3* db, std::string& reason) {
    // Only the first foreign object is kept, as an example for the log. Names starting with
    // sqlite_ are skipped by the query because SQLite makes such objects itself, for instance the
    // automatic index behind the text primary key.
    std::string foreign;
    bool hasTable = false;
    int rc = Query(db, "SELECT type, name FROM sqlite_master WHERE substr(name, 1, 7) <> 'sqlite_'", reason,
                   [&](sqlite3_stmt* stmt) {
                       const std::string type = Text(stmt, 0);
                       const std::string name = Text(stmt, 1);
                       if (type == "table" && name == "prefs")
                           hasTable = true;
                       else if (foreign.empty())
                           foreign = type + " " + name;
                   });
    if (rc != SQLITE_OK) return rc;
    if (!foreign.empty()) {
        reason = "it holds another program's " + foreign;
        return SQLITE_NOTADB;
    }
    // A database with no objects at all is acceptable: it is a new file, and
    // CreateTableAndStatements will add the table.
    if (!hasTable) return SQLITE_OK;

    size_t index = 0;
    bool same = true;
    rc = Query(db, "PRAGMA table_info(prefs)", reason, [&](sqlite3_stmt* stmt) {
        // More rows than expected means extra columns. The test also keeps index inside kColumns.
        if (index >= std::size(kColumns)) {
            same = false;
            return;
        }
        const Column& want = kColumns[index++];
        // In table_info rows, field 1 is the name, 2 the declared type, 3 the not-null flag and 5
        // the position in the primary key, 0 when the column is not part of it.
        if (Text(stmt, 1) != want.name || Text(stmt, 2) != want.type ||
            (sqlite3_column_int(stmt, 3) != 0) != want.notNull ||
            (sqlite3_column_int(stmt, 5) != 0) != want.primaryKey)
            same = false;
    });
    if (rc != SQLITE_OK) return rc;
    // The count catches missing columns: a table with only the first four would match row by row
    // but leave index at 4 instead of 5.
    if (!same || index != std::size(kColumns)) {
        reason = "its prefs table has other columns than the game's";
        return SQLITE_NOTADB;
    }
    return SQLITE_OK;
}

// A regular file of no bytes: a store that was never written cannot be one, since SQLite writes its header
// with the first set. A write-ahead log beside it may still hold the store, so that case goes to SQLite.
bool IsEmptyFile(const std::string& path) {
    std::error_code ec;
    // A missing file is not a regular file and gives false, so OpenFile goes on to create it.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != 0 || ec) return false;
    const std::string wal = path + "-wal";
    return !fs::exists(wal, ec) || fs::file_size(wal, ec) == 0;
}

bool HasWal(const std::string& path) {
    std::error_code ec;
    const std::string wal = path + "-wal";
    // An empty log holds nothing that could spoil the store. Flush leaves one behind when its
    // checkpoint truncates the log.
    return fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0;
}

// A write-ahead log that made a good file unreadable goes aside under its own name, with its index.
bool MoveWalAside(const std::string& path, std::string& aside, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + "-wal.foreign-" + stamp;
    std::error_code ec;
    aside = base;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(path + "-wal", aside, ec);
    if (ec) {
        error = "cannot rename " + path + "-wal to " + aside + ": " + ec.message();
        return false;
    }
    // The index describes this log only, so it must not stay for the next one. SQLite can rebuild
    // it, so the result depends on the log's rename alone.
    if (fs::exists(fs::symlink_status(path + "-shm", ec))) fs::rename(path + "-shm", aside + "-shm", ec);
    return true;
}

// The kind a row claims, checked against the column that must hold it.
constexpr const char* kMismatchedRows =
    "SELECT key FROM prefs WHERE NOT ((kind IN (1, 2) AND typeof(ivalue) = 'integer') OR "
    "(kind = 3 AND typeof(svalue) = 'text')) ORDER BY key";

}  // namespace

// Close makes a last attempt to save what is pending.
PrefStore::~PrefStore() {
    Close();
}

// Tries the file as it is, then without its log, then a fresh file after setting the old one
// aside, and last a store in memory. True means the requested store is open. False can still leave
// a working store in memory, with m_fellBackToMemory set.
bool PrefStore::Open(const std::string& path) {
    // Saves and releases a store that is already open, and resets the state so that one object can
    // be opened repeatedly.
    Close();
    std::string reason;
    if (path == kMemoryPath) {
        if (OpenMemory(reason)) return true;
        Log::Error("Prefs: cannot start a store in memory (" + reason + ")");
        return false;
    }

    // SQLite would take an empty name as a request for a temporary database, so it is caught here
    // and leads to the memory store with a clear reason.
    if (path.empty()) {
        reason = "no path given";
    } else {
        std::error_code ec;
        const fs::path parent = fs::path(path).parent_path();
        // A folder that already exists is no error. A bare file name has no parent and lands in
        // the working directory.
        if (!parent.empty()) fs::create_directories(parent, ec);
        if (ec) {
            reason = "cannot create folder " + parent.string() + ": " + ec.message();
        } else {
            bool damaged = false;
            if (OpenFile(path, damaged, reason)) return true;
            // A log from another file (or a damaged one of its own) can spoil a sound file: try the file
            // alone before calling the file itself damaged. SQLite cannot tell whose log it is, only that the
            // pages it brings do not make a good store.
            std::string walAside;
            if (damaged && HasWal(path)) {
                std::string moveError;
                // The second OpenFile overwrites reason, while the log message needs the first
                // one.
                const std::string withWal = reason;
                if (MoveWalAside(path, walAside, moveError)) {
                    // This call sets damaged anew, so from here it describes the file without its
                    // log. If the retry fails for another cause, such as a lock, the file stays
                    // where it is.
                    if (OpenFile(path, damaged, reason)) {
                        Log::Error("Prefs: the write-ahead log beside " + path + " made it unusable (" +
                                   withWal + "); moved the log aside to " + walAside +
                                   " and opened the store without it");
                        return true;
                    }
                } else {
                    reason += "; " + moveError;
                }
            }
            if (damaged) {
                std::string aside;
                std::string moveError;
                if (MoveAside(path, aside, moveError)) {
                    // The log goes with the file it came with, so the copy set aside is whole.
                    if (!walAside.empty()) {
                        std::error_code walEc;
                        // The outcome is not checked: the old file is already out of the way, and
                        // a fresh store can start whether or not its log was reunited with it.
                        fs::rename(walAside, aside + "-wal", walEc);
                        if (fs::exists(fs::symlink_status(walAside + "-shm", walEc)))
                            fs::rename(walAside + "-shm", aside + "-shm", walEc);
                    }
                    Log::Error("Prefs: " + path + " is not a usable save store (" + reason +
                               "); moved it aside to " + aside + " and started a fresh store");
                    // Nothing is left at path now, so this creates a new database.
                    if (OpenFile(path, damaged, reason)) return true;
                    reason = "a fresh store could not be made: " + reason;
                } else {
                    reason += "; " + moveError;
                }
            }
        }
    }

    // Reached by each failure above. Keeping a store in memory lets reads and writes go on working
    // for this session.
    std::string memoryReason;
    if (!OpenMemory(memoryReason)) {
        Log::Error("Prefs: cannot open a save store at " + path + " (" + reason + ") nor one in memory (" +
                   memoryReason + ")");
        return false;
    }
    Log::Error("Prefs: cannot open a save store at " + path + " (" + reason +
               "); running from memory, so progress made now will not be kept");
    // Set only once the memory store is running, which tells this case apart from having no store
    // at all.
    m_fellBackToMemory = true;
    return false;
}

// The integrity and schema checks come before the journal mode and the table, because those two
// write to the file and it must first prove to be ours. On failure the connection is closed, and
// damaged says whether the contents are to blame.
bool PrefStore::OpenFile(const std::string& path, bool& damaged, std::string& reason) {
    damaged = false;
    // SQLite would accept a zero-byte file as a new database, and the loss of the saves would go
    // unnoticed. Calling it damaged makes Open keep it and log it.
    if (IsEmptyFile(path)) {
        damaged = true;
        reason = "it is empty (zero bytes)";
        return false;
    }
    int rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // By the time this runs, a message from SQLite has been copied into why, so Close can free the
    // connection it came from.
    auto fail = [&](int code, const std::string& why) {
        damaged = IsDamage(code);
        reason = why;
        Close();
        return false;
    };
    // SQLite usually hands out a connection even when opening fails, and fail closes it. Without
    // one, only the general text for the code is available.
    if (rc != SQLITE_OK) return fail(rc, m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // Until the file is known to be ours, closing it must not fold its journal into it.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string error;
    // "ok", or lines naming each problem under a "*** in database main ***" heading. The full check (indexes
    // too) costs little on a store this small; a broken key index would otherwise hide saved rows.
    std::string verdict;
    // Counts the lines that are not headings. Only the first three enter verdict, so a badly
    // broken file does not flood the log. The single line "ok" of a sound file passes through the
    // same way.
    int problems = 0;
    rc = Query(m_db, "PRAGMA integrity_check", error, [&](sqlite3_stmt* stmt) {
        const std::string rows = Text(stmt, 0);
        for (size_t start = 0; start < rows.size();) {
            // find gives npos on the last line, and min turns that into the end of the text. For
            // "ab\ncd" the lines are 0 to 2 and 3 to 5, then start is 6 and the loop ends.
            size_t end = std::min(rows.find('\n', start), rows.size());
            const std::string line = rows.substr(start, end - start);
            start = end + 1;
            if (line.empty() || line.rfind("***", 0) == 0 || ++problems > 3) continue;
            verdict += (verdict.empty() ? "" : "; ") + line;
        }
    });
    if (rc != SQLITE_OK) return fail(rc, error);
    if (verdict != "ok") return fail(SQLITE_CORRUPT, "it failed its integrity check: " + verdict);

    rc = CheckSchema(m_db, error);
    if (rc != SQLITE_OK) return fail(rc, error);

    std::string mode;
    rc = Query(m_db, "PRAGMA journal_mode=WAL", error, [&](sqlite3_stmt* stmt) { mode = Text(stmt, 0); });
    if (rc != SQLITE_OK) return fail(rc, error);
    if (mode != "wal")
        Log::Warning("Prefs: " + path + " cannot use a write-ahead log (journal mode " + mode +
                     "); saves stay safe but slower");
    // With a write-ahead log, this syncs at checkpoints and not at every commit. A power cut can
    // lose the latest commits but does not break the database.
    rc = Exec(m_db, "PRAGMA synchronous=NORMAL", error);
    if (rc != SQLITE_OK) return fail(rc, error);
    // SQLITE_ERROR does not count as damage, so a failure here leaves the file in place.
    if (!CreateTableAndStatements(reason)) return fail(SQLITE_ERROR, reason);

    // The file has passed its checks, so closing may fold the log into it again.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // Must be set before ReportMismatchedRows, which reads the file's name from here.
    m_path = path;
    ReportMismatchedRows();
    return true;
}

// Only reports and copies; the rows themselves are not changed. ReadStored decides what such a row
// reads as.
void PrefStore::ReportMismatchedRows() {
    std::vector<std::string> keys;
    std::string error;
    if (Query(m_db, kMismatchedRows, error, [&](sqlite3_stmt* stmt) { keys.push_back(Text(stmt, 0)); }) !=
        SQLITE_OK) {
        Log::Error("Prefs: could not check the kinds of the rows in " + m_path + ": " + error);
        return;
    }
    if (keys.empty()) return;
    std::string named;
    // Five bad keys a to e give: "a", "b", "c" and 2 more.
    for (size_t i = 0; i < keys.size() && i < 3; ++i)
        named += (i ? ", \"" : "\"") + keys[i] + "\"";
    if (keys.size() > 3) named += " and " + std::to_string(keys.size() - 3) + " more";
    // The rest of the file is sound, so play goes on with it; the copy keeps the damage for support.
    const std::string copy = AsideName(m_path);
    std::error_code ec;
    fs::copy_file(m_path, copy, ec);
    // Recent commits may exist only in the log, so a copy of the main file alone could lack them.
    if (!ec && HasWal(m_path)) fs::copy_file(m_path + "-wal", copy + "-wal", ec);
    Log::Error("Prefs: " + m_path + " has rows whose stored kind does not match their value (" + named +
               "); each reads as the value it holds" +
               (ec ? "; no copy could be kept (" + ec.message() + ")" : "; a copy is kept as " + copy));
}

// Needs no integrity or schema check, since a memory database starts out empty.
bool PrefStore::OpenMemory(std::string& reason) {
    int rc = sqlite3_open_v2(kMemoryPath, &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK || !CreateTableAndStatements(reason)) {
        if (rc != SQLITE_OK) reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        Close();
        return false;
    }
    m_path = kMemoryPath;
    return true;
}

bool PrefStore::CreateTableAndStatements(std::string& reason) {
    if (Exec(m_db, kCreateTable, reason) != SQLITE_OK) return false;
    struct Prepared {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    // ReadStored picks its columns by the order in the SELECT, where svalue comes before fvalue,
    // unlike in the table. WriteRow binds by the numbers ?1 to ?5 in the upsert. Change either
    // only together with its user.
    const Prepared all[] = {
        {&m_select, "SELECT kind, ivalue, svalue, fvalue FROM prefs WHERE key = ?1"},
        {&m_upsert,
         "INSERT INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, "
         "fvalue = excluded.fvalue, svalue = excluded.svalue"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
        {&m_keys, "SELECT key FROM prefs ORDER BY key"},
    };
    for (const Prepared& p : all) {
        // The flag tells SQLite that these statements are kept for long. If one fails, those
        // already prepared stay in their members until the caller's Close finalizes them.
        if (sqlite3_prepare_v3(m_db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(m_db);
            return false;
        }
    }
    return true;
}

// The order matters: Commit needs the prepared statements, and sqlite3_close refuses to close
// while any are left unfinalized. Changes of a group still open are saved as well.
void PrefStore::Close() {
    if (m_db && (!m_unsaved.empty() || m_clearAll)) {
        m_newSets = true;  // a last try, even when the one before failed
        if (!Commit())
            Log::Error("Prefs: closing " + m_path + " with " + std::to_string(UnsavedCount()) +
                       " changes that could not be saved");
    }
    for (sqlite3_stmt** stmt : {&m_select, &m_upsert, &m_delete, &m_deleteAll, &m_keys}) {
        // Finalizing null does nothing, so this also works after a partly failed open or a second
        // Close.
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
    m_path.clear();
    // Whatever the last commit could not save is dropped here, so it cannot leak into the next
    // store.
    m_unsaved.clear();
    m_clearAll = false;
    m_newSets = false;
    m_failing = false;
    m_fellBackToMemory = false;
    m_groupDepth = 0;
}

// Reads the saved row only. Pending changes are laid over it by Get.
std::optional<PrefStore::Value> PrefStore::ReadStored(const std::string& key) const {
    if (!m_db) return std::nullopt;
    StatementUse use(m_select);
    if (!BindText(m_select, 1, key)) {
        Log::Error("Prefs: could not read \"" + key + "\": " + sqlite3_errmsg(m_db));
        return std::nullopt;
    }
    int rc = sqlite3_step(m_select);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error("Prefs: could not read \"" + key + "\": " + sqlite3_errmsg(m_db));
        return std::nullopt;
    }
    const int kind = sqlite3_column_int(m_select, 0);
    // The types are taken before any value is read, because sqlite3_column_type is undefined once
    // a column has been converted.
    const bool hasInt = sqlite3_column_type(m_select, 1) == SQLITE_INTEGER;
    const bool hasText = sqlite3_column_type(m_select, 2) == SQLITE_TEXT;
    const bool hasReal = sqlite3_column_type(m_select, 3) == SQLITE_FLOAT;
    const long long ivalue = sqlite3_column_int64(m_select, 1);
    Value v;
    auto asFloat = [&] {
        v.kind = Kind::Float;
        // Keeps the low 32 bits, so signed and unsigned forms give the same float: -1.0f is stored
        // by WriteRow as -1082130432, and 3212836864 would decode to it too.
        v.f = std::bit_cast<float>(static_cast<uint32_t>(ivalue));
    };
    // First come the cases where kind and value agree, then the value decides: a row marked as a
    // string that holds only the integer 5 reads as Int 5.
    if ((kind == static_cast<int>(Kind::Int)) && hasInt) {
        v.kind = Kind::Int;
        v.i = ivalue;
    } else if (kind == static_cast<int>(Kind::Float) && hasInt &&
               ivalue >= std::numeric_limits<int32_t>::min() &&
               ivalue <= std::numeric_limits<uint32_t>::max()) {
        asFloat();
    } else if (kind == static_cast<int>(Kind::String) && hasText) {
        v.kind = Kind::String;
        v.s = Text(m_select, 2);
    } else if (hasText) {  // a kind that does not match the row: its value is still there
        v.kind = Kind::String;
        v.s = Text(m_select, 2);
    } else if (hasReal) {
        // Tested before the integer because a float row fills both columns: with a wrong kind,
        // 1.0f should read as 1.0 and not as its bit pattern 1065353216.
        v.kind = Kind::Float;
        v.f = static_cast<float>(sqlite3_column_double(m_select, 3));
    } else if (hasInt) {
        v.kind = Kind::Int;
        v.i = ivalue;
    } else {
        // No usable value in the row, so the key counts as absent.
        return std::nullopt;
    }
    return v;
}

// Newest state first: a pending change, then a pending DeleteAll, which hides the whole table,
// then the saved row. Readers therefore see changes before they are committed.
std::optional<PrefStore::Value> PrefStore::Get(const std::string& key) const {
    if (!m_db) return std::nullopt;
    // The entry may itself be empty, which marks a pending delete and must hide the saved row.
    if (auto it = m_unsaved.find(key); it != m_unsaved.end()) return it->second;
    if (m_clearAll) return std::nullopt;
    return ReadStored(key);
}

// A value of another kind gives def; nothing is converted between kinds.
int PrefStore::GetInt(const std::string& key, int def) const {
    const std::optional<Value> v = Get(key);
    if (!v || v->kind != Kind::Int) return def;
    // The stored integer is 64 bits wide. One such as 3000000000 gives def and does not wrap to a
    // negative number.
    if (v->i < std::numeric_limits<int32_t>::min() || v->i > std::numeric_limits<int32_t>::max()) return def;
    return static_cast<int>(v->i);
}

float PrefStore::GetFloat(const std::string& key, float def) const {
    const std::optional<Value> v = Get(key);
    return v && v->kind == Kind::Float ? v->f : def;
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    std::optional<Value> v = Get(key);
    return v && v->kind == Kind::String ? std::move(v->s) : def;
}

void PrefStore::SetInt(const std::string& key, int value) {
    Value v;
    v.kind = Kind::Int;
    v.i = value;
    Write(key, std::move(v));
}

void PrefStore::SetFloat(const std::string& key, float value) {
    Value v;
    v.kind = Kind::Float;
    v.f = value;
    Write(key, std::move(v));
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.kind = Kind::String;
    v.s = value;
    Write(key, std::move(v));
}

// An empty value means delete. Repeated writes to a key within a group replace each other, so only
// the last reaches the disk. If the commit fails, the entry stays in m_unsaved and Get still
// returns it.
void PrefStore::Write(const std::string& key, std::optional<Value> value) {
    if (!m_db) {
        Log::Warning("Prefs: no store is open; \"" + key + "\" was not saved");
        return;
    }
    m_unsaved[key] = std::move(value);
    m_newSets = true;
    if (m_groupDepth == 0) Commit();
}

bool PrefStore::WriteRow(const std::string& key, const std::optional<Value>& value, std::string& error) {
    // Deleting a key that has no row also ends in SQLITE_DONE and counts as success.
    sqlite3_stmt* stmt = value ? m_upsert : m_delete;
    StatementUse use(stmt);
    bool bound = BindText(stmt, 1, key);
    if (bound && value) {
        bound = sqlite3_bind_int(stmt, 2, static_cast<int>(value->kind)) == SQLITE_OK;
        switch (value->kind) {
            case Kind::Int:
                bound = bound && sqlite3_bind_int64(stmt, 3, value->i) == SQLITE_OK;
                break;
            case Kind::Float:
                // The exact bits in ivalue (SQLite's REAL drops -0.0 and NaN), the readable value beside
                // them.
                bound = bound && sqlite3_bind_int64(stmt, 3, std::bit_cast<int32_t>(value->f)) == SQLITE_OK &&
                        sqlite3_bind_double(stmt, 4, value->f) == SQLITE_OK;
                break;
            case Kind::String:
                bound = bound && BindText(stmt, 5, value->s);
                break;
        }
    }
    if (bound && sqlite3_step(stmt) == SQLITE_DONE) return true;
    error = sqlite3_errmsg(m_db);
    return false;
}

// Groups nest: with two open, the first EndGroup takes the depth from 2 to 1 and saves nothing,
// and the second commits.
void PrefStore::BeginGroup() {
    ++m_groupDepth;
}

void PrefStore::EndGroup() {
    // A depth below zero would stop Write from committing, since it does so only at exactly 0.
    if (m_groupDepth == 0) {
        Log::Warning("Prefs: a group was ended that was never begun");
        return;
    }
    if (--m_groupDepth == 0) Commit();
}

// Saves everything pending in one transaction, so either all of it reaches the store or none does.
// Pending state is cleared only after COMMIT succeeds. True also means there was nothing to save.
bool PrefStore::Commit() {
    if (!m_db || (m_unsaved.empty() && !m_clearAll)) return true;
    // After a failure the disk is only tried again once there is something new to save.
    if (!m_newSets) return false;
    // Cleared before the attempt, so a failure waits for the next Write, DeleteAll or Close to
    // raise it again.
    m_newSets = false;

    std::string failedKey;
    std::string error;
    // IMMEDIATE takes the write lock at the start, so waiting for another process happens here and
    // not halfway through the rows.
    bool ok = Exec(m_db, "BEGIN IMMEDIATE", error) == SQLITE_OK;
    const bool began = ok;
    // The clearing goes first: DeleteAll emptied m_unsaved, so the entries in it now were made
    // afterwards and must survive.
    if (ok && m_clearAll) {
        StatementUse use(m_deleteAll);
        ok = sqlite3_step(m_deleteAll) == SQLITE_DONE;
        if (!ok) {
            failedKey = "(all keys)";
            error = sqlite3_errmsg(m_db);
        }
    }
    for (auto it = m_unsaved.begin(); ok && it != m_unsaved.end(); ++it) {
        ok = WriteRow(it->first, it->second, error);
        if (!ok) failedKey = it->first;
    }
    if (ok) ok = Exec(m_db, "COMMIT", error) == SQLITE_OK;
    if (!ok) {
        // SQLite rolls back by itself after some errors, such as a full disk. Autocommit is then
        // on again and a ROLLBACK would only fail.
        if (began && !sqlite3_get_autocommit(m_db)) {
            // A separate string, so that error keeps the original cause for the log.
            std::string ignored;
            Exec(m_db, "ROLLBACK", ignored);
        }
        // A failed BEGIN or COMMIT belongs to no single row, so the first pending key stands for
        // them all.
        if (failedKey.empty()) failedKey = m_unsaved.empty() ? "(all keys)" : m_unsaved.begin()->first;
        // Logged once per run of failures; m_failing is reset by the next commit that works.
        if (!m_failing)
            Log::Error("Prefs: could not save \"" + failedKey + "\": " + error +
                       "; progress is kept in memory and saved with the next change");
        m_failing = true;
        return false;
    }
    m_unsaved.clear();
    m_clearAll = false;
    if (m_failing) Log::Info("Prefs: saving works again; every change kept in memory is now in " + m_path);
    m_failing = false;
    // Called last, when nothing is pending any more, so a callback that writes starts a commit of
    // its own.
    if (m_onCommit) m_onCommit();
    return true;
}

bool PrefStore::HasKey(const std::string& key) const {
    return Get(key).has_value();
}

void PrefStore::DeleteKey(const std::string& key) {
    if (!m_db) return;
    Write(key, std::nullopt);
}

void PrefStore::DeleteAll() {
    if (!m_db) return;
    // Pending changes are older than this call and would otherwise be written back after the table
    // is emptied.
    m_unsaved.clear();
    m_clearAll = true;
    m_newSets = true;
    if (m_groupDepth == 0) Commit();
}

// Does not look at the group depth, so it also saves the changes of a group still open.
void PrefStore::Flush() {
    if (!m_db) return;
    if (!Commit()) return;
    // Copies the log into the main file and cuts it to zero bytes, which leaves the whole store in
    // one file.
    if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        Log::Warning("Prefs: could not fold the write-ahead log into " + m_path + ": " +
                     sqlite3_errmsg(m_db));
}

// Lists the keys as Get would see them, in sorted order and each once.
std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> keys;
    if (!m_db) return keys;
    // After a DeleteAll not yet committed, the rows still on disk no longer count.
    if (!m_clearAll) {
        StatementUse use(m_keys);
        int rc;
        while ((rc = sqlite3_step(m_keys)) == SQLITE_ROW)
            keys.push_back(Text(m_keys, 0));
        if (rc != SQLITE_DONE)
            Log::Error(std::string("Prefs: could not list the keys: ") + sqlite3_errmsg(m_db));
    }
    if (m_unsaved.empty()) return keys;
    std::vector<std::string> merged;
    // Keys with a pending change are left out here, and those with a value are added back below.
    // With a, b, c stored, b deleted and d set, the result is a, c, d.
    for (const std::string& key : keys)
        if (m_unsaved.find(key) == m_unsaved.end()) merged.push_back(key);
    for (const auto& [key, value] : m_unsaved)
        if (value) merged.push_back(key);
    std::sort(merged.begin(), merged.end());
    return merged;
}

std::string PrefStore::DefaultPath() {
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return (fs::path(data) / "fryline" / "prefs.db").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return (fs::path(home) / ".local" / "share" / "fryline" / "prefs.db").string();
    // With neither variable usable, the store goes into the working directory.
    return "./prefs.db";
}

}  // namespace fry
