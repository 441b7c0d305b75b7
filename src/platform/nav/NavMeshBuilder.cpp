// The Recast steps from floors and boxes to Detour tile data, and the checks on the build settings.
#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshStore.h"

namespace fry {

std::string NavNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%g", v);
    return buf;
}

namespace {

// Larger grids would take hundreds of megabytes; the cells grow instead (200 x 200 m at 0.1 m).
constexpr long long kMaxCells = 4'000'000;
// Regions smaller than this many cells are dropped (specks left between obstacles); smaller ones merge.
constexpr int kMinRegionCells = 8 * 8;
constexpr int kMergeRegionCells = 20 * 20;
constexpr float kMaxEdgeLength = 12.f;  // metres
constexpr float kMaxEdgeError = 1.3f;   // cells
constexpr int kVertsPerPoly = 6;
constexpr float kDetailSampleCells = 6.f;
constexpr float kDetailMaxErrorCells = 1.f;

// Recast's warnings go to the game's log; its errors become the build's reason.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(false) { enableLog(true); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            lastError.assign(msg, static_cast<size_t>(len));
        else if (category == RC_LOG_WARNING)
            Log::Warning("Navigation build: " + std::string(msg, static_cast<size_t>(len)));
    }
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

void Push(std::vector<float>& verts, const Vec3& v) {
    verts.push_back(v.x);
    verts.push_back(v.y);
    verts.push_back(v.z);
}

Vec3 BoxCorner(const NavSolidBox& b, int i) {
    const Vec3 local((i & 1) ? b.halfExtents.x : -b.halfExtents.x,
                     (i & 2) ? b.halfExtents.y : -b.halfExtents.y,
                     (i & 4) ? b.halfExtents.z : -b.halfExtents.z);
    return b.center + b.rotation * local;
}

// The box's outline seen from above (convex hull of its corners on the xz plane), for marking its cells.
std::vector<float> Footprint(const Vec3 (&corners)[8]) {
    std::vector<Vec2> pts;
    for (const Vec3& c : corners)
        pts.emplace_back(c.x, c.z);
    std::sort(pts.begin(), pts.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> hull(pts.size() * 2);
    size_t k = 0;
    for (const Vec2& p : pts) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.f)
            --k;
        hull[k++] = p;
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.f)
            --k;
        hull[k++] = pts[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    std::vector<float> out;
    for (const Vec2& p : hull)
        Push(out, Vec3(p.x, 0.f, p.y));
    return out;
}

bool Usable(float v) {
    return std::isfinite(v) && v > 0.f;
}

}  // namespace

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

NavBuildSettings NavMeshBuilder::Sanitized(const NavBuildSettings& s, std::vector<std::string>& problems) {
    const NavBuildSettings defaults;
    NavBuildSettings out = s;
    auto check = [&problems](float& value, float fallback, bool ok, const char* name) {
        if (ok) return;
        problems.push_back(std::string(name) + " " + NavNumber(value) + " is unusable; " +
                           NavNumber(fallback) + " is used");
        value = fallback;
    };
    check(out.cellSize, defaults.cellSize, Usable(s.cellSize), "cellSize");
    check(out.cellHeight, defaults.cellHeight, Usable(s.cellHeight), "cellHeight");
    check(out.agentHeight, defaults.agentHeight, Usable(s.agentHeight), "agentHeight");
    check(out.agentRadius, defaults.agentRadius, std::isfinite(s.agentRadius) && s.agentRadius >= 0.f,
          "agentRadius");
    check(out.maxClimb, defaults.maxClimb, std::isfinite(s.maxClimb) && s.maxClimb >= 0.f, "maxClimb");
    check(out.maxSlope, defaults.maxSlope, Usable(s.maxSlope) && s.maxSlope < 90.f, "maxSlope");
    if (s.maxAgents < 1 || s.maxAgents > 1024) {
        problems.push_back("maxAgents " + std::to_string(s.maxAgents) + " is unusable; " +
                           std::to_string(defaults.maxAgents) + " is used");
        out.maxAgents = defaults.maxAgents;
    }
    return out;
}

