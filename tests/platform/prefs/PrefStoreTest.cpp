// Tests of the save store: kinds, defaults, exact round trips, keys, surviving kills, damaged files.
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"

namespace fry {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed with everything in it when the test ends.
class TempDir {
public:
    // The process id keeps test programs running side by side apart, the counter separates several
    // folders within one program, and the test's name helps when looking at a folder by hand.
    TempDir() {
        static std::atomic<int> counter{0};
        // Null when no test is running, in which case the name simply goes without that part.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "fryline-prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        if (info) name += std::string("-") + info->name();
        // Names of parameterised and typed tests can contain slashes, which would otherwise make
        // nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        m_path = fs::temp_directory_path() / name;
        // Process ids are reused, so a folder of the same name may remain from a run that was
        // killed. It must go before the new test starts.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempDir() {
        // The overload with an error code does not throw for file system errors. A destructor that
        // threw would end the test program.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    // Two objects with the same path would each remove the folder, one of them while the other
    // still needs it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// A file that cannot be opened gives an empty string, so callers that depend on the contents check
// that they are not empty.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream closes at the end of the function, so the bytes are
// in the file when the caller goes on.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes on every run, as the C++ standard fixes the output of
// mt19937. A failing case can thus be repeated exactly.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Runs sql straight on a file, as another program or the sqlite3 tool would; the first value of the last
// row comes back.
std::string RawSql(const fs::path& path, const std::string& sql, bool keepJournal = false) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        // SQLite normally folds the write-ahead log into the main file when the last connection
        // closes, and then deletes the log. This setting leaves both files as they are.
        if (keepJournal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        const char* tail = sql.c_str();
        // sqlite3_prepare_v2 compiles one statement at a time and moves tail to the start of the
        // next one, so a string of several statements runs in order until the text is used up.
        while (tail && *tail) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, tail, -1, &stmt, &tail) != SQLITE_OK) {
                ADD_FAILURE() << "raw sql failed: " << sqlite3_errmsg(db);
                break;
            }
            // The statement is null when the remaining text is just white space or a comment. Each
            // row overwrites value, which is how the last row's first column is the one returned.
            while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                // SQL NULL comes back as a null pointer, which a std::string cannot be assigned
                // from.
                value = text ? reinterpret_cast<const char*>(text) : "";
            }
            sqlite3_finalize(stmt);
        }
    }
    // Also needed after a failed open, which can still leave a handle to release. Closing a null
    // handle does nothing.
    sqlite3_close(db);
    return value;
}

// Builds "prefix<n>" keys (appending keeps GCC 12's -Wrestrict quiet at -O2).
std::string Numbered(const char* prefix, size_t n) {
    std::string key = prefix;
    key += std::to_string(n);
    return key;
}

// Floats are compared by their bits where the exact value matters: with ==, -0.0 equals 0.0 and a
// NaN does not even equal itself.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}
float FromBits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// Most tests run on a real file in a temp folder, the way the game uses the store.
class PrefStoreFile : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so tests can take an open store for
    // granted.
    void SetUp() override { ASSERT_TRUE(m_store.Open(DbPath())); }

    std::string DbPath() const { return (m_dir.Path() / "prefs.db").string(); }

    // Closes and opens the file again with a new store object, so nothing can come from memory.
    void Reopen() {
        // Closes first, so that the next Open starts from what is in the file. The log is captured
        // during that Open because a repair or a set-aside would be reported there.
        m_store.Close();
        LogCapture cap;
        ASSERT_TRUE(m_store.Open(DbPath()));
        EXPECT_EQ(cap.Count(LogLevel::Error), 0) << "our own file must open cleanly";
        EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
    }

    // Declared before the store so that it is destroyed after it: the store lets go of its files
    // before the folder is removed.
    TempDir m_dir;
    PrefStore m_store;
};

// ---- Values: every kind comes back exactly as written, live and from the file.

using PrefStoreValues = PrefStoreFile;

TEST_F(PrefStoreValues, IntsRoundTripAcrossTheWholeRange) {
    const std::vector<int> cases = {std::numeric_limits<int>::min(), -1, 0, 1, 1'000'000'007,
                                    std::numeric_limits<int>::max()};
    for (size_t i = 0; i < cases.size(); ++i)
        m_store.SetInt(Numbered("int", i), cases[i]);
    // The first pass reads from the store that did the writing, the second after a reopen. The
    // default of 12345 is not among the cases, so a missing key cannot pass for a stored value.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(m_store.GetInt(Numbered("int", i), 12345), cases[i]) << "pass " << pass;
        Reopen();
    }
}

TEST_F(PrefStoreValues, FloatsRoundTripBitForBit) {
    // Includes values that ordinary storage tends to change: the sign of zero, the smallest
    // denormal, infinities and NaNs with differing bits. SQLite in particular turns a NaN bound as
    // a floating point number into NULL.
    const std::vector<uint32_t> cases = {
        Bits(0.1f),
        Bits(-0.0f),
        Bits(0.0f),
        Bits(3.14159265f),
        Bits(1e-30f),
        Bits(std::numeric_limits<float>::denorm_min()),
        Bits(-123456.789f),
        Bits(std::numeric_limits<float>::max()),
        Bits(std::numeric_limits<float>::infinity()),
        Bits(-std::numeric_limits<float>::infinity()),
        0x7fc00000u,  // quiet NaN
        0x7fc12345u,  // NaN with a payload
        0xffc00001u,  // negative NaN
    };
    for (size_t i = 0; i < cases.size(); ++i)
        m_store.SetFloat(Numbered("f", i), FromBits(cases[i]));
    // Compares bit patterns, live in the first pass and from the file in the second, so NaN
    // payloads and the sign of zero count as well.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(Bits(m_store.GetFloat(Numbered("f", i), 42.0f)), cases[i])
                << std::hex << "case 0x" << cases[i] << " pass " << pass;
        Reopen();
    }
}

