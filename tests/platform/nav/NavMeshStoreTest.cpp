// Tests of the navigation tiles kept between runs: the kept tile is the built one, damaged or stale files are
// built again and logged, and a store that cannot be written leaves the game its mesh.
#include <DetourNavMesh.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "NavTestGeometry.h"
#include "platform/core/LogCapture.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshStore.h"

namespace fs = std::filesystem;

namespace fry {
namespace {

using Bytes = std::vector<unsigned char>;

// A fresh folder under the test's temporary one, removed afterwards.
class StoreFolder {
public:
    // mkdtemp fills in the X's in place and creates the folder, so it needs a writable buffer and
    // gives every test its own path, even when tests run side by side. If it fails, the root is
    // left empty.
    StoreFolder() {
        std::string pattern = (fs::path(::testing::TempDir()) / "fry_navstore_XXXXXX").string();
        m_root = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~StoreFolder() {
        std::error_code ec;
        // Owner rights are added first so that a root made read-only can still be emptied. Both
        // calls take an error_code because an exception leaving a destructor would end the
        // program.
        fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_root, ec);
    }
    // A copy would share the path, and the first of the two to go would delete the folder under
    // the other.
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;
    const std::string& Root() const { return m_root; }
    // Only names the subfolder. It is not created here, so the store has to make it on its first
    // write.
    std::string Nav() const { return (fs::path(m_root) / "navmesh").string(); }

private:
    std::string m_root;
};

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads raw bytes to the end without skipping whitespace. A file that cannot be opened gives
    // an empty vector, not an error.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& bytes) {
    // Truncating matters when a damaged file is shorter than the one it replaces, because the old
    // tail would otherwise survive.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Built(const NavGeometry& g) {
    std::string error;
    // The builder's output before Detour has touched it, which is what the store keeps. Compare it
    // with Read; for the tile inside a mesh use Loaded, since Detour writes links into its copy.
    Bytes tile = NavMeshBuilder::BuildTileData(g, NavBuildSettings{}, NavGridPlan::Islands, error);
    EXPECT_FALSE(tile.empty()) << error;
    return tile;
}

// The tile a mesh holds, as Detour keeps it (with the links it writes into the tile on taking it).
Bytes TileOf(const dtNavMesh& mesh) {
    // Looks at the first tile slot only, which is enough for these meshes of one tile. The bytes
    // are copied because the mesh owns them and frees them with itself.
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->data) return {};
    return Bytes(tile->data, tile->data + tile->dataSize);
}

// The tile of a mesh built without a store.
Bytes Loaded(const NavGeometry& g) {
    std::string error;
    NavMeshPtr mesh = NavMeshBuilder::Build(g, NavBuildSettings{}, error);
    EXPECT_TRUE(mesh) << error;
    return mesh ? TileOf(*mesh) : Bytes{};
}

struct BuildResult {
    NavMeshPtr mesh;
    // True when the tile came from the store, false when it had to be built. A mesh alone does not
    // tell the two apart, so tests check both.
    bool kept = false;
    std::string error;
};