namespace {

// The floors' triangles, each turned to face up so that the slope test sees the walkable side.
struct FloorTriangles {
    std::vector<float> verts;
    std::vector<int> tris;
};

void AddFloor(FloorTriangles& out, const NavFloorQuad& q) {
    const int base = static_cast<int>(out.verts.size() / 3);
    for (const Vec3& c : q.corners)
        Push(out.verts, c);
    const bool up = glm::cross(q.corners[1] - q.corners[0], q.corners[2] - q.corners[0]).y >= 0.f;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    const int flipped[6] = {0, 2, 1, 0, 3, 2};
    for (int i : up ? order : flipped)
        out.tris.push_back(base + i);
}

using CompactPtr = std::unique_ptr<rcCompactHeightfield, CompactDeleter>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, PolyMeshDeleter>;

bool Failed(const BuildContext& ctx, const char* step, std::string& error) {
    error = std::string(step) + (ctx.lastError.empty() ? "" : ": " + ctx.lastError);
    return false;
}

// The steps over the whole grid up to the compact heightfield, the boxes' insides marked unwalkable: the ones
// that turn world positions into cells.
CompactPtr BuildCompact(BuildContext& ctx, const rcConfig& cfg, const NavGeometry& geometry,
                        const NavBuildSettings& settings, std::string& error) {
    auto fail = [&](const char* step) {
        Failed(ctx, step, error);
        return CompactPtr();
    };
    FloorTriangles floors;
    for (const NavFloorQuad& q : geometry.floors)
        AddFloor(floors, q);
    const int vertCount = static_cast<int>(floors.verts.size() / 3);
    const int triCount = static_cast<int>(floors.tris.size() / 3);

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("the heightfield could not be made");
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, floors.verts.data(), vertCount, floors.tris.data(),
                            triCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, floors.verts.data(), vertCount, floors.tris.data(), areas.data(),
                              triCount, *solid, cfg.walkableClimb))
        return fail("the floors could not be rasterized");

    // Boxes after the floors: where a box stands on a floor its side spans win over the floor's.
    std::vector<std::vector<float>> footprints;
    footprints.reserve(geometry.boxes.size());
    for (const NavSolidBox& b : geometry.boxes) {
        Vec3 c[8];
        for (int i = 0; i < 8; ++i)
            c[i] = BoxCorner(b, i);
        static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        std::vector<float> boxVerts;
        for (const auto& f : kFaces)
            for (int i : {f[0], f[1], f[2], f[0], f[2], f[3]})
                Push(boxVerts, c[i]);
        const std::vector<unsigned char> none(12, RC_NULL_AREA);
        if (!rcRasterizeTriangles(&ctx, boxVerts.data(), none.data(), 12, *solid, cfg.walkableClimb))
            return fail("an obstacle could not be rasterized");
        footprints.push_back(Footprint(c));
    }

    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("the compact heightfield could not be made");
    solid.reset();

    // A box is solid all through: the floor inside a tall one (with head room under its lid) is not
    // walkable either. Marked before the erosion, so that agents keep their radius away from it.
    for (size_t i = 0; i < geometry.boxes.size(); ++i) {
        float lo = cfg.bmax[1];
        float hi = cfg.bmin[1];
        for (int k = 0; k < 8; ++k) {
            lo = std::min(lo, BoxCorner(geometry.boxes[i], k).y);
            hi = std::max(hi, BoxCorner(geometry.boxes[i], k).y);
        }
        const std::vector<float>& fp = footprints[i];
        if (fp.size() >= 9)
            rcMarkConvexPolyArea(&ctx, fp.data(), static_cast<int>(fp.size() / 3), lo - settings.maxClimb, hi,
                                 RC_NULL_AREA, *chf);
    }
    return chf;
}