TEST_F(PrefStoreValues, StringsRoundTripByteForByte) {
    // The string with an embedded zero byte is built with its length, 3 + 1 + 6 = 10, because the
    // constructor without one would stop at the zero. The 200,000 byte string is far longer than a
    // 4096 byte page.
    const std::vector<std::string> cases = {
        "",
        "Fry Palace",
        "Grüße aus der Imbissbude, café crème",
        "炸薯条店的老板很高兴",
        "🍟🍔 x2",
        "it's a \"quoted\" \\ value; -- not SQL",
        std::string("nul\0inside", 10),
        std::string(200'000, 'z'),
    };
    for (size_t i = 0; i < cases.size(); ++i)
        m_store.SetString(Numbered("s", i), cases[i]);
    for (int pass = 0; pass < 2; ++pass) {
        // The default is not one of the cases, so a lost empty string would show up as "default".
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(m_store.GetString(Numbered("s", i), "default"), cases[i]) << "case " << i;
        Reopen();
    }
}

TEST_F(PrefStoreValues, KeysAreExactUnicodeAndCaseSensitive) {
    // Keys that a looser comparison might merge: simplified and traditional characters, upper and
    // lower case, a trailing space, and full-width letters.
    const std::vector<std::string> keys = {"金币", "金幣", "coins", "Coins", "coins ", "ｃｏｉｎｓ"};
    for (size_t i = 0; i < keys.size(); ++i)
        m_store.SetInt(keys[i], static_cast<int>(i) + 100);
    Reopen();
    // Every key got its own number, so two keys that fell together would make one of them read the
    // other's value.
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(m_store.GetInt(keys[i], -1), static_cast<int>(i) + 100);
    // As many keys as were written, so none was merged or normalised into another.
    EXPECT_EQ(m_store.Keys().size(), keys.size());
}

// ---- Kinds and defaults.

using PrefStoreKinds = PrefStoreFile;

TEST_F(PrefStoreKinds, AbsentKeyGivesTheCallersDefault) {
    m_store.SetInt("present", 1);
    EXPECT_EQ(m_store.GetInt("absent", -7), -7);
    // The default has to come back unchanged too, which for -0.0 only the bits can tell.
    EXPECT_EQ(Bits(m_store.GetFloat("absent", -0.0f)), Bits(-0.0f));
    EXPECT_EQ(m_store.GetString("absent", "none"), "none");
    EXPECT_FALSE(m_store.HasKey("absent"));
}

// A value is handed out only as the kind it was written in; nothing is converted. The string "7"
// does not read as the int 7, and the int 7 does not read as a float.
TEST_F(PrefStoreKinds, ReadingAnotherKindGivesTheDefault) {
    // An empty optional means that a read of that kind must give the caller's default.
    struct Case {
        const char* name;
        void (*write)(PrefStore&);
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asString;
    };
    // The zero int and the empty string are here because a test for "nothing stored" that looked
    // at the value would mistake them for absent keys.
    const Case cases[] = {
        {"int", [](PrefStore& s) { s.SetInt("k", 7); }, 7, std::nullopt, std::nullopt},
        {"float", [](PrefStore& s) { s.SetFloat("k", 2.5f); }, std::nullopt, 2.5f, std::nullopt},
        {"string", [](PrefStore& s) { s.SetString("k", "7"); }, std::nullopt, std::nullopt, "7"},
        {"zero int", [](PrefStore& s) { s.SetInt("k", 0); }, 0, std::nullopt, std::nullopt},
        {"empty string", [](PrefStore& s) { s.SetString("k", ""); }, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same key, so the previous one is cleared before the next write.
        m_store.DeleteAll();
        c.write(m_store);
        EXPECT_EQ(m_store.GetInt("k", -1), c.asInt.value_or(-1));
        EXPECT_EQ(m_store.GetFloat("k", -1.5f), c.asFloat.value_or(-1.5f));
        EXPECT_EQ(m_store.GetString("k", "def"), c.asString.value_or("def"));
        // The key counts as present even though two of the three reads above gave their defaults.
        EXPECT_TRUE(m_store.HasKey("k"));
    }
}

TEST_F(PrefStoreKinds, LastKindWrittenWins) {
    // The values -1, -1.f and "def" are the defaults passed by the reads below, so a row that
    // wants them expects that kind not to be stored.
    struct Case {
        const char* name;
        void (*writes)(PrefStore&);
        int wantInt;
        float wantFloat;
        std::string wantString;
    };
    const Case cases[] = {
        {"int then float",
         [](PrefStore& s) {
             s.SetInt("k", 5);
             s.SetFloat("k", 0.75f);
         },
         -1, 0.75f, "def"},
        {"float then string",
         [](PrefStore& s) {
             s.SetFloat("k", 1.0f);
             s.SetString("k", "x");
         },
         -1, -1.f, "x"},
        {"string then int",
         [](PrefStore& s) {
             s.SetString("k", "x");
             s.SetInt("k", 9);
         },
         9, -1.f, "def"},
        {"int, string, float",
         [](PrefStore& s) {
             s.SetInt("k", 1);
             s.SetString("k", "y");
             s.SetFloat("k", -2.0f);
         },
         -1, -2.0f, "def"},
        {"same kind twice",
         [](PrefStore& s) {
             s.SetInt("k", 1);
             s.SetInt("k", 2);
         },
         2, -1.f, "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_store.DeleteAll();
        c.writes(m_store);
        // Reads from the file, so a value of the earlier kind left behind in the row would be seen
        // here.
        Reopen();
        EXPECT_EQ(m_store.GetInt("k", -1), c.wantInt);
        EXPECT_EQ(m_store.GetFloat("k", -1.f), c.wantFloat);
        EXPECT_EQ(m_store.GetString("k", "def"), c.wantString);
        // One entry, although the key was written more than once: changing the kind replaces the
        // row and does not add another.
        EXPECT_EQ(m_store.Keys(), std::vector<std::string>{"k"});
    }
}

TEST_F(PrefStoreKinds, EmptyStringIsAValueNotAnAbsentKey) {
    m_store.SetString("nickname", "");
    // Reopened so that the difference between empty and absent has to survive in the file, not
    // just in memory.
    Reopen();
    EXPECT_TRUE(m_store.HasKey("nickname"));
    EXPECT_EQ(m_store.GetString("nickname", "Guest"), "");
    EXPECT_EQ(m_store.GetString("other", "Guest"), "Guest");
}

// ---- Keys: presence, deletion, listing, and keys that look like SQL.

using PrefStoreKeys = PrefStoreFile;

TEST_F(PrefStoreKeys, DeleteKeyRemovesOnlyThatKey) {
    m_store.SetInt("coins", 10);
    m_store.SetFloat("volume", 0.5f);
    m_store.SetString("name", "Ada");
    LogCapture cap;
    m_store.DeleteKey("volume");
    // Deleting a key that was not set is allowed and logs no error.
    m_store.DeleteKey("never-set");
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    Reopen();
    EXPECT_FALSE(m_store.HasKey("volume"));
    // The default differs from the 0.5 stored earlier, so a value that survived the delete would
    // be noticed.
    EXPECT_EQ(m_store.GetFloat("volume", 1.0f), 1.0f);
    EXPECT_TRUE(m_store.HasKey("coins"));
    EXPECT_EQ(m_store.GetInt("coins", 0), 10);
    EXPECT_EQ(m_store.GetString("name", ""), "Ada");
}

TEST_F(PrefStoreKeys, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    m_store.SetInt("a", 1);
    m_store.SetString("b", "2");
    m_store.DeleteAll();
    EXPECT_TRUE(m_store.Keys().empty());
    EXPECT_FALSE(m_store.HasKey("a"));
    // Written after the clear, and must be the one key left after reopening. Neither old key may
    // return from the file.
    m_store.SetInt("c", 3);
    Reopen();
    EXPECT_EQ(m_store.Keys(), std::vector<std::string>{"c"});
    EXPECT_EQ(m_store.GetInt("c", 0), 3);
}

TEST_F(PrefStoreKeys, KeysAreListedInByteOrder) {
    std::vector<std::string> keys = {"zeta", "alpha", "Beta", "金币", "a", "ab", "a b", "_hidden", "é"};
    for (const std::string& k : keys)
        m_store.SetInt(k, 1);
    m_store.SetInt("alpha", 2);  // rewriting a key must not list it twice
    // std::string compares characters as unsigned bytes, so the expected order is Beta, _hidden,
    // a, "a b", ab, alpha, zeta, é, 金币: capitals come before lower case and non-ASCII text last.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(m_store.Keys(), keys);
}

TEST_F(PrefStoreKeys, SqlLookingKeysAndValuesAreJustText) {
    // Text that would do harm or match too much if it were pasted into a statement: quotes that
    // end a literal, the LIKE wildcards % and _, and the parameter markers ?1 and :key.
    const std::vector<std::string> keys = {
        "a'); DROP TABLE prefs;--",
        "\"; DELETE FROM prefs; --",
        "x' OR '1'='1",
        "%",
        "_",
        "?1",
        ":key",
        "k'; UPDATE prefs SET ivalue = 0;--",
    };
    // An ordinary row that a stray UPDATE, DELETE or DROP would change or remove.
    m_store.SetInt("sentinel", 99);
    for (size_t i = 0; i < keys.size(); ++i) {
        // Asked before the key is written. Were % treated as a pattern, or the OR text as SQL, the
        // rows already there would make it seem present.
        EXPECT_FALSE(m_store.HasKey(keys[i])) << keys[i];
        // The value is the next key in the list, with the last wrapping round to the first, so
        // each odd text is tried both as a key and as a value.
        m_store.SetString(keys[i], keys[(i + 1) % keys.size()]);
    }
    Reopen();
    EXPECT_EQ(m_store.GetInt("sentinel", 0), 99);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(m_store.GetString(keys[i], "missing"), keys[(i + 1) % keys.size()]) << keys[i];
    // The 8 odd keys and the sentinel, 9 in all.
    EXPECT_EQ(m_store.Keys().size(), keys.size() + 1);
    EXPECT_FALSE(m_store.HasKey("a"));
    // Pasted into a DELETE, this text would make the condition true for every row.
    m_store.DeleteKey("x' OR '1'='1");
    EXPECT_EQ(m_store.Keys().size(), keys.size()) << "deleting one odd key must delete only it";
}

// ---- Persistence: what is set is on disk at once.

using PrefStorePersistence = PrefStoreFile;

TEST_F(PrefStorePersistence, EveryKindSurvivesCloseAndOpen) {
    m_store.SetInt("coins", 250);
    m_store.SetFloat("music", 0.3f);
    m_store.SetString("shop", "薯条王");
    m_store.Close();
    EXPECT_FALSE(m_store.IsOpen());

    // A second store object on the same path, so nothing held by the first can supply the values.
    PrefStore other;
    ASSERT_TRUE(other.Open(DbPath()));
    EXPECT_EQ(other.Path(), DbPath());
    EXPECT_EQ(other.GetInt("coins", 0), 250);
    EXPECT_EQ(other.GetFloat("music", 0.0f), 0.3f);
    EXPECT_EQ(other.GetString("shop", ""), "薯条王");
}

TEST_F(PrefStorePersistence, KilledProcessKeepsItsLastSets) {
    m_store.Close();  // the child owns the file while it runs
    // Both ways of ending skip the store's Close: _exit runs no destructors, and SIGKILL cannot be
    // caught.
    for (bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "SIGKILL" : "_exit without Close");
        // The log and shared memory files go together with the main file. A log left from the
        // first round could otherwise bring its values into the second.
        fs::remove(DbPath());
        fs::remove(DbPath() + "-wal");
        fs::remove(DbPath() + "-shm");
        pid_t pid = fork();
        ASSERT_NE(pid, -1);
        // The child reports through its exit code, because a GoogleTest failure recorded here
        // would not reach the parent. It also has to leave by _exit or a signal: a return would
        // run the fixture's destructor and remove the folder the parent still needs.
        if (pid == 0) {
            PrefStore child;
            if (!child.Open(DbPath())) _exit(3);
            child.SetInt("coins", 4200);
            child.SetFloat("speed", 1.25f);
            child.SetString("name", "薯条");
            if (kill) raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Checks that the child ended in the intended way, so a crash or a failed open is not
        // taken for the case under test.
        if (kill) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_TRUE(fs::exists(DbPath() + "-wal")) << "the child never closed, so its writes sit in the log";

        // Opening the file has to take in the log the child left behind, which is where the three
        // values are.
        PrefStore store;
        ASSERT_TRUE(store.Open(DbPath()));
        EXPECT_EQ(store.GetInt("coins", 0), 4200);
        EXPECT_EQ(store.GetFloat("speed", 0.0f), 1.25f);
        EXPECT_EQ(store.GetString("name", ""), "薯条");
    }
}

TEST_F(PrefStorePersistence, OpenCreatesMissingFolders) {
    // Two missing levels, one with a space in its name.
    const fs::path deep = m_dir.Path() / "save" / "slot 1" / "prefs.db";
    PrefStore store;
    ASSERT_TRUE(store.Open(deep.string()));
    store.SetInt("x", 1);
    store.Close();
    EXPECT_TRUE(fs::is_regular_file(deep));
    // The same object opens the file a second time, so this also shows that a store can be used
    // again after Close.
    ASSERT_TRUE(store.Open(deep.string()));
    EXPECT_EQ(store.GetInt("x", 0), 1);
}

// Looks at the file through SQLite itself and not through the store, since other tools depend on
// this layout.
TEST_F(PrefStorePersistence, FileIsWalWithOneRowPerKey) {
    m_store.SetInt("coins", 1);
    // Replaces the int under the same key, so the row count below must stay 1.
    m_store.SetString("coins", "many");
    m_store.SetFloat("volume", 0.5f);
    m_store.Close();
    // The journal mode is recorded in the database file, so a fresh connection can ask for it
    // after the store has closed.
    EXPECT_EQ(RawSql(DbPath(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(RawSql(DbPath(), "SELECT count(*) FROM prefs WHERE key = 'coins'"), "1");
    EXPECT_EQ(RawSql(DbPath(), "SELECT svalue FROM prefs WHERE key = 'coins'"), "many");
    EXPECT_EQ(RawSql(DbPath(), "SELECT fvalue FROM prefs WHERE key = 'volume'"), "0.5")
        << "readable for tools";
}

TEST_F(PrefStorePersistence, FlushPutsEverythingInTheMainFile) {
    m_store.SetInt("coins", 77);
    m_store.SetString("name", "Ada");
    m_store.Flush();
    // The main file alone, as a backup would copy it while the game runs.
    const fs::path copy = m_dir.Path() / "copy.db";
    // Copies the main file without its log while the store is still open. Writes that Flush had
    // left in the log would be missing from the copy.
    fs::copy_file(DbPath(), copy);
    PrefStore store;
    ASSERT_TRUE(store.Open(copy.string()));
    EXPECT_EQ(store.GetInt("coins", 0), 77);
    EXPECT_EQ(store.GetString("name", ""), "Ada");
}

TEST(PrefStoreMemory, MemoryStoreWorksAndKeepsNothing) {
    PrefStore store;
    ASSERT_TRUE(store.Open(":memory:"));
    EXPECT_EQ(store.Path(), ":memory:");
    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins", 0), 5);
    // Opening again without a Close replaces the store, and the earlier memory contents go with
    // it.
    ASSERT_TRUE(store.Open(":memory:"));
    EXPECT_FALSE(store.HasKey("coins"));
}

// ---- Damaged and foreign files are set aside whole and a fresh store takes their place.

class PrefStoreRecovery : public ::testing::Test {
protected:
    std::string DbPath() const { return (m_dir.Path() / "prefs.db").string(); }

    // Files set aside beside the store, without their journals.
    std::vector<fs::path> Asides() const {
        // The whole name has to match, so a set-aside log ending in -wal is not counted as a file
        // of its own. The optional last number tells apart files set aside within the same second.
        static const std::regex name(R"(prefs\.db\.damaged-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_dir.Path()))
            if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
        // Directory iteration has no fixed order; sorting makes the result repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Both texts must appear in one and the same error line. Two separate lines naming one each
    // would not tell a reader which file went where.
    static bool ErrorNamesBoth(const LogCapture& cap, const std::string& a, const std::string& b) {
        for (const auto& line : cap.Lines())
            if (line.level == LogLevel::Error && line.text.find(a) != std::string::npos &&
                line.text.find(b) != std::string::npos)
                return true;
        return false;
    }

    // The fresh store is empty, takes writes and keeps them.
    void ExpectFreshWorkingStore(PrefStore& store) {
        EXPECT_TRUE(store.Keys().empty());
        store.SetInt("coins", 3);
        // Closed and opened again so that the value comes from the new file, and so that the
        // second Open can be checked for errors of its own.
        store.Close();
        LogCapture cap;
        ASSERT_TRUE(store.Open(DbPath()));
        EXPECT_EQ(store.GetInt("coins", 0), 3);
        EXPECT_EQ(cap.Count(LogLevel::Error), 0);
        EXPECT_EQ(Asides().size(), 1u) << "the fresh store itself must not be set aside";
    }

    TempDir m_dir;
};

// Every case is a file that exists and holds something but cannot serve as the store. Each must be
// moved aside unchanged, reported with both paths, and replaced by a working empty store.
TEST_F(PrefStoreRecovery, UnusableFilesAreSetAsideWithTheirBytesIntact) {
    struct Case {
        const char* name;
        // Writes the unusable file at the path. The lambdas capture nothing, which is what lets
        // them be stored as plain function pointers.
        void (*make)(const fs::path& path);
    };
    const Case cases[] = {
        {"random bytes", [](const fs::path& p) { WriteBytes(p, RandomBytes(8192, 7)); }},
        {"short text file", [](const fs::path& p) { WriteBytes(p, "coins=300\n"); }},
        {"database of another program",
         [](const fs::path& p) {
             RawSql(p,
                    "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ada', 10);");
         }},
        {"prefs table with other columns",
         [](const fs::path& p) { RawSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"); }},
        {"our table beside a foreign one",
         [](const fs::path& p) {
             // The prefs table itself is right here; the extra table alone marks the file as not
             // ours.
             RawSql(
                 p,
                 "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, "
                 "fvalue REAL, svalue TEXT); CREATE TABLE cheats(code TEXT);");
         }},
        {"a view on our table",
         [](const fs::path& p) {
             // A view is enough to make the file foreign, even though it adds no table and no
             // data.
             RawSql(
                 p,
                 "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, "
                 "fvalue REAL, svalue TEXT); CREATE VIEW v AS SELECT key FROM prefs;");
         }},
        {"our store with a broken page",
         [](const fs::path& p) {
             {
                 // The inner block ends the store's life before the file is read, so the log has
                 // been folded in and the main file is complete.
                 PrefStore store;
                 store.Open(p.string());
                 for (int i = 0; i < 400; ++i)
                     store.SetString(Numbered("key", i), std::string(100, 'v'));
             }
             std::string bytes = ReadBytes(p);
             // Makes sure that the table takes up several pages. Were the file smaller, the
             // replacement below might not fall on a full page of table data.
             ASSERT_GT(bytes.size(), 3u * 4096u);
             const std::string garbage = RandomBytes(4096, 11);
             // Pages are 4096 bytes and counted from 1, so offset 4096 is the start of page 2. The
             // header in page 1 stays intact, and the damage shows only when the table is read.
             bytes.replace(4096, 4096, garbage);  // the table's root page
             WriteBytes(p, bytes);
         }},
        {"our store with a page nothing uses",
         [](const fs::path& p) {
             {
                 PrefStore store;
                 store.Open(p.string());
                 store.SetInt("coins", 1);
             }
             std::string bytes = ReadBytes(p);
             ASSERT_GE(bytes.size(), 32u);
             // The page count in the header, big-endian at byte 28, grows by one blank page.
             uint32_t pages = 0;
             // Puts the number together from its highest byte down: the bytes 0, 0, 1, 2 give 1 *
             // 256 + 2 = 258.
             for (int i = 0; i < 4; ++i)
                 pages = pages << 8 | static_cast<unsigned char>(bytes[28 + i]);
             ++pages;
             // Writes it back in the same order, using shifts of 24, 16, 8 and 0.
             for (int i = 0; i < 4; ++i)
                 bytes[28 + i] = static_cast<char>(pages >> (24 - 8 * i));
             // The file grows by the page that the header now counts, so the size and the count
             // agree and the one thing wrong is a page that belongs to nothing.
             bytes.append(4096, '\0');
             WriteBytes(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the previous case with its set-aside files, since the checks below expect
        // exactly one.
        fs::remove_all(m_dir.Path());
        fs::create_directories(m_dir.Path());
        c.make(DbPath());
        // With no log beside it, the main file holds the entire content, and comparing that one
        // file is enough.
        ASSERT_FALSE(fs::exists(DbPath() + "-wal"));
        const std::string original = ReadBytes(DbPath());
        ASSERT_FALSE(original.empty());

        LogCapture cap;
        PrefStore store;
        // Open still returns true: the path is usable, just with a fresh store in place of the old
        // file.
        EXPECT_TRUE(store.Open(DbPath()));
        EXPECT_EQ(store.Path(), DbPath());
        const auto asides = Asides();
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_EQ(ReadBytes(asides[0]), original);
        // The set-aside path itself begins with the store's path, followed by ".damaged-". The
        // added space makes sure that the store's path is also named on its own.
        EXPECT_TRUE(ErrorNamesBoth(cap, DbPath() + " ", asides[0].string())) << "the log names both paths";
        ExpectFreshWorkingStore(store);
    }
}

TEST_F(PrefStoreRecovery, ForeignDatabaseGoesAsideWithItsJournal) {
    // A WAL database whose last writes are only in its -wal file.
    RawSql(DbPath(), "PRAGMA journal_mode=WAL; CREATE TABLE scores(points INTEGER);");
    // Keeps the log, so the three rows are not in the main file and would be lost if the log were
    // dropped or separated from it.
    RawSql(DbPath(), "INSERT INTO scores VALUES(1), (2), (3);", /*keepJournal=*/true);
    ASSERT_TRUE(fs::exists(DbPath() + "-wal"));
    // Both files are read before the store sees them, to compare the bytes afterwards.
    const std::string mainBytes = ReadBytes(DbPath());
    const std::string walBytes = ReadBytes(DbPath() + "-wal");
    ASSERT_FALSE(walBytes.empty());

    LogCapture cap;
    PrefStore store;
    EXPECT_TRUE(store.Open(DbPath()));
    const auto asides = Asides();
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(ReadBytes(asides[0]), mainBytes);
    // The log has to carry the new name plus -wal, as that is where SQLite looks for it when the
    // set-aside file is opened.
    EXPECT_EQ(ReadBytes(asides[0].string() + "-wal"), walBytes);
    EXPECT_TRUE(ErrorNamesBoth(cap, DbPath() + " ", asides[0].string()));
    store.SetInt("coins", 1);
    store.Close();
    // Done after the byte comparisons, because opening the copy lets SQLite fold the log into it
    // and so changes both files. All 3 rows show that the log was found.
    EXPECT_EQ(RawSql(asides[0], "SELECT count(*) FROM scores"), "3")
        << "the set-aside copy stays recoverable";
    // The old table must not turn up in the new store, which could happen if the old log had
    // stayed beside it.
    EXPECT_EQ(RawSql(DbPath(), "SELECT count(*) FROM sqlite_master WHERE name = 'scores'"), "0");
}

TEST_F(PrefStoreRecovery, SecondDamagedFileDoesNotReplaceTheFirst) {
    PrefStore store;
    WriteBytes(DbPath(), "first damaged file");
    EXPECT_TRUE(store.Open(DbPath()));
    store.Close();
    // The first file was moved away and a fresh store created, so this overwrites that store and
    // leaves the file set aside earlier alone.
    WriteBytes(DbPath(), "second damaged file");
    EXPECT_TRUE(store.Open(DbPath()));  // most likely within the same second, so the name needs a counter
    const auto asides = Asides();
    ASSERT_EQ(asides.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(asides[0]), ReadBytes(asides[1])};
    // Sorted by content, so the test does not depend on which of the two names sorts first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(PrefStoreRecovery, EmptyFileIsSetAsideAndSaidSo) {
    // SQLite writes its header with the first set, so a store of zero bytes lost its contents somewhere.
    WriteBytes(DbPath(), "");
    LogCapture cap;
    PrefStore store;
    EXPECT_TRUE(store.Open(DbPath()));
    const auto asides = Asides();
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(fs::file_size(asides[0]), 0u);
    // The log has to give the reason as well as the new path, since a set-aside file of zero bytes
    // explains nothing by itself.
    EXPECT_TRUE(ErrorNamesBoth(cap, "it is empty (zero bytes)", asides[0].string()));
    ExpectFreshWorkingStore(store);
}

TEST_F(PrefStoreRecovery, UnopenablePathRunsFromMemoryAndSaysSo) {
    fs::create_directories(DbPath());  // a folder where the file should be: nothing to set aside
    LogCapture cap;
    PrefStore store;
    // The result is false although the store can be used: false means that nothing will be kept on
    // disk, while IsOpen tells whether sets and gets work.
    EXPECT_FALSE(store.Open(DbPath()));
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(store.Path(), ":memory:");
    EXPECT_TRUE(cap.ContainsSubstring("Prefs: cannot open a save store at " + DbPath() + " ("));
    EXPECT_TRUE(cap.ContainsSubstring("running from memory, so progress made now will not be kept"));
    // The folder is left where it was and nothing is set aside, as it is not a damaged save.
    EXPECT_TRUE(fs::is_directory(DbPath()));
    EXPECT_TRUE(Asides().empty());
    store.SetString("name", "Ada");
    EXPECT_EQ(store.GetString("name", ""), "Ada");
}

// ---- Errors: a failed write is logged and the store goes on.

TEST(PrefStoreErrors, FailedWriteIsLoggedOnceKeptInMemoryAndSavedWhenTheDiskWorksAgain) {
    // Created before the fork, so parent and child share the path. The child leaves by _exit and
    // so does not remove the folder.
    TempDir dir;
    const std::string path = (dir.Path() / "prefs.db").string();
    // The file size limit applies to a whole process. Setting it in a child keeps it away from the
    // other tests and from the test program's own output.
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        // A full disk, made by capping the size any file of this child may grow to (the soft limit only, so
        // it can be lifted again).
        signal(SIGXFSZ, SIG_IGN);
        // The signal for exceeding the limit ends a process by default. With it ignored, the write
        // fails with an error instead, which the store can handle like a full disk.
        LogCapture cap;
        PrefStore store;
        if (!store.Open(path)) _exit(10);
        // Written while the disk still works. It also makes sure the log file exists, whose size
        // is asked for next.
        store.SetString("name", "Ada");
        // The larger of the two present sizes, so neither file can grow past it, and a value of
        // one mebibyte has no chance to fit.
        const rlim_t capBytes = std::max(fs::file_size(path), fs::file_size(path + "-wal"));
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The hard limit stays as it was, because an ordinary process may not raise it again once
        // lowered.
        const rlimit full{capBytes, limit.rlim_max};
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) _exit(11);
        store.SetString("save", std::string(1 << 20, 'x'));
        // A second failure in a row, which must be kept in memory too but must not add another
        // line to the log.
        store.SetString("more", std::string(1 << 20, 'y'));
        const std::string prefix = "Prefs: could not save \"save\": ";
        int logged = 0;
        for (const auto& line : cap.Lines())
            if (line.level == LogLevel::Error && line.text.find("could not save") != std::string::npos) {
                // The line has to begin with the key that failed first and go on after the prefix,
                // which is where the reason stands.
                if (line.text.rfind(prefix, 0) != 0 || line.text.size() <= prefix.size()) _exit(12);
                ++logged;
            }
        if (logged != 1) _exit(12);
        if (!store.SavesFailing()) _exit(13);
        // The large value cannot have reached the file, so this read is answered from memory. The
        // older value must still be readable beside it.
        if (store.GetString("save", "").size() != 1u << 20 || store.GetString("name", "") != "Ada") _exit(14);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
        store.SetInt("level", 3);  // the next change takes everything kept in memory with it
        if (store.SavesFailing() || store.UnsavedCount() != 0) _exit(15);
        if (!cap.ContainsSubstring("Prefs: saving works again")) _exit(16);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "10 open, 11 limit, 12 not logged once with key and reason, 13 not "
                                         "failing, 14 lost value, 15 not saved on retry, 16 no recovery line";
    // The parent opens the file afresh. Both large values were set while writes failed, so finding
    // them here shows that the later set of "level" carried them along.
    PrefStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetString("save", "").size(), 1u << 20);
    EXPECT_EQ(store.GetString("more", "").size(), 1u << 20);
    EXPECT_EQ(store.GetInt("level", 0), 3);
}

TEST(PrefStoreErrors, StoreThatIsNotOpenGivesDefaultsAndWarnsOnWrites) {
    LogCapture cap;
    PrefStore store;
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.GetInt("coins", 4), 4);
    EXPECT_EQ(store.GetString("name", "x"), "x");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(store.Keys().empty());
    // None of these four calls may crash or open a store on their own.
    store.SetInt("coins", 1);
    store.DeleteKey("coins");
    store.DeleteAll();
    store.Flush();
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Prefs: no store is open; \"coins\" was not saved"));
    // The refused write was not kept in memory either, unlike a write that fails while a store is
    // open.
    EXPECT_EQ(store.GetInt("coins", 4), 4);
}

// ---- Groups: the sets of one group reach the file together or not at all.

TEST_F(PrefStoreFile, SetsOfAGroupReachTheFileOnlyWhenTheOutermostGroupEnds) {
    // Written outside any group, so it is in the file at once and is the single row the other
    // reader sees during the group.
    m_store.SetInt("before", 1);
    m_store.BeginGroup();
    m_store.SetString("World_1_Gold", "10");
    m_store.BeginGroup();
    m_store.SetInt("Floor_1_1_LEVEL", 2);
    // Ends the inner group only. The sets of both groups stay unsaved until the outer one ends.
    m_store.EndGroup();
    EXPECT_EQ(m_store.GetInt("Floor_1_1_LEVEL", 0), 2) << "the game reads its own sets at once";
    // World_1_Gold and Floor_1_1_LEVEL. The key written before the group is already saved and does
    // not count.
    EXPECT_EQ(m_store.UnsavedCount(), 2u);
    EXPECT_EQ(RawSql(DbPath(), "SELECT count(*) FROM prefs"), "1") << "another reader sees none of the group";
    m_store.EndGroup();
    EXPECT_EQ(m_store.UnsavedCount(), 0u);
    // The earlier row and the two from the group, which now arrive together.
    EXPECT_EQ(RawSql(DbPath(), "SELECT count(*) FROM prefs"), "3");
}

TEST_F(PrefStoreFile, ReadsInsideAGroupSeeItsDeletesAndClears) {
    m_store.SetInt("a", 1);
    m_store.SetInt("b", 2);
    m_store.BeginGroup();
    m_store.DeleteKey("a");
    // The row for "a" is still in the file at this point, so the read has to put the pending
    // delete ahead of it.
    EXPECT_FALSE(m_store.HasKey("a"));
    EXPECT_EQ(m_store.Keys(), (std::vector<std::string>{"b"}));
    // Order inside the group matters: the clear covers "b", but not "c", which is set after it.
    m_store.DeleteAll();
    m_store.SetInt("c", 3);
    EXPECT_EQ(m_store.Keys(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(m_store.GetInt("b", -1), -1);
    m_store.EndGroup();
    // Checks that the file ends up the same as what the reads inside the group showed.
    Reopen();
    EXPECT_EQ(m_store.Keys(), (std::vector<std::string>{"c"}));
}

TEST_F(PrefStoreFile, AKillKeepsEveryGroupThatEndedAndNothingOfTheOneThatDidNot) {
    // The fixture opened the file. It has to let go before the loop deletes the files and before
    // children open them.
    m_store.Close();
    struct Case {
        const char* name;
        bool endSecondGroup;
    };
    for (const Case c : {Case{"killed inside the purchase", false}, Case{"killed after it", true}}) {
        SCOPED_TRACE(c.name);
        // The empty suffix stands for the main file. All three go, so no case starts with
        // another's data.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(DbPath() + suffix);
        pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            PrefStore child;
            if (!child.Open(DbPath())) _exit(3);
            child.BeginGroup();
            child.SetString("World_1_Gold", "500");
            // Ends the first group, so a balance of 500 is in the file whatever happens to the
            // second.
            child.EndGroup();
            child.BeginGroup();  // a purchase: the price paid and the level bought
            child.SetString("World_1_Gold", "400");
            child.SetInt("Floor_1_1_LEVEL", 2);
            if (c.endSecondGroup) child.EndGroup();
            // Killed with the store open. In the first case the second group is still pending and
            // exists in the child's memory alone.
            raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        PrefStore store;
        ASSERT_TRUE(store.Open(DbPath()));
        // Price and level have to agree: 400 with level 2, or 500 with no level stored, which
        // reads as the default 1. Any mixture would mean a purchase was half saved.
        EXPECT_EQ(store.GetString("World_1_Gold", ""), c.endSecondGroup ? "400" : "500");
        EXPECT_EQ(store.GetInt("Floor_1_1_LEVEL", 1), c.endSecondGroup ? 2 : 1);
    }
}

// ---- The stored value whatever its kind, and rows whose kind byte does not match what they hold.

TEST_F(PrefStoreFile, GetGivesTheValueARowHoldsEvenWhenItsKindIsWrong) {
    m_store.SetString("World_1_Gold", "123194");
    m_store.SetInt("World_1_START_LEVEL", 3);
    m_store.SetFloat("volume", 0.5f);
    struct Case {
        // The row whose kind is changed. All three rows are in the file, but each case alters one
        // of them.
        const char* key;
        const char* kindSql;  // what a flipped byte left in the kind column
        PrefStore::Kind want;
    };
    const Case cases[] = {
        {"World_1_Gold", "1", PrefStore::Kind::String},
        {"World_1_Gold", "7", PrefStore::Kind::String},
        {"World_1_START_LEVEL", "3", PrefStore::Kind::Int},
        {"World_1_START_LEVEL", "-1", PrefStore::Kind::Int},
        {"volume", "3", PrefStore::Kind::Float},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " kind " + c.kindSql);
        // Closed before the raw update, so the store has to meet the altered row when it opens the
        // file again.
        m_store.Close();
        RawSql(DbPath(),
               std::string("UPDATE prefs SET kind = ") + c.kindSql + " WHERE key = '" + c.key + "'");
        LogCapture cap;
        ASSERT_TRUE(m_store.Open(DbPath()));
        EXPECT_TRUE(cap.ContainsSubstring("has rows whose stored kind does not match their value (\"" +
                                          std::string(c.key) + "\")"));
        // Get takes no default and no expected kind. It reports the kind that fits the value held
        // in the row, whatever the kind column says.
        const std::optional<PrefStore::Value> v = m_store.Get(c.key);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->kind, c.want);
        if (c.want == PrefStore::Kind::String) {
            EXPECT_EQ(v->s, "123194");
        }
        if (c.want == PrefStore::Kind::Int) {
            EXPECT_EQ(v->i, 3);
        }
        if (c.want == PrefStore::Kind::Float) {
            EXPECT_EQ(v->f, 0.5f);
        }
        // A set writes the kind along with the value, which puts the altered row right.
        m_store.SetString("World_1_Gold", "123194");  // mended for the next case
        m_store.SetInt("World_1_START_LEVEL", 3);
        m_store.SetFloat("volume", 0.5f);
    }
}

// ---- Damaged files of every sort: what is set aside, what is still read, what the log says.

class PrefStoreDamage : public PrefStoreRecovery {
protected:
    // A store with a balance, a floor and enough other keys to spread the table and its key index over
    // several pages, folded into the main file.
    void MakeSave() {
        PrefStore store;
        ASSERT_TRUE(store.Open(DbPath()));
        // One group for all 302 keys, so they are written together and not one at a time.
        store.BeginGroup();
        store.SetString("World_1_Gold", "123194");
        store.SetString("Floor_1_2_UNLOCK_STATE", "Unlock");
        for (int i = 0; i < 300; ++i)
            store.SetInt(Numbered("Mission_1_", i), i);
        store.EndGroup();
        store.Flush();
        store.Close();
        // Damage is done to the main file, so it must hold everything. A log left with content
        // could bring the damaged data back.
        ASSERT_FALSE(fs::exists(DbPath() + "-wal") && fs::file_size(DbPath() + "-wal") > 0);
    }

    std::vector<fs::path> WalAsides() const {
        // Logs that are set aside on their own carry a different name from damaged stores, so the
        // two helpers do not count each other's files.
        static const std::regex name(R"(prefs\.db-wal\.foreign-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_dir.Path()))
            if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
        return found;
    }
};

TEST_F(PrefStoreDamage, EachKindOfDamageIsSetAsideOrReadAsItsValueAndAlwaysSaid) {
    // FileAside moves the store away and starts empty, WalAside moves just the log and keeps the
    // save, and CopyKept goes on using the file but leaves a copy of it as found.
    enum class Outcome { FileAside, WalAside, CopyKept };
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
        Outcome outcome;
        const char* logged;
    };
    const Case cases[] = {
        {"truncated to half", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); },
         Outcome::FileAside, "is not a usable save store"},
        {"header zeroed",
         [](const std::string& p) {
             // The first 100 bytes are SQLite's file header. The pages behind it stay as they
             // were, but without the header the file is not recognised as a database.
             std::string bytes = ReadBytes(p);
             std::fill(bytes.begin(), bytes.begin() + 100, '\0');
             WriteBytes(p, bytes);
         },
         Outcome::FileAside, "is not a usable save store"},
        {"bit flipped in the key index",
         [](const std::string& p) {
             // The index's copy of a key changes by one bit; the table's copy stays, so only a check that
             // reads the index can tell.
             const int page = std::stoi(RawSql(p,
                                               "SELECT max(pageno) FROM dbstat WHERE name = "
                                               "'sqlite_autoindex_prefs_1' AND pagetype = 'leaf'"));
             std::string bytes = ReadBytes(p);
             // Page numbers start at 1, so page 5 would begin at byte 4 * 4096 = 16384.
             const size_t start = static_cast<size_t>(page - 1) * 4096;
             const size_t at = bytes.find("Mission_1_9", start);
             // The search runs on to the end of the file, so a match has to be checked to lie
             // within the index page. Otherwise the table's own copy might be changed instead.
             ASSERT_TRUE(at != std::string::npos && at < start + 4096);
             // Turns the second s of "Mission" into r, as 0x73 becomes 0x72. The index entry keeps
             // its length and stays readable, but no longer equals the key in the table.
             bytes[at + 3] ^= 0x01;
             WriteBytes(p, bytes);
         },
         Outcome::FileAside, "it failed its integrity check"},
        {"write-ahead log of another database",
         [](const std::string& p) {
             const std::string other = p + ".other";
             RawSql(other, "PRAGMA journal_mode=WAL; CREATE TABLE scores(points INTEGER);");
             // Keeps the journal, so the other database leaves behind a log with real content.
             RawSql(other, "CREATE TABLE names(name TEXT); INSERT INTO scores VALUES(1);", true);
             // Only the log is taken over. The save's main file is not touched, which is why its
             // values must survive this case.
             fs::copy_file(other + "-wal", p + "-wal");
             // Removes the helper database, so that the folder holds just the save and the foreign
             // log.
             for (const char* suffix : {"", "-wal", "-shm"})
                 fs::remove(other + suffix);
         },
         Outcome::WalAside, "write-ahead log beside"},
        {"kind byte flipped",
         [](const std::string& p) { RawSql(p, "UPDATE prefs SET kind = 1 WHERE key = 'World_1_Gold'"); },
         Outcome::CopyKept, "stored kind does not match their value (\"World_1_Gold\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir.Path());
        fs::create_directories(m_dir.Path());
        MakeSave();
        c.damage(DbPath());
        // Read after the damage and before Open, as this is what the set-aside file or the copy
        // has to match.
        const std::string damaged = ReadBytes(DbPath());

        LogCapture cap;
        PrefStore store;
        EXPECT_TRUE(store.Open(DbPath()));
        EXPECT_TRUE(cap.ContainsSubstring(c.logged));
        EXPECT_TRUE(ErrorNamesBoth(cap, DbPath(), c.logged));
        const auto asides = Asides();
        switch (c.outcome) {
            case Outcome::FileAside:
                ASSERT_EQ(asides.size(), 1u);
                EXPECT_EQ(ReadBytes(asides[0]), damaged) << "set aside byte for byte";
                EXPECT_TRUE(store.Keys().empty());
                break;
            case Outcome::WalAside:
                EXPECT_TRUE(asides.empty());
                EXPECT_EQ(WalAsides().size(), 1u);
                EXPECT_EQ(store.GetString("World_1_Gold", ""), "123194") << "the save itself was sound";
                // The 300 missions, the balance and the floor, so nothing from the foreign log was
                // mixed in or lost.
                EXPECT_EQ(store.Keys().size(), 302u);
                break;
            case Outcome::CopyKept:
                ASSERT_EQ(asides.size(), 1u);
                EXPECT_EQ(ReadBytes(asides[0]), damaged) << "the copy kept is the file as found";
                ASSERT_TRUE(store.Get("World_1_Gold").has_value());
                EXPECT_EQ(store.Get("World_1_Gold")->s, "123194") << "the value, not the first-run balance";
                EXPECT_EQ(store.GetString("Floor_1_2_UNLOCK_STATE", ""), "Unlock");
                break;
        }
        // Whatever the outcome, the store must accept a new value and still have it after the
        // reopen below.
        store.SetInt("after", 1);
        store.Close();
        LogCapture again;
        ASSERT_TRUE(store.Open(DbPath()));
        EXPECT_EQ(store.GetInt("after", 0), 1);
        if (c.outcome != Outcome::CopyKept) {
            EXPECT_EQ(again.Count(LogLevel::Error), 0) << "opens cleanly now";
        }
    }
}

TEST_F(PrefStoreDamage, ReadOnlySaveIsStillReadAndItsChangesAreKeptInMemory) {
    MakeSave();
    // Root writes through file modes, so the store runs as an ordinary user in a child of its own.
    fs::permissions(m_dir.Path(), fs::perms::all);
    fs::permissions(DbPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        // The group is given up first, because after setuid the process would no longer have the
        // right to change it. When the tests already run as an ordinary user, neither call is
        // made.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        LogCapture cap;
        PrefStore store;
        store.Open(DbPath());
        if (store.GetString("World_1_Gold", "") != "123194") _exit(11);
        store.SetString("World_1_Gold", "5");
        // The set could not reach the read-only file, so the store has to say so while the new
        // value stays readable from memory.
        if (!store.SavesFailing()) _exit(12);
        if (store.GetString("World_1_Gold", "") != "5") _exit(13);
        if (!cap.ContainsSubstring("Prefs: could not save \"World_1_Gold\"")) _exit(14);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10 no ordinary user, 11 saved value not read, 12 not failing, 13 change lost, 14 not logged";
    EXPECT_TRUE(Asides().empty()) << "a read-only file is not damaged";
}

// ---- Where the store lives by default.

class PrefStoreDefaultPath : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied at once, since a later setenv may invalidate what getenv
            // returned. An unset variable is kept apart from an empty one, so that it can be unset
            // again.
            m_saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved)
            Set(name, value);
    }
    // No value removes the variable, and an empty string sets it to nothing. The table below tests
    // these as separate cases.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(PrefStoreDefaultPath, FollowsXdgThenHomeThenTheWorkingFolder) {
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string want;
    };
    // A trailing slash must not be doubled. An empty or relative XDG_DATA_HOME counts as not set
    // and falls through to HOME, and when HOME is empty or unset too, the file goes into the
    // working folder.
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/fryline/prefs.db"},
        {"/data/me/", "/home/me", "/data/me/fryline/prefs.db"},
        {std::nullopt, "/home/me", "/home/me/.local/share/fryline/prefs.db"},
        {"", "/home/me", "/home/me/.local/share/fryline/prefs.db"},
        {"relative/dir", "/home/me", "/home/me/.local/share/fryline/prefs.db"},
        {"/data/me", std::nullopt, "/data/me/fryline/prefs.db"},
        {std::nullopt, std::nullopt, "./prefs.db"},
        {std::nullopt, "", "./prefs.db"},
    };
    for (const Case& c : cases) {
        // Both variables are set or removed for every row, so nothing carries over from the row
        // before.
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(PrefStore::DefaultPath(), c.want)
            << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
    }
}

}  // namespace
}  // namespace fry
