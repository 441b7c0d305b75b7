// The Recast steps from floors and boxes to Detour tile data, and the checks on the build settings.
#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"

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

NavMeshPtr NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                 std::string& error) {
    if (geometry.floors.empty()) {
        error = "no walkable floor";
        return {};
    }
    BuildContext ctx;

    // Floor triangles, each turned to face up so that the slope test sees the walkable side.
    std::vector<float> verts;
    std::vector<int> tris;
    for (const NavFloorQuad& q : geometry.floors) {
        const int base = static_cast<int>(verts.size() / 3);
        for (const Vec3& c : q.corners)
            Push(verts, c);
        const bool up = glm::cross(q.corners[1] - q.corners[0], q.corners[2] - q.corners[0]).y >= 0.f;
        const int order[6] = {0, 1, 2, 0, 2, 3};
        const int flipped[6] = {0, 2, 1, 0, 3, 2};
        for (int i : up ? order : flipped)
            tris.push_back(base + i);
    }
    const int vertCount = static_cast<int>(verts.size() / 3);
    const int triCount = static_cast<int>(tris.size() / 3);

    float bmin[3];
    float bmax[3];
    rcCalcBounds(verts.data(), vertCount, bmin, bmax);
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

    auto fail = [&](const char* step) {
        error = std::string(step) + (ctx.lastError.empty() ? "" : ": " + ctx.lastError);
        return NavMeshPtr();
    };

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("the heightfield could not be made");
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertCount, tris.data(), triCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertCount, tris.data(), areas.data(), triCount, *solid,
                              cfg.walkableClimb))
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

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("the compact heightfield could not be made");
    solid.reset();

    // A box is solid all through: the floor inside a tall one (with head room under its lid) is not
    // walkable either. Marked before the erosion, so that agents keep their radius away from it.
    for (size_t i = 0; i < geometry.boxes.size(); ++i) {
        float lo = bmax[1];
        float hi = bmin[1];
        for (int k = 0; k < 8; ++k) {
            lo = std::min(lo, BoxCorner(geometry.boxes[i], k).y);
            hi = std::max(hi, BoxCorner(geometry.boxes[i], k).y);
        }
        const std::vector<float>& fp = footprints[i];
        if (fp.size() >= 9)
            rcMarkConvexPolyArea(&ctx, fp.data(), static_cast<int>(fp.size() / 3), lo - settings.maxClimb, hi,
                                 RC_NULL_AREA, *chf);
    }

    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("the erosion failed");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("the distance field could not be made");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("the regions could not be made");

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("the contours could not be made");
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return fail("the polygon mesh could not be made");
    if (pmesh->npolys == 0) {
        error = "nothing walkable is left once the floors are shrunk by the agent radius";
        return {};
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("the detail mesh could not be made");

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
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return fail("the mesh data could not be made (too many vertices?)");
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return fail("the mesh could not be allocated");
    }
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("the mesh could not take its data");
    }
    return mesh;
}

}  // namespace fry
