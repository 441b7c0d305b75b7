// The game's key-value save store: ints, floats and strings kept in one SQLite file, written through at once.
#pragma once

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace fry {

// One row per key in table prefs(key, kind, ivalue, fvalue, svalue). Every set is its own committed write
// (WAL journal, synchronous=NORMAL), so the game crashing or being killed right after a set loses nothing
// (a power cut may lose the last few sets, never the file).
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
    // The file that backs the open store (":memory:" when in memory); empty when closed.
    const std::string& Path() const { return m_path; }

    // An absent key, or one that holds another kind, gives def.
    int GetInt(const std::string& key, int def) const;
    float GetFloat(const std::string& key, float def) const;
    std::string GetString(const std::string& key, const std::string& def) const;

    // The kind written last wins; a failed write is logged with the key and SQLite's message.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Folds the write-ahead log into the main file (on pause or before a backup).
    void Flush();
    // Every key in byte order, for tools and the state dump.
    std::vector<std::string> Keys() const;

    // $XDG_DATA_HOME/fryline/prefs.db, else $HOME/.local/share/fryline/prefs.db, else ./prefs.db.
    static std::string DefaultPath();

private:
    enum class Kind { Int = 1, Float = 2, String = 3 };
    // What a key's row holds, read as far as its kind needs.
    struct Row {
        int kind = 0;
        bool hasInt = false;
        long long ivalue = 0;
        bool hasText = false;
        std::string svalue;
    };

    // Opens an existing or new file; on failure damaged tells whether the file itself is at fault.
    bool OpenFile(const std::string& path, bool& damaged, std::string& reason);
    bool OpenMemory(std::string& reason);
    bool CreateTableAndStatements(std::string& reason);
    bool ReadRow(const std::string& key, Row& row) const;
    void Write(const std::string& key, Kind kind, long long ivalue, const double* fvalue,
               const std::string* svalue);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    sqlite3_stmt* m_keys = nullptr;
    std::string m_path;
};

}  // namespace fry