// A part of the grid, in cells: [x0, x1) by [z0, z1).
struct CellRect {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool Overlaps(const CellRect& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
    void Add(const CellRect& o) {
        x0 = std::min(x0, o.x0);
        z0 = std::min(z0, o.z0);
        x1 = std::max(x1, o.x1);
        z1 = std::max(z1, o.z1);
    }
};

// Empty cells kept round each island, so that no span of it is at the edge of its part of the grid.
constexpr int kIslandMarginCells = 2;

CellRect CellsAround(const rcConfig& cfg, const NavFloorQuad& q) {
    float lo[2] = {q.corners[0].x, q.corners[0].z};
    float hi[2] = {q.corners[0].x, q.corners[0].z};
    for (const Vec3& p : q.corners) {
        lo[0] = std::min(lo[0], p.x);
        lo[1] = std::min(lo[1], p.z);
        hi[0] = std::max(hi[0], p.x);
        hi[1] = std::max(hi[1], p.z);
    }
    auto cell = [&cfg](float v, int axis) {
        return static_cast<int>(std::floor((v - cfg.bmin[axis * 2]) / cfg.cs));
    };
    return {cell(lo[0], 0) - kIslandMarginCells, cell(lo[1], 1) - kIslandMarginCells,
            cell(hi[0], 0) + 1 + kIslandMarginCells, cell(hi[1], 1) + 1 + kIslandMarginCells};
}

// Floors that lie apart, as parts of the grid in the order the whole grid's rows meet them; empty when the
// whole grid is built at once: one island, islands side by side (the whole grid would list their polygons
// interleaved), or a walkable span outside every part (a floor whose cells came out other than expected).
std::vector<CellRect> SplitIslands(const NavGeometry& geometry, const rcConfig& cfg,
                                   const rcCompactHeightfield& chf) {
    std::vector<CellRect> islands;
    for (const NavFloorQuad& q : geometry.floors) {
        CellRect island = CellsAround(cfg, q);
        // Join every island this floor's cells reach, until none overlap.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t k = 0; k < islands.size(); ++k) {
                if (!islands[k].Overlaps(island)) continue;
                island.Add(islands[k]);
                islands.erase(islands.begin() + static_cast<std::ptrdiff_t>(k));
                merged = true;
                break;
            }
        }
        islands.push_back(island);
    }
    if (islands.size() < 2) return {};
    std::sort(islands.begin(), islands.end(),
              [](const CellRect& a, const CellRect& b) { return a.z0 < b.z0; });
    for (size_t k = 1; k < islands.size(); ++k)
        if (islands[k].z0 < islands[k - 1].z1) return {};
    size_t inside = 0;
    for (CellRect& r : islands) {
        r.x0 = std::max(r.x0, 0);
        r.z0 = std::max(r.z0, 0);
        r.x1 = std::min(r.x1, chf.width);
        r.z1 = std::min(r.z1, chf.height);
        for (int z = r.z0; z < r.z1; ++z)
            for (int x = r.x0; x < r.x1; ++x)
                inside += chf.cells[x + z * chf.width].count;
    }
    if (inside != static_cast<size_t>(chf.spanCount)) return {};
    return islands;
}

// A copy of the whole compact heightfield's cells within `r`. Connections between spans are kept as they
// are: each names a neighbour by its place in the next cell, and no span at the part's edge has one.
CompactPtr CropCompact(const rcCompactHeightfield& whole, const CellRect& r) {
    CompactPtr part(rcAllocCompactHeightfield());
    if (!part) return part;
    part->width = r.x1 - r.x0;
    part->height = r.z1 - r.z0;
    part->walkableHeight = whole.walkableHeight;
    part->walkableClimb = whole.walkableClimb;
    part->borderSize = whole.borderSize;
    part->cs = whole.cs;
    part->ch = whole.ch;
    rcVcopy(part->bmin, whole.bmin);
    rcVcopy(part->bmax, whole.bmax);
    part->bmin[0] = whole.bmin[0] + static_cast<float>(r.x0) * whole.cs;
    part->bmin[2] = whole.bmin[2] + static_cast<float>(r.z0) * whole.cs;
    part->bmax[0] = part->bmin[0] + static_cast<float>(part->width) * whole.cs;
    part->bmax[2] = part->bmin[2] + static_cast<float>(part->height) * whole.cs;
    int spans = 0;
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x)
            spans += static_cast<int>(whole.cells[x + z * whole.width].count);
    part->spanCount = spans;
    const size_t cellCount = static_cast<size_t>(part->width) * static_cast<size_t>(part->height);
    part->cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * cellCount, RC_ALLOC_PERM));
    part->spans = static_cast<rcCompactSpan*>(
        rcAlloc(sizeof(rcCompactSpan) * static_cast<size_t>(std::max(spans, 1)), RC_ALLOC_PERM));
    part->areas =
        static_cast<unsigned char*>(rcAlloc(static_cast<size_t>(std::max(spans, 1)), RC_ALLOC_PERM));
    if (!part->cells || !part->spans || !part->areas) return CompactPtr();
    unsigned int next = 0;
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x) {
            const rcCompactCell& from = whole.cells[x + z * whole.width];
            rcCompactCell& to = part->cells[(x - r.x0) + (z - r.z0) * part->width];
            to.index = next;
            to.count = from.count;
            for (unsigned int i = 0; i < from.count; ++i) {
                part->spans[next + i] = whole.spans[from.index + i];
                part->areas[next + i] = whole.areas[from.index + i];
            }
            next += from.count;
        }
    return part;
}