BuildResult BuildWith(const NavMeshStore& store, const NavGeometry& g = FreshGame()) {
    BuildResult r;
    r.mesh = NavMeshBuilder::Build(g, NavBuildSettings{}, r.error, &store, &r.kept);
    return r;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code a missing folder gives an empty list instead of an exception. The order
    // of the names is not defined, so tests compare counts or a single name.
    for (const auto& e : fs::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    return names;
}

// ---- The kept tile is the built one ----

TEST(NavMeshStoreTest, ASecondBuildReadsTheKeptTileByteForByte) {
    StoreFolder folder;
    const NavMeshStore store(folder.Nav());
    const Bytes built = Built(FreshGame());

    BuildResult first = BuildWith(store);
    ASSERT_TRUE(first.mesh) << first.error;
    EXPECT_FALSE(first.kept);
    // Two comparisons cover the two forms of the tile: the mesh must match one made without a
    // store, links included, and the file must hold the raw bytes the builder made.
    EXPECT_TRUE(TileOf(*first.mesh) == Loaded(FreshGame()));

    const Bytes key = NavMeshStore::KeyFor(FreshGame(), NavBuildSettings{});
    EXPECT_TRUE(store.Read(key) == built);

    // Capturing starts after the first build, so the empty log shows that reading a good file is
    // silent.
    LogCapture log;
    BuildResult second = BuildWith(store);
    ASSERT_TRUE(second.mesh) << second.error;
    EXPECT_TRUE(second.kept);
    EXPECT_TRUE(TileOf(*second.mesh) == Loaded(FreshGame()));
    EXPECT_TRUE(log.Lines().empty());
    // Written to a temporary name and renamed: nothing else is left in the folder.
    EXPECT_EQ(FilesIn(folder.Nav()),
              std::vector<std::string>{fs::path(store.PathFor(key)).filename().string()});
}

TEST(NavMeshStoreTest, WithoutAFolderNothingIsKeptAndTheMeshIsBuilt) {
    const NavMeshStore store{std::string()};
    LogCapture log;
    BuildResult r = BuildWith(store);
    ASSERT_TRUE(r.mesh) << r.error;
    EXPECT_FALSE(r.kept);
    // Without a folder Write reports false but logs nothing: running with no store is a normal way
    // to run, not a failure.
    EXPECT_FALSE(store.Write(NavMeshStore::KeyFor(FreshGame(), NavBuildSettings{}), Built(FreshGame())));
    EXPECT_TRUE(log.Lines().empty());
}

// ---- Damaged files are built again, logged, and mended ----

struct Damage {
    const char* what;
    std::function<void(const std::string& path, Bytes& file)> apply;  // changes the file's bytes or the path
    const char* logged;                                               // part of the warning
    bool mended;  // whether the build's own write puts a good file back
};

// Damage holds a std::function, which googletest cannot print in a useful way, so the case is
// shown by its description.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.what;
}

// The damages below poke at fixed places in the header: the magic from byte 0, the layout version
// at 8, the sizes from 16 and the checksum at 24. Key bytes start at 32, so kHeader + 20 is byte
// 52, inside the key. A change to the file's layout means changing these offsets too.
constexpr size_t kHeader = 32;  // the kept file's header, before the key

// Each case expects its own reason. 20 bytes cannot hold the header of 32 and count as cut short,
// while a file that lost 100 bytes at its end still has its header but no longer matches the sizes
// written there.
std::vector<Damage> Damages() {
    return {
        {"cut short in the header", [](const std::string&, Bytes& f) { f.resize(20); }, "is cut short", true},
        {"cut short in the tile", [](const std::string&, Bytes& f) { f.resize(f.size() - 100); },
         "wrong sizes", true},
        {"longer than its sizes", [](const std::string&, Bytes& f) { f.push_back(0); }, "wrong sizes", true},
        {"empty", [](const std::string&, Bytes& f) { f.clear(); }, "is cut short", true},
        {"a flipped byte in the tile", [](const std::string&, Bytes& f) { f[f.size() - 7] ^= 0x10; },
         "fails its checksum", true},
        {"a flipped byte in the key", [](const std::string&, Bytes& f) { f[kHeader + 20] ^= 0x01; },
         "fails its checksum", true},
        {"a flipped checksum", [](const std::string&, Bytes& f) { f[24] ^= 0x80; }, "fails its checksum",
         true},
        {"another magic", [](const std::string&, Bytes& f) { f[0] = 'X'; }, "is not a navigation tile", true},
        {"another layout version", [](const std::string&, Bytes& f) { f[8] = 99; }, "has layout version 99",
         true},
        {"sizes that do not add up", [](const std::string&, Bytes& f) { f[16] = 0xff; }, "wrong sizes", true},
        {"the key of other floors",
         [](const std::string&, Bytes& f) {
             // A whole, well-formed file, but written for a layout with one more box.
             NavGeometry other = FreshGame();
             other.boxes.push_back(Box(Vec3(12.f, 0.4f, -12.f), Vec3(0.6f, 0.4f, 0.6f)));
             StoreFolder elsewhere;
             const NavMeshStore otherStore(elsewhere.Nav());
             const Bytes key = NavMeshStore::KeyFor(other, NavBuildSettings{});
             // The file is written by a store of its own, so its magic, sizes and checksum all
             // hold. Put under the first layout's name, it can only be told apart by comparing the
             // key inside it with the key asked for.
             otherStore.Write(key, Built(other));
             // The bytes are copied out before the temporary folder is removed at the end of this
             // function.
             f = ReadAll(otherStore.PathFor(key));
         },
         "was kept for other floors or settings", true},
        {"a folder where the file should be",
         [](const std::string& path, Bytes&) {
             fs::remove(path);
             // The child makes the folder non-empty, so neither a plain remove nor renaming a file
             // over it can clear the way. The build's own write therefore fails, which is why this
             // case is not mended.
             fs::create_directories(fs::path(path) / "inside");
         },
         "is not a file", false},
    };
}

class NavMeshStoreDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(NavMeshStoreDamageTest, IsBuiltAgainWithOneLoggedReason) {
    StoreFolder folder;
    const NavMeshStore store(folder.Nav());
    const std::string path = store.PathFor(NavMeshStore::KeyFor(FreshGame(), NavBuildSettings{}));
    ASSERT_TRUE(BuildWith(store).mesh);

    Bytes file = ReadAll(path);
    // Shows that the first build stored something after the header, so the damage below is done to
    // a real file.
    ASSERT_GT(file.size(), kHeader);
    GetParam().apply(path, file);
    // The folder case changes the path rather than the bytes, and there is then no file to write
    // back to.
    if (fs::is_regular_file(path)) WriteAll(path, file);

    {
        LogCapture log;
        BuildResult r = BuildWith(store);
        ASSERT_TRUE(r.mesh) << r.error;
        EXPECT_FALSE(r.kept);
        EXPECT_TRUE(TileOf(*r.mesh) == Loaded(FreshGame()));
        // One warning for the file that could not be used, and a second when the new tile cannot
        // be written either. This is an ASSERT because the lines are indexed below.
        ASSERT_EQ(log.Count(LogLevel::Warning), GetParam().mended ? 1 : 2);
        EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(GetParam().logged), std::string::npos) << log.Lines()[0].text;
        if (!GetParam().mended) {
            EXPECT_NE(log.Lines()[1].text.find("cannot keep the mesh"), std::string::npos)
                << log.Lines()[1].text;
        }
    }
    // The build that found the damage has also written a good file, so the next one must read it
    // without a word.
    if (GetParam().mended) {
        LogCapture log;
        BuildResult again = BuildWith(store);
        EXPECT_TRUE(again.kept);
        EXPECT_TRUE(log.Lines().empty());
    }
    // No temporary file is left behind, whatever happened.
    for (const std::string& name : FilesIn(folder.Nav()))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Files, NavMeshStoreDamageTest, ::testing::ValuesIn(Damages()));

// ---- A change of input is a different tile ----

TEST(NavMeshStoreTest, AStoreKeptBeforeTheFloorsChangedIsNotUsed) {
    StoreFolder folder;
    const NavMeshStore store(folder.Nav());
    ASSERT_TRUE(BuildWith(store).mesh);

    NavGeometry withTable = FreshGame();
    withTable.boxes.push_back(Box(Vec3(12.f, 0.4f, -12.f), Vec3(0.6f, 0.4f, 0.6f)));
    BuildResult changed = BuildWith(store, withTable);
    ASSERT_TRUE(changed.mesh) << changed.error;
    EXPECT_FALSE(changed.kept);
    EXPECT_TRUE(TileOf(*changed.mesh) == Loaded(withTable));
    // The two layouts must really give different tiles. If they were equal, the comparison above
    // could pass with the old tile handed back.
    EXPECT_FALSE(Built(withTable) == Built(FreshGame()));

    // Both layouts are kept side by side: going back to the first reads it again.
    EXPECT_EQ(FilesIn(folder.Nav()).size(), 2u);
    // Each layout has its own key and so its own file name, which is why storing the second did
    // not overwrite the first.
    EXPECT_TRUE(BuildWith(store).kept);
    EXPECT_TRUE(BuildWith(store, withTable).kept);
}

