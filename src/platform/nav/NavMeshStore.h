// Navigation tiles kept on disk from an earlier build of the same floors, obstacles and settings.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/nav/NavMeshBuilder.h"

namespace fry {

// One file per build input in a folder: the input's whole key and the tile, with a checksum over both. A
// file is used only when its magic, layout version, sizes, checksum and key all match; anything else is
// logged once and the mesh is built again. Files are written to a temporary name and renamed into place,
// so a crash mid-write leaves no half file; a folder that cannot be written to is logged and left alone.
class NavMeshStore {
public:
    // The layout of a kept file; raised whenever it changes.
    static constexpr uint32_t kFormatVersion = 1;

    // An empty folder keeps nothing.
    explicit NavMeshStore(std::string folder) : m_folder(std::move(folder)) {}

    // The game's own: $FRYLINE_CACHE_DIR/navmesh, else $XDG_CACHE_HOME/fryline/navmesh, else
    // $HOME/.cache/fryline/navmesh; empty (nothing kept) when none of them is set.
    static std::string DefaultFolder();

    const std::string& Folder() const { return m_folder; }

    // Everything the tile is built from, as bytes: the layout and build versions, Detour's tile version,
    // the build settings and every floor corner and box, each float bit for bit.
    static std::vector<unsigned char> KeyFor(const NavGeometry& geometry, const NavBuildSettings& settings);
    // Where the tile for `key` is kept: named by a hash of the key.
    std::string PathFor(const std::vector<unsigned char>& key) const;

    // The tile kept for `key`, or empty: none kept (not logged), or a damaged or stale file (logged, with
    // why).
    std::vector<unsigned char> Read(const std::vector<unsigned char>& key) const;
    // Keeps `tile` for `key`; false, logged, when it cannot be written.
    bool Write(const std::vector<unsigned char>& key, const std::vector<unsigned char>& tile) const;

private:
    std::string m_folder;
};

}  // namespace fry