// The steps after the compact heightfield work on cells alone. First the agents' radius is taken off the
// walkable area and each span's distance from an edge measured; false with `error` set when a step fails.
bool ErodeAndMeasure(BuildContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, std::string& error) {
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf)) return Failed(ctx, "the erosion failed", error);
    if (!rcBuildDistanceField(&ctx, chf)) return Failed(ctx, "the distance field could not be made", error);
    return true;
}

// Then the regions, their contours and the polygons. The regions are grown from the farthest distance from an
// edge downwards, in batches of levels counted from the top: `maxDistance` is the whole grid's, so that an
// island's regions grow as they would in the whole grid. Null with `error` set when a step fails.
PolyMeshPtr BuildPolygons(BuildContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf,
                          unsigned short maxDistance, std::string& error) {
    auto fail = [&](const char* step) {
        Failed(ctx, step, error);
        return PolyMeshPtr();
    };
    chf.maxDistance = maxDistance;
    if (!rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("the regions could not be made");
    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("the contours could not be made");
    PolyMeshPtr pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return fail("the polygon mesh could not be made");
    return pmesh;
}

template <typename T>
T* AllocArray(size_t count) {
    return static_cast<T*>(rcAlloc(sizeof(T) * std::max<size_t>(count, 1), RC_ALLOC_PERM));
}

// The islands' polygon meshes laid into the whole grid one after the other, and their regions and eroded
// areas written back into the whole compact heightfield, numbered on so that each region keeps its own
// number: the detail mesh is then built over the whole grid as if it had been built there.
PolyMeshPtr JoinIslands(const std::vector<CellRect>& islands, const std::vector<CompactPtr>& parts,
                        const std::vector<PolyMeshPtr>& meshes, rcCompactHeightfield& whole,
                        std::string& error) {
    // The whole grid's mesh numbers its vertices, polygons and regions in 16 bits (regions below the border
    // bit), and so does the joined one.
    int verts = 0;
    int polys = 0;
    int regions = 0;
    for (size_t k = 0; k < meshes.size(); ++k) {
        verts += meshes[k]->nverts;
        polys += meshes[k]->npolys;
        regions += parts[k]->maxRegions;
    }
    if (verts >= RC_MESH_NULL_IDX || polys >= RC_MESH_NULL_IDX || regions >= RC_BORDER_REG) {
        error = "the mesh data could not be made (too many vertices?)";
        return PolyMeshPtr();
    }
    PolyMeshPtr joined(rcAllocPolyMesh());
    if (!joined) {
        error = "the navigation grid's islands could not be joined";
        return joined;
    }
    const int nvp = meshes.front()->nvp;
    joined->verts = AllocArray<unsigned short>(static_cast<size_t>(verts) * 3);
    joined->polys = AllocArray<unsigned short>(static_cast<size_t>(polys) * 2 * static_cast<size_t>(nvp));
    joined->regs = AllocArray<unsigned short>(static_cast<size_t>(polys));
    joined->flags = AllocArray<unsigned short>(static_cast<size_t>(polys));
    joined->areas = AllocArray<unsigned char>(static_cast<size_t>(polys));
    if (!joined->verts || !joined->polys || !joined->regs || !joined->flags || !joined->areas) {
        error = "the navigation grid's islands could not be joined";
        return PolyMeshPtr();
    }
    joined->nverts = verts;
    joined->npolys = polys;
    joined->maxpolys = polys;
    joined->nvp = nvp;
    rcVcopy(joined->bmin, whole.bmin);
    rcVcopy(joined->bmax, whole.bmax);
    joined->cs = whole.cs;
    joined->ch = whole.ch;
    joined->borderSize = 0;
    joined->maxEdgeError = meshes.front()->maxEdgeError;

    int vertBase = 0;
    int polyBase = 0;
    unsigned short regionBase = 0;
    for (size_t k = 0; k < meshes.size(); ++k) {
        const rcPolyMesh& m = *meshes[k];
        const CellRect& r = islands[k];
        for (int i = 0; i < m.nverts; ++i) {
            unsigned short* v = &joined->verts[(vertBase + i) * 3];
            v[0] = static_cast<unsigned short>(m.verts[i * 3] + r.x0);
            v[1] = m.verts[i * 3 + 1];
            v[2] = static_cast<unsigned short>(m.verts[i * 3 + 2] + r.z0);
        }
        for (int i = 0; i < m.npolys; ++i) {
            const unsigned short* from = &m.polys[i * 2 * nvp];
            unsigned short* to = &joined->polys[(polyBase + i) * 2 * nvp];
            for (int j = 0; j < nvp; ++j)
                to[j] =
                    from[j] == RC_MESH_NULL_IDX ? from[j] : static_cast<unsigned short>(from[j] + vertBase);
            for (int j = nvp; j < 2 * nvp; ++j)
                to[j] = from[j] == RC_MESH_NULL_IDX || (from[j] & 0x8000)
                            ? from[j]
                            : static_cast<unsigned short>(from[j] + polyBase);
            joined->regs[polyBase + i] = m.regs[i] ? static_cast<unsigned short>(m.regs[i] + regionBase) : 0;
            joined->flags[polyBase + i] = m.flags[i];
            joined->areas[polyBase + i] = m.areas[i];
        }
        // Back into the whole grid, span for span in the same order.
        const rcCompactHeightfield& part = *parts[k];
        for (int z = r.z0; z < r.z1; ++z)
            for (int x = r.x0; x < r.x1; ++x) {
                const rcCompactCell& from = part.cells[(x - r.x0) + (z - r.z0) * part.width];
                const rcCompactCell& to = whole.cells[x + z * whole.width];
                for (unsigned int i = 0; i < from.count; ++i) {
                    const unsigned short reg = part.spans[from.index + i].reg;
                    whole.spans[to.index + i].reg = reg ? static_cast<unsigned short>(reg + regionBase) : 0;
                    whole.areas[to.index + i] = part.areas[from.index + i];
                }
            }
        vertBase += m.nverts;
        polyBase += m.npolys;
        regionBase = static_cast<unsigned short>(regionBase + part.maxRegions);
    }
    return joined;
}

}  // namespace

