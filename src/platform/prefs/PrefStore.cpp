// The save store on SQLite: opening and checking the file, setting damaged files aside, reads and writes.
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

constexpr const char* kMemoryPath = ":memory:";
// Another copy of the game holding the write lock gets this long before a write gives up.
constexpr int kBusyTimeoutMs = 1000;
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

struct Column {
    const char* name;
    const char* type;
    bool notNull;
    bool primaryKey;
};
constexpr Column kColumns[] = {{"key", "TEXT", true, true},
                               {"kind", "INTEGER", true, false},
                               {"ivalue", "INTEGER", false, false},
                               {"fvalue", "REAL", false, false},
                               {"svalue", "TEXT", false, false}};
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, "
    "fvalue REAL, svalue TEXT)";

// Resets a statement when the call using it ends, so no read stays open and no binding outlives its string.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~StatementUse() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

// A file that is not a database or whose pages are broken: the file is at fault, not the machine.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Text(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column));
}

// Runs sql and hands each row to onRow; returns SQLite's code, with its message in error on failure.
template <typename OnRow>
int Query(sqlite3* db, const char* sql, std::string& error, OnRow onRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            onRow(stmt);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc;
}

int Exec(sqlite3* db, const char* sql, std::string& error) {
    return Query(db, sql, error, [](sqlite3_stmt*) {});
}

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
    auto taken = [](const std::string& name) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(name, ec))) return true;
        for (const char* suffix : kSidecars)
            if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
        return false;
    };
    std::string name = base;
    for (int n = 2; taken(name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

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
    if (!hasTable) return SQLITE_OK;

    size_t index = 0;
    bool same = true;
    rc = Query(db, "PRAGMA table_info(prefs)", reason, [&](sqlite3_stmt* stmt) {
        if (index >= std::size(kColumns)) {
            same = false;
            return;
        }
        const Column& want = kColumns[index++];
        if (Text(stmt, 1) != want.name || Text(stmt, 2) != want.type ||
            (sqlite3_column_int(stmt, 3) != 0) != want.notNull ||
            (sqlite3_column_int(stmt, 5) != 0) != want.primaryKey)
            same = false;
    });
    if (rc != SQLITE_OK) return rc;
    if (!same || index != std::size(kColumns)) {
        reason = "its prefs table has other columns than the game's";
        return SQLITE_NOTADB;
    }
    return SQLITE_OK;
}

}  // namespace

PrefStore::~PrefStore() {
    Close();
}

bool PrefStore::Open(const std::string& path) {
    Close();
    std::string reason;
    if (path == kMemoryPath) {
        if (OpenMemory(reason)) return true;
        Log::Error("Prefs: cannot start a store in memory (" + reason + ")");
        return false;
    }

    if (path.empty()) {
        reason = "no path given";
    } else {
        std::error_code ec;
        const fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
        if (ec) {
            reason = "cannot create folder " + parent.string() + ": " + ec.message();
        } else {
            bool damaged = false;
            if (OpenFile(path, damaged, reason)) return true;
            if (damaged) {
                std::string aside;
                std::string moveError;
                if (MoveAside(path, aside, moveError)) {
                    Log::Error("Prefs: " + path + " is not a usable save store (" + reason +
                               "); moved it aside to " + aside + " and started a fresh store");
                    if (OpenFile(path, damaged, reason)) return true;
                    reason = "a fresh store could not be made: " + reason;
                } else {
                    reason += "; " + moveError;
                }
            }
        }
    }

    std::string memoryReason;
    if (!OpenMemory(memoryReason)) {
        Log::Error("Prefs: cannot open a save store at " + path + " (" + reason + ") nor one in memory (" +
                   memoryReason + ")");
        return false;
    }
    Log::Error("Prefs: cannot open a save store at " + path + " (" + reason +
               "); running from memory, so progress made now will not be kept");
    return false;
}