// Every part of the input must change the key: a part left out would hand a tile built from other floors.
TEST(NavMeshStoreTest, EveryPartOfTheInputChangesTheKey) {
    const NavGeometry g = FreshGame();
    const NavBuildSettings s;
    const Bytes base = NavMeshStore::KeyFor(g, s);
    // The next float up, the smallest change there is. The key must therefore hold the exact
    // value: one that rounded its numbers, say to a few decimals, would come out the same and fail
    // here.
    auto nudged = [](float v) { return std::nextafter(v, 1e9f); };
    struct Change {
        const char* what;
        std::function<void(NavGeometry&, NavBuildSettings&)> apply;
    };
    const std::vector<Change> changes = {
        {"cell size", [&](NavGeometry&, NavBuildSettings& c) { c.cellSize = nudged(c.cellSize); }},
        {"cell height", [&](NavGeometry&, NavBuildSettings& c) { c.cellHeight = nudged(c.cellHeight); }},
        {"agent height", [&](NavGeometry&, NavBuildSettings& c) { c.agentHeight = nudged(c.agentHeight); }},
        {"agent radius", [&](NavGeometry&, NavBuildSettings& c) { c.agentRadius = nudged(c.agentRadius); }},
        {"climb", [&](NavGeometry&, NavBuildSettings& c) { c.maxClimb = nudged(c.maxClimb); }},
        {"slope", [&](NavGeometry&, NavBuildSettings& c) { c.maxSlope = nudged(c.maxSlope); }},
        {"a floor corner's x",
         [&](NavGeometry& c, NavBuildSettings&) { c.floors[2].corners[3].x += 0.001f; }},
        {"a floor corner's y",
         [&](NavGeometry& c, NavBuildSettings&) { c.floors[0].corners[1].y = nudged(0.04f); }},
        {"a floor more", [&](NavGeometry& c, NavBuildSettings&) { c.floors.push_back(Rect(0, 0, 1, 1)); }},
        {"the floors' order",
         [&](NavGeometry& c, NavBuildSettings&) { std::swap(c.floors[0], c.floors[1]); }},
        {"a box's centre", [&](NavGeometry& c, NavBuildSettings&) { c.boxes[4].center.z += 0.001f; }},
        {"a box's turn",
         [&](NavGeometry& c, NavBuildSettings&) {
             c.boxes[1] = Box(c.boxes[1].center, c.boxes[1].halfExtents, 1.f);
         }},
        {"a box's size", [&](NavGeometry& c, NavBuildSettings&) { c.boxes[0].halfExtents.y += 0.001f; }},
        {"a box fewer", [&](NavGeometry& c, NavBuildSettings&) { c.boxes.pop_back(); }},
        {"a box moved to a floor",
         [&](NavGeometry& c, NavBuildSettings&) {
             // The same numbers, split differently between floors and boxes.
             c.boxes.pop_back();
             // The total number of shapes stays the same, one box fewer and one floor more, so the
             // key has to record where the floors end and the boxes begin.
             c.floors.push_back(Rect(0, 0, 1, 1));
         }},
    };
    for (const Change& change : changes) {
        // Every change starts from fresh copies, so each must alter the key by itself and cannot
        // lean on an earlier one.
        NavGeometry cg = g;
        NavBuildSettings cs = s;
        change.apply(cg, cs);
        EXPECT_FALSE(NavMeshStore::KeyFor(cg, cs) == base) << change.what;
    }
    NavBuildSettings moreAgents = s;
    // The opposite check: were this setting part of the key, changing the crowd's size would throw
    // away tiles that are still right.
    moreAgents.maxAgents = 7;  // the crowd's size, not the tile's
    EXPECT_TRUE(NavMeshStore::KeyFor(g, moreAgents) == base);
}

// The store's keys carry kNavBuildVersion for the build's own output. This pins the fresh game's tile: when a
// change to the build moves it, raise kNavBuildVersion (so that tiles kept by the older build are not used)
// and pin the new checksum here.
TEST(NavMeshStoreTest, TheFreshGamesTileIsTheOneThisBuildVersionMakes) {
    const Bytes tile = Built(FreshGame());
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : tile) {
        // Each byte is mixed in before the multiplication, so the order of the bytes counts as
        // well as their values. The product wraps at 64 bits, which is well defined for unsigned
        // numbers. As the multiplier is odd, two tiles of equal length that differ in one byte
        // always get different sums.
        hash ^= c;
        hash *= 1099511628211ull;
    }
    EXPECT_EQ(kNavBuildVersion, 1u);
    // The size is checked apart from the checksum, so a failure shows whether the tile grew or
    // shrank or only its contents moved.
    EXPECT_EQ(tile.size(), 3696u);
    EXPECT_EQ(hash, 6541726064409068430ull)
        << "the build makes another tile now: raise kNavBuildVersion and pin it here";
}