std::vector<unsigned char> NavMeshBuilder::BuildTileData(const NavGeometry& geometry,
                                                         const NavBuildSettings& settings, NavGridPlan plan,
                                                         std::string& error, int* grids) {
    if (geometry.floors.empty()) {
        error = "no walkable floor";
        return {};
    }
    BuildContext ctx;

    float bmin[3];
    float bmax[3];
    {
        FloorTriangles all;
        for (const NavFloorQuad& q : geometry.floors)
            AddFloor(all, q);
        rcCalcBounds(all.verts.data(), static_cast<int>(all.verts.size() / 3), bmin, bmax);
    }
    float top = bmax[1];
    for (const NavSolidBox& b : geometry.boxes)
        for (int i = 0; i < 8; ++i)
            top = std::max(top, BoxCorner(b, i).y);
    // Span tops are rounded up to whole cells above the grid's base: a base just under two cells below the
    // lowest floor puts that floor's mesh on it rather than up to a cell above.
    bmin[1] -= settings.cellHeight * 1.99f;
    bmax[1] = top + settings.agentHeight + settings.cellHeight * 2.f;

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    const double cells = static_cast<double>(bmax[0] - bmin[0]) * (bmax[2] - bmin[2]) / (cfg.cs * cfg.cs);
    if (cells > static_cast<double>(kMaxCells)) {
        cfg.cs = static_cast<float>(cfg.cs * std::sqrt(cells / kMaxCells));
        Log::Warning("Navigation build: the floors are too large for cells of " +
                     NavNumber(settings.cellSize) + " m; cells of " + NavNumber(cfg.cs) + " m are used");
    }
    cfg.walkableSlopeAngle = settings.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxEdgeError;
    cfg.minRegionArea = kMinRegionCells;
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * kDetailSampleCells;
    cfg.detailSampleMaxError = cfg.ch * kDetailMaxErrorCells;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    CompactPtr chf = BuildCompact(ctx, cfg, geometry, settings, error);
    if (!chf) return {};

    // The steps after the compact heightfield walk every cell of the grid, the regions' once per few levels
    // of distance from an edge, so floors far apart (the farm's pen and the restaurant) are cheaper worked on
    // as islands of the grid, each with only the cells round it. These steps see cells alone, no world
    // positions, so each island comes out as it would in the whole grid.
    const std::vector<CellRect> islands =
        plan == NavGridPlan::Islands ? SplitIslands(geometry, cfg, *chf) : std::vector<CellRect>{};
    if (grids) *grids = std::max<int>(static_cast<int>(islands.size()), 1);
    PolyMeshPtr pmesh;
    if (islands.empty()) {
        if (!ErodeAndMeasure(ctx, cfg, *chf, error)) return {};
        pmesh = BuildPolygons(ctx, cfg, *chf, chf->maxDistance, error);
        if (!pmesh) return {};
    } else {
        std::vector<CompactPtr> parts;
        unsigned short maxDistance = 0;
        for (const CellRect& r : islands) {
            parts.push_back(CropCompact(*chf, r));
            if (!parts.back()) {
                error = "the navigation grid could not be split";
                return {};
            }
            if (!ErodeAndMeasure(ctx, cfg, *parts.back(), error)) return {};
            maxDistance = std::max(maxDistance, parts.back()->maxDistance);
        }
        std::vector<PolyMeshPtr> meshes;
        for (CompactPtr& part : parts) {
            meshes.push_back(BuildPolygons(ctx, cfg, *part, maxDistance, error));
            if (!meshes.back()) return {};
        }
        pmesh = JoinIslands(islands, parts, meshes, *chf, error);
        if (!pmesh) return {};
    }
    if (pmesh->npolys == 0) {
        error = "nothing walkable is left once the floors are shrunk by the agent radius";
        return {};
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        Failed(ctx, "the detail mesh could not be made", error);
        return {};
    }

    // Every walkable polygon needs a flag, or the query filters pass none of them.
    for (int i = 0; i < pmesh->npolys; ++i) {
        const bool walkable = pmesh->areas[i] == RC_WALKABLE_AREA;
        pmesh->flags[i] = walkable ? kNavWalkableFlag : 0;
        pmesh->areas[i] = 0;
    }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "the mesh data could not be made (too many vertices?)";
        return {};
    }
    std::vector<unsigned char> out(data, data + dataSize);
    dtFree(data);
    return out;
}

