// Reading, checking and atomically writing the navigation tiles kept between runs.
#include "platform/nav/NavMeshStore.h"

#include <DetourNavMesh.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace fry {
namespace {

// Keeps finished navigation tiles on disk, so that a later run with the same input can load one
// instead of building it. KeyFor turns geometry and settings into bytes, PathFor hashes those
// bytes into a file name, Write stores header, key and tile together, and Read gives the tile back
// once its checks pass. The header fields Write puts down must match, in order and width, the
// offsets Read takes them from. Failures handled here come back as an empty vector or false.
constexpr char kMagic[8] = {'F', 'R', 'Y', 'N', 'A', 'V', 'T', '\0'};

// magic, layout version, key size, tile size, a zero word, checksum.
constexpr size_t kHeaderSize = 8 + 4 + 4 + 4 + 4 + 8;
// A kept file larger than this is not a tile of ours (the game's is a few kilobytes).
constexpr uintmax_t kMaxFileSize = 64u << 20;

// The running hash can be passed in, so separate buffers chain as if they lay end to end; an empty
// buffer returns the hash it was given.
uint64_t Fnv1a(const unsigned char* data, size_t size, uint64_t hash = 14695981039346656037ull) {
    for (size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// Key first, then tile: Read hashes the file's bytes in the same order, and swapping them here
// would make every kept file fail.
uint64_t Checksum(const std::vector<unsigned char>& key, const unsigned char* tile, size_t tileSize) {
    return Fnv1a(tile, tileSize, Fnv1a(key.data(), key.size()));
}

// Appends the value's bytes as they lie in memory, so T must be plain data without padding, and
// the byte order is the machine's own.
template <typename T>
void Put(std::vector<unsigned char>& out, const T& value) {
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// Copies rather than casting the pointer, since the bytes in the buffer need not be aligned for T.
template <typename T>
T Get(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

void PutVec(std::vector<unsigned char>& out, const Vec3& v) {
    Put(out, v.x);
    Put(out, v.y);
    Put(out, v.z);
}

// Only logs: the file stays where it is, and a later successful Write for the same key renames
// over it.
void Damaged(const std::string& path, const std::string& why) {
    Log::Warning("Navigation store: " + path + " " + why + "; the mesh is built again");
}

void NotWritten(const std::string& path, const std::string& why) {
    Log::Warning("Navigation store: cannot keep the mesh in " + path + " (" + why +
                 "); it will be built again next time");
}

// Only an absolute XDG folder counts, as XDG asks.
std::string FromEnv(const char* name, bool absoluteOnly) {
    const char* value = std::getenv(name);
    if (!value || value[0] == '\0') return {};
    if (absoluteOnly && value[0] != '/') return {};
    return value;
}

}  // namespace

// A relative XDG_CACHE_HOME counts as unset and falls through to HOME, while a relative
// FRYLINE_CACHE_DIR is taken as it is.
std::string NavMeshStore::DefaultFolder() {
    if (std::string own = FromEnv("FRYLINE_CACHE_DIR", false); !own.empty())
        return (fs::path(own) / "navmesh").string();
    if (std::string xdg = FromEnv("XDG_CACHE_HOME", true); !xdg.empty())
        return (fs::path(xdg) / "fryline" / "navmesh").string();
    if (std::string home = FromEnv("HOME", false); !home.empty())
        return (fs::path(home) / ".cache" / "fryline" / "navmesh").string();
    return {};
}

// Order matters: the same floors listed in another order give another key, as do 0.0 and -0.0 in
// one coordinate. One floor and one box make 44 + 48 + 40 = 132 bytes.
std::vector<unsigned char> NavMeshStore::KeyFor(const NavGeometry& geometry,
                                                const NavBuildSettings& settings) {
    std::vector<unsigned char> key;
    key.reserve(64 + geometry.floors.size() * 48 + geometry.boxes.size() * 40);
    Put(key, kFormatVersion);
    Put(key, kNavBuildVersion);
    Put(key, static_cast<uint32_t>(DT_NAVMESH_VERSION));
    // maxAgents sizes the crowd, not the tile, and is left out.
    for (float v : {settings.cellSize, settings.cellHeight, settings.agentHeight, settings.agentRadius,
                    settings.maxClimb, settings.maxSlope})
        Put(key, v);
    // The counts go before their lists, so that floor bytes can never be read as box bytes in an
    // equal key.
    Put(key, static_cast<uint32_t>(geometry.floors.size()));
    for (const NavFloorQuad& q : geometry.floors)
        for (const Vec3& c : q.corners)
            PutVec(key, c);
    Put(key, static_cast<uint32_t>(geometry.boxes.size()));
    for (const NavSolidBox& b : geometry.boxes) {
        PutVec(key, b.center);
        Put(key, b.rotation.w);
        Put(key, b.rotation.x);
        Put(key, b.rotation.y);
        Put(key, b.rotation.z);
        PutVec(key, b.halfExtents);
    }
    return key;
}

std::string NavMeshStore::PathFor(const std::vector<unsigned char>& key) const {
    char name[32];
    // Sixteen hex digits, eight characters of ending and the terminator take 25 of the 32 bytes.
    std::snprintf(name, sizeof(name), "%016llx.navtile",
                  static_cast<unsigned long long>(Fnv1a(key.data(), key.size())));
    return (fs::path(m_folder) / name).string();
}

std::vector<unsigned char> NavMeshStore::Read(const std::vector<unsigned char>& key) const {
    if (m_folder.empty()) return {};
    const std::string path = PathFor(key);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return {};  // nothing kept yet: not a fault
    if (!fs::is_regular_file(status)) {
        Damaged(path, "is not a file");
        return {};
    }
    const uintmax_t size = fs::file_size(path, ec);
    // Checked before the buffer is allocated, so an absurd size never becomes an allocation.
    if (ec || size > kMaxFileSize) {
        Damaged(path, ec ? "cannot be sized (" + ec.message() + ")" : "is far too large");
        return {};
    }
    std::vector<unsigned char> file(static_cast<size_t>(size));
    {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) {
            Damaged(path, std::string("cannot be opened (") + std::strerror(errno) + ")");
            return {};
        }
        // An empty file skips fread, passes the count check as 0 of 0 and is then reported as cut
        // short.
        const size_t got = file.empty() ? 0 : std::fread(file.data(), 1, file.size(), f);
        std::fclose(f);
        if (got != file.size()) {
            Damaged(path, "cannot be read whole");
            return {};
        }
    }
    // The length is tested first: the magic and the fixed header offsets below are only readable
    // once 32 bytes are there.
    if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, sizeof(kMagic)) != 0) {
        Damaged(path, file.size() < kHeaderSize ? "is cut short" : "is not a navigation tile");
        return {};
    }
    const unsigned char* h = file.data() + sizeof(kMagic);
    const auto version = Get<uint32_t>(h);
    const auto keySize = Get<uint32_t>(h + 4);
    const auto tileSize = Get<uint32_t>(h + 8);
    const auto checksum = Get<uint64_t>(h + 16);
    if (version != kFormatVersion) {
        Damaged(path,
                "has layout version " + std::to_string(version) + ", not " + std::to_string(kFormatVersion));
        return {};
    }
    // Widened to 64 bits because two large 32-bit sizes could wrap round to a matching sum. Past
    // this check, key and tile exactly fill the file after the header: 132 + 1000 + 32 = 1164
    // bytes.
    if (static_cast<uint64_t>(keySize) + tileSize + kHeaderSize != file.size() || tileSize == 0) {
        Damaged(path, "is cut short or has the wrong sizes");
        return {};
    }
    const unsigned char* keyAt = file.data() + kHeaderSize;
    const unsigned char* tileAt = keyAt + keySize;
    if (Fnv1a(tileAt, tileSize, Fnv1a(keyAt, keySize)) != checksum) {
        Damaged(path, "fails its checksum");
        return {};
    }
    // The file name holds only a 64-bit hash, which two keys may share, so the whole key decides.
    if (keySize != key.size() || std::memcmp(keyAt, key.data(), key.size()) != 0) {
        Damaged(path, "was kept for other floors or settings");
        return {};
    }
    return std::vector<unsigned char>(tileAt, tileAt + tileSize);
}

bool NavMeshStore::Write(const std::vector<unsigned char>& key,
                         const std::vector<unsigned char>& tile) const {
    if (m_folder.empty() || tile.empty()) return false;
    const std::string path = PathFor(key);
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) {
        NotWritten(path, "the folder cannot be made: " + ec.message());
        return false;
    }
    std::vector<unsigned char> file(kMagic, kMagic + sizeof(kMagic));
    file.reserve(kHeaderSize + key.size() + tile.size());
    Put(file, kFormatVersion);
    Put(file, static_cast<uint32_t>(key.size()));
    Put(file, static_cast<uint32_t>(tile.size()));
    Put(file, uint32_t{0});
    Put(file, Checksum(key, tile.data(), tile.size()));
    file.insert(file.end(), key.begin(), key.end());
    file.insert(file.end(), tile.begin(), tile.end());

    // A name of this write's own, so that two games starting at once never write into one file.
    std::string temp = path + ".tmp.XXXXXX";
    // mkstemp replaces the X's inside temp itself, so temp names the real file from here on. It
    // lies beside the final path, which keeps the rename within one folder.
    const int fd = ::mkstemp(temp.data());
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        // Saved before close and remove, which may overwrite errno.
        const int openErrno = errno;
        if (fd >= 0) {
            ::close(fd);
            fs::remove(temp, ec);
        }
        NotWritten(path, std::strerror(openErrno));
        return false;
    }
    // fwrite may only fill a buffer, so a full disk can first show at fclose; both results must be
    // good before the rename.
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        NotWritten(path, std::strerror(written ? errno : writeErrno));
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        NotWritten(path, ec.message());
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

}  // namespace fry