// ---- A store that cannot be written ----

TEST(NavMeshStoreTest, AFolderThatCannotBeMadeOnlyLogsAndTheMeshIsBuilt) {
    StoreFolder folder;
    const std::string blocker = (fs::path(folder.Root()) / "taken").string();
    WriteAll(blocker, Bytes{1, 2, 3});
    // The store's parent is a plain file, so the folder cannot be created whoever runs the test.
    // Taking away write permission would not stop a run as root.
    const NavMeshStore store((fs::path(blocker) / "navmesh").string());
    LogCapture log;
    BuildResult r = BuildWith(store);
    ASSERT_TRUE(r.mesh) << r.error;
    EXPECT_FALSE(r.kept);
    // Exactly one warning, for the write. Finding no kept tile beforehand is the normal first run
    // and is not logged.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring("cannot keep the mesh in " +
                                      store.PathFor(NavMeshStore::KeyFor(FreshGame(), NavBuildSettings{}))));
    EXPECT_TRUE(ReadAll(blocker) == (Bytes{1, 2, 3}));
}

// ---- Where the game keeps its tiles ----

class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::vector<std::string> names) : m_names(std::move(names)) {
        for (const std::string& n : m_names) {
            const char* v = std::getenv(n.c_str());
            // The value is copied because a later setenv may invalidate the pointer from getenv.
            // nullopt stands for a variable that was not set, which differs from one set to
            // nothing, and the destructor restores that difference.
            m_saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    // Runs also when a check fails or the test returns early, so changed variables do not leak
    // into later tests in the same process.
    ~EnvironmentGuard() {
        for (size_t i = 0; i < m_names.size(); ++i)
            Set(m_names[i], m_saved[i]);
    }
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

private:
    std::vector<std::string> m_names;
    std::vector<std::optional<std::string>> m_saved;
};

TEST(NavMeshStoreTest, TheDefaultFolderFollowsTheEnvironment) {
    // The guard needs a name: an unnamed temporary would restore the variables at the end of this
    // statement, before the cases run.
    const EnvironmentGuard guard({"FRYLINE_CACHE_DIR", "XDG_CACHE_HOME", "HOME"});
    struct Case {
        std::optional<std::string> own, xdg, home;
        std::string folder;
    };
    // The three sources are tried in order, and each adds a different tail: the game's own
    // variable just navmesh, the XDG one fryline/navmesh, and HOME .cache/fryline/navmesh. The own
    // folder may be relative, and when set but empty it counts as unset. With none of the three
    // the folder is empty, and nothing is kept.
    const std::vector<Case> cases = {
        {"/tmp/own", "/x/cache", "/home/p", "/tmp/own/navmesh"},
        {"build/cache", "/x/cache", "/home/p", "build/cache/navmesh"},
        {"", "/x/cache", "/home/p", "/x/cache/fryline/navmesh"},
        {std::nullopt, "/x/cache", "/home/p", "/x/cache/fryline/navmesh"},
        {std::nullopt, "relative/cache", "/home/p", "/home/p/.cache/fryline/navmesh"},  // XDG: absolute only
        {std::nullopt, std::nullopt, "/home/p", "/home/p/.cache/fryline/navmesh"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // All three are set for every case, with nullopt removing a variable, so nothing carries
        // over from the case before or from the machine running the test.
        EnvironmentGuard::Set("FRYLINE_CACHE_DIR", c.own);
        EnvironmentGuard::Set("XDG_CACHE_HOME", c.xdg);
        EnvironmentGuard::Set("HOME", c.home);
        EXPECT_EQ(NavMeshStore::DefaultFolder(), c.folder)
            << c.own.value_or("(unset)") << " " << c.xdg.value_or("(unset)") << " "
            << c.home.value_or("(unset)");
    }
}

}  // namespace
}  // namespace fry