bool PrefStore::OpenFile(const std::string& path, bool& damaged, std::string& reason) {
    damaged = false;
    int rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const std::string& why) {
        damaged = IsDamage(code);
        reason = why;
        Close();
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc, m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // Until the file is known to be ours, closing it must not fold its journal into it.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string error;
    // "ok", or lines naming each problem under a "*** in database main ***" heading.
    std::string verdict;
    int problems = 0;
    rc = Query(m_db, "PRAGMA quick_check", error, [&](sqlite3_stmt* stmt) {
        const std::string rows = Text(stmt, 0);
        for (size_t start = 0; start < rows.size();) {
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
    rc = Exec(m_db, "PRAGMA synchronous=NORMAL", error);
    if (rc != SQLITE_OK) return fail(rc, error);
    if (!CreateTableAndStatements(reason)) return fail(SQLITE_ERROR, reason);

    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    m_path = path;
    return true;
}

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
    const Prepared all[] = {
        {&m_select, "SELECT kind, ivalue, svalue FROM prefs WHERE key = ?1"},
        {&m_upsert,
         "INSERT INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, "
         "fvalue = excluded.fvalue, svalue = excluded.svalue"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
        {&m_keys, "SELECT key FROM prefs ORDER BY key"},
    };
    for (const Prepared& p : all) {
        if (sqlite3_prepare_v3(m_db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(m_db);
            return false;
        }
    }
    return true;
}

void PrefStore::Close() {
    for (sqlite3_stmt** stmt : {&m_select, &m_upsert, &m_delete, &m_deleteAll, &m_keys}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
    m_path.clear();
}

bool PrefStore::ReadRow(const std::string& key, Row& row) const {
    if (!m_db) return false;
    StatementUse use(m_select);
    if (!BindText(m_select, 1, key)) {
        Log::Error("Prefs: could not read \"" + key + "\": " + sqlite3_errmsg(m_db));
        return false;
    }
    int rc = sqlite3_step(m_select);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        Log::Error("Prefs: could not read \"" + key + "\": " + sqlite3_errmsg(m_db));
        return false;
    }
    row.kind = sqlite3_column_int(m_select, 0);
    row.hasInt = sqlite3_column_type(m_select, 1) == SQLITE_INTEGER;
    row.ivalue = sqlite3_column_int64(m_select, 1);
    row.hasText =
        row.kind == static_cast<int>(Kind::String) && sqlite3_column_type(m_select, 2) == SQLITE_TEXT;
    if (row.hasText) row.svalue = Text(m_select, 2);
    return true;
}

int PrefStore::GetInt(const std::string& key, int def) const {
    Row row;
    if (!ReadRow(key, row) || row.kind != static_cast<int>(Kind::Int) || !row.hasInt) return def;
    if (row.ivalue < std::numeric_limits<int32_t>::min() || row.ivalue > std::numeric_limits<int32_t>::max())
        return def;
    return static_cast<int>(row.ivalue);
}

float PrefStore::GetFloat(const std::string& key, float def) const {
    Row row;
    if (!ReadRow(key, row) || row.kind != static_cast<int>(Kind::Float) || !row.hasInt) return def;
    if (row.ivalue < std::numeric_limits<int32_t>::min() || row.ivalue > std::numeric_limits<int32_t>::max())
        return def;
    return std::bit_cast<float>(static_cast<int32_t>(row.ivalue));
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    Row row;
    if (!ReadRow(key, row) || !row.hasText) return def;
    return std::move(row.svalue);
}

void PrefStore::SetInt(const std::string& key, int value) {
    Write(key, Kind::Int, value, nullptr, nullptr);
}

void PrefStore::SetFloat(const std::string& key, float value) {
    const double readable = value;
    Write(key, Kind::Float, std::bit_cast<int32_t>(value), &readable, nullptr);
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    Write(key, Kind::String, 0, nullptr, &value);
}

void PrefStore::Write(const std::string& key, Kind kind, long long ivalue, const double* fvalue,
                      const std::string* svalue) {
    if (!m_db) {
        Log::Warning("Prefs: no store is open; \"" + key + "\" was not saved");
        return;
    }
    StatementUse use(m_upsert);
    bool bound =
        BindText(m_upsert, 1, key) && sqlite3_bind_int(m_upsert, 2, static_cast<int>(kind)) == SQLITE_OK;
    if (bound) {
        int rc = svalue ? sqlite3_bind_null(m_upsert, 3) : sqlite3_bind_int64(m_upsert, 3, ivalue);
        bound = rc == SQLITE_OK;
    }
    if (bound && fvalue) bound = sqlite3_bind_double(m_upsert, 4, *fvalue) == SQLITE_OK;
    if (bound && svalue) bound = BindText(m_upsert, 5, *svalue);
    if (!bound || sqlite3_step(m_upsert) != SQLITE_DONE)
        Log::Error("Prefs: could not save \"" + key + "\": " + sqlite3_errmsg(m_db));
}

bool PrefStore::HasKey(const std::string& key) const {
    Row row;
    return ReadRow(key, row);
}

void PrefStore::DeleteKey(const std::string& key) {
    if (!m_db) return;
    StatementUse use(m_delete);
    if (!BindText(m_delete, 1, key) || sqlite3_step(m_delete) != SQLITE_DONE)
        Log::Error("Prefs: could not delete \"" + key + "\": " + sqlite3_errmsg(m_db));
}

void PrefStore::DeleteAll() {
    if (!m_db) return;
    StatementUse use(m_deleteAll);
    if (sqlite3_step(m_deleteAll) != SQLITE_DONE)
        Log::Error(std::string("Prefs: could not delete all keys: ") + sqlite3_errmsg(m_db));
}

void PrefStore::Flush() {
    if (!m_db) return;
    if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        Log::Warning("Prefs: could not fold the write-ahead log into " + m_path + ": " +
                     sqlite3_errmsg(m_db));
}

std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> keys;
    if (!m_db) return keys;
    StatementUse use(m_keys);
    int rc;
    while ((rc = sqlite3_step(m_keys)) == SQLITE_ROW)
        keys.push_back(Text(m_keys, 0));
    if (rc != SQLITE_DONE) Log::Error(std::string("Prefs: could not list the keys: ") + sqlite3_errmsg(m_db));
    return keys;
}

std::string PrefStore::DefaultPath() {
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return (fs::path(data) / "fryline" / "prefs.db").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return (fs::path(home) / ".local" / "share" / "fryline" / "prefs.db").string();
    return "./prefs.db";
}

}  // namespace fry
