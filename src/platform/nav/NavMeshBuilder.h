// Turns walkable floor rectangles and solid boxes into a single-tile Detour navigation mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class dtNavMesh;

namespace fry {

class NavMeshStore;

// Raised whenever this build makes a different tile from the same floors, obstacles and settings (its steps,
// its constants, or Recast's own output after an upgrade), so that tiles kept from an older build are not
// used. NavMeshStoreTest pins the fresh game's tile to catch a change made without raising it.
inline constexpr uint32_t kNavBuildVersion = 1;

// Sizes for human-size agents on a game board, in metres and degrees.
struct NavBuildSettings {
    float cellSize = 0.1f;     // horizontal grid step of the heightfield
    float cellHeight = 0.1f;   // vertical step
    float agentHeight = 1.8f;  // the clearance a floor needs to be walkable
    float agentRadius = 0.3f;  // floors are shrunk by this much from walls and obstacles
    float maxClimb = 0.3f;     // the highest step walked up or down
    float maxSlope = 45.f;     // the steepest walkable floor
    int maxAgents = 128;       // agents the crowd holds at once
};

// A walkable convex quad, corners in order around it, in world space.
struct NavFloorQuad {
    Vec3 corners[4];
};

// A solid oriented box in world space.
struct NavSolidBox {
    Vec3 center{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 halfExtents{0.5f};
};

struct NavGeometry {
    std::vector<NavFloorQuad> floors;
    std::vector<NavSolidBox> boxes;
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Walkable polygons carry this flag; the query filters include it.
inline constexpr unsigned short kNavWalkableFlag = 1;

// How the build lays out its grid: floors far apart as separate islands of it (what the game builds), or the
// whole grid at once. Both give the same tile, byte for byte; the whole grid is kept for the tests that show
// it.
enum class NavGridPlan { Islands, Whole };

class NavMeshBuilder {
public:
    // Null with `error` set when nothing walkable is left or a step fails. With a store, a tile kept there
    // for this very input is used instead of building, and a fresh build is kept there for the next time.
    // `kept`, when given, is set to whether the kept tile was used.
    static NavMeshPtr Build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string& error,
                            const NavMeshStore* store = nullptr, bool* kept = nullptr);
    // The Detour tile data that Build hands the mesh; empty with `error` set as for Build. `grids`, when
    // given, is set to the number of grids the build worked on (1 for the whole grid).
    static std::vector<unsigned char> BuildTileData(const NavGeometry& geometry,
                                                    const NavBuildSettings& settings, NavGridPlan plan,
                                                    std::string& error, int* grids = nullptr);
    // Settings with every unusable value (not a number, zero or less, out of range) replaced by its default;
    // each replacement is named in `problems`.
    static NavBuildSettings Sanitized(const NavBuildSettings& settings, std::vector<std::string>& problems);
};

// A number for the navigation's log lines, short (0.3 rather than 0.300000).
std::string NavNumber(float v);

}  // namespace fry
