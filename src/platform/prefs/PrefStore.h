// The game's key-value save store: ints, floats and strings kept in one SQLite file, written through at once.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace fry {

// One row per key in table prefs(key, kind, ivalue, fvalue, svalue), WAL journal, synchronous=NORMAL.
// Sets made inside a group (the engine opens one per frame, so one player action is always inside one) are
// kept in memory and written as one transaction when the group ends: a crash keeps all of them or none.
// A set outside any group is committed at once. When the disk refuses a commit (full, read-only) the values
// stay in memory, reads keep seeing them, and the whole lot is tried again with the next set.
// A float keeps its exact 32-bit pattern in ivalue (SQLite's REAL drops -0.0 and NaN); fvalue holds the
// same value readably for tools.
// A damaged or foreign file is renamed aside (never deleted) and a fresh store started in its place; when no
// file can be used the store runs in memory so the game still plays.
// Used from the game thread only; SQLite errors are logged, never thrown.
class PrefStore {
public:
    PrefStore() = default;
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Opens (or creates, with its folders) the store at path; ":memory:" keeps it in memory.
    // Returns false when the file could not be used: the store then runs in memory and keeps nothing.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    enum class Kind { Int = 1, Float = 2, String = 3 };
    // A stored value as it is, for readers that check the kind themselves.
    struct Value {
        Kind kind = Kind::Int;
        long long i = 0;  // Int (a damaged row may hold more than 32 bits)
        float f = 0.f;    // Float
        std::string s;    // String
    };
    // The file that backs the open store (":memory:" when in memory); empty when closed.
    const std::string& Path() const { return m_path; }

    // An absent key, or one that holds another kind, gives def.
    int GetInt(const std::string& key, int def) const;
    float GetFloat(const std::string& key, float def) const;
    std::string GetString(const std::string& key, const std::string& def) const;
    // The value under key whatever its kind; nothing when absent. A row whose kind does not match what it
    // holds gives the value it does hold.
    std::optional<Value> Get(const std::string& key) const;

    // The kind written last wins; a failed write is logged with the key and SQLite's message.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Folds the write-ahead log into the main file (on pause or before a backup); commits first.
    void Flush();

    // Sets between BeginGroup and the matching EndGroup are committed together when the outermost group
    // ends. Groups nest.
    void BeginGroup();
    void EndGroup();
    // Writes what is still only in memory as one transaction; false (logged once until it works again)
    // when the disk refused it: the values stay in memory for the next try.
    bool Commit();
    // Whether the last commit failed, so progress is not reaching the disk.
    bool SavesFailing() const { return m_failing; }
    // Whether a file was asked for but the store runs in memory, keeping nothing past the end of the game.
    bool FellBackToMemory() const { return m_fellBackToMemory; }
    // Sets waiting in memory for their commit.
    size_t UnsavedCount() const { return m_unsaved.size() + (m_clearAll ? 1 : 0); }
    // Called after every commit that reached the file (tools watching the save).
    void SetCommitListener(std::function<void()> listener) { m_onCommit = std::move(listener); }
    // Every key in byte order, for tools and the state dump.
    std::vector<std::string> Keys() const;

    // $XDG_DATA_HOME/fryline/prefs.db, else $HOME/.local/share/fryline/prefs.db, else ./prefs.db.
    static std::string DefaultPath();

private:
    // Opens an existing or new file; on failure damaged tells whether the file itself is at fault.
    bool OpenFile(const std::string& path, bool& damaged, std::string& reason);
    bool OpenMemory(std::string& reason);
    bool CreateTableAndStatements(std::string& reason);
    // A row read from the file (or kept in memory), with how its columns agree with its kind.
    std::optional<Value> ReadStored(const std::string& key) const;
    void Write(const std::string& key, std::optional<Value> value);
    bool WriteRow(const std::string& key, const std::optional<Value>& value, std::string& error);
    // Rows whose kind does not match what they hold: logged, and a copy of the file kept for support.
    void ReportMismatchedRows();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    sqlite3_stmt* m_keys = nullptr;
    std::string m_path;
    // Sets not yet committed: a value, or nothing for a deleted key; m_clearAll when DeleteAll came first.
    std::map<std::string, std::optional<Value>> m_unsaved;
    bool m_clearAll = false;
    bool m_newSets = false;  // a set came since the last try, so a failed commit is worth retrying
    int m_groupDepth = 0;
    bool m_failing = false;
    bool m_fellBackToMemory = false;
    std::function<void()> m_onCommit;
};

}  // namespace fry