namespace {

// A mesh owning a copy of `tileData`; null with `error` set when Detour does not take it.
NavMeshPtr MeshFrom(const std::vector<unsigned char>& tileData, std::string& error) {
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tileData.size()), DT_ALLOC_PERM));
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!data || !mesh) {
        dtFree(data);
        error = "the mesh could not be allocated";
        return {};
    }
    std::memcpy(data, tileData.data(), tileData.size());
    if (dtStatusFailed(mesh->init(data, static_cast<int>(tileData.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "the mesh could not take its data";
        return {};
    }
    return mesh;
}

}  // namespace

NavMeshPtr NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                 std::string& error, const NavMeshStore* store, bool* kept) {
    if (kept) *kept = false;
    std::vector<unsigned char> key;
    if (store && !store->Folder().empty()) {
        key = NavMeshStore::KeyFor(geometry, settings);
        const std::vector<unsigned char> keptTile = store->Read(key);
        if (!keptTile.empty()) {
            std::string why;
            if (NavMeshPtr mesh = MeshFrom(keptTile, why)) {
                if (kept) *kept = true;
                return mesh;
            }
            Log::Warning("Navigation store: the tile kept in " + store->PathFor(key) + " is not usable (" +
                         why + "); the mesh is built again");
        }
    }
    const std::vector<unsigned char> tileData =
        BuildTileData(geometry, settings, NavGridPlan::Islands, error);
    if (tileData.empty()) return {};
    NavMeshPtr mesh = MeshFrom(tileData, error);
    if (mesh && !key.empty()) store->Write(key, tileData);
    return mesh;
}

}  // namespace fry
