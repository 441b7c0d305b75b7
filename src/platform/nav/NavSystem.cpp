// The engine's navigation: the lazy mesh build, the mesh queries and the crowd that moves the agents.
#include "platform/nav/NavSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/Log.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/scene/GameObject.h"

namespace fry {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "polygon references are 32-bit in this build");

namespace {

constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
// An agent this close to the end of its path (past its stopping distance) has arrived.
constexpr float kArriveTolerance = 0.05f;
// Slower than this an agent keeps its heading: the direction of a crawl is noise.
constexpr float kTurnSpeed = 0.1f;
// Turns smaller than this (degrees) are not made.
constexpr float kNoTurn = 1e-3f;
// Within this many radii of the end of its path an agent is no longer pushed apart from its neighbours: near
// the goal the crowd slows its pull toward it, and two agents heading for places a metre apart would
// otherwise hold each other short of them for good. Avoidance still keeps them from walking into each other.
constexpr float kNoSeparationRadii = 4.f;
// An agent that comes this much closer to its destination is making headway; less, for its squeezePastAfter
// seconds, and it is held up.
constexpr float kHeadway = 0.2f;
// A held-up agent walks through the others until it has come this much nearer its destination (past the
// one in its way) or for this long at most; then it steers round them again.
constexpr float kSqueezeHeadway = 1.2f;
constexpr float kSqueezeSeconds = 3.f;
// Another agent standing or held up at most this far ahead (between their edges) is in the way.
constexpr float kStandoffGap = 1.f;
// Headings closer than this (the cosine of about 45 degrees) are one way.
constexpr float kSameWay = 0.7f;
// The crowd starts with this many slots and doubles as agents join, up to the settings' maxAgents: every
// step walks all of its slots, so room for a hundred would cost a lone walker more than its own walk.
constexpr int kMinCrowdSlots = 8;
// An avoiding agent looks this many radii around it for others to steer round, push and collide with.
constexpr float kReachRadii = 12.f;
// The radius the crowd is made for, in agent radii. Its neighbour grid has cells of three times that: a
// reach wide (3.6 m for the restaurant's walkers), so that a neighbour query looks at 3 x 3 cells rather
// than 9 x 9 of a grid made for the agents' own radius. Agents are placed on points already on the mesh,
// where the crowd's wider look for a polygon finds the same one.
constexpr float kCrowdRadii = kReachRadii / 3.f;
// The reach of an agent that ignores the others while someone is near: as good as none.
constexpr float kNoReach = 0.001f;
// How often the crowd looks for a shorter corridor for a walking agent (Detour's own period).
constexpr float kTopologyCheckSeconds = 0.5f;

// Walking on the way it faces, within half the smallest turn made: the turn worked out below would come to
// less than kNoTurn, so it is not worked out (the angle's tangent is |cross| / dot; rounding stays far below
// the half left over).
constexpr float kFacingTangent = kNoTurn * 0.5f * math::kDeg2Rad;  // below tan(kNoTurn / 2) as tan x > x

bool FacesAlong(const Vec3& forward, const Vec3& flat) {
    const float dot = forward.x * flat.x + forward.z * flat.z;
    const float cross = forward.x * flat.z - forward.z * flat.x;
    return dot > 0.f && std::abs(cross) <= dot * kFacingTangent;
}

std::string Text(const Vec3& v) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

Vec3 ToVec(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

float Usable(float value, float fallback, bool ok, const char* name, NavMeshAgent& agent, uint8_t& warned,
             uint8_t bit) {
    if (ok) return value;
    if (!(warned & bit)) {
        warned |= bit;
        Log::Warning("NavMeshAgent on " + agent.gameObject().Name() + ": " + name + " " + NavNumber(value) +
                     " is unusable; " + NavNumber(fallback) + " is used");
    }
    return fallback;
}

}  // namespace

void NavSystem::QueryDeleter::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

void NavSystem::CrowdDeleter::operator()(dtCrowd* c) const {
    dtFreeCrowd(c);
}

NavSystem::NavSystem() : m_filter(std::make_unique<dtQueryFilter>()) {
    m_filter->setIncludeFlags(kNavWalkableFlag);
    m_filter->setExcludeFlags(0);
}

NavSystem::~NavSystem() {
    DropMesh();
    // Components that outlive the system (none in an engine, whose scene goes first) must not call back.
    for (NavArea* a : m_areas)
        a->m_nav = nullptr;
    for (NavObstacle* o : m_obstacles)
        o->m_nav = nullptr;
    for (NavMeshAgent* a : m_agents)
        a->m_nav = nullptr;
}

void NavSystem::SetSettings(const NavBuildSettings& settings) {
    std::vector<std::string> problems;
    m_settings = NavMeshBuilder::Sanitized(settings, problems);
    for (const std::string& p : problems)
        Log::Warning("Navigation settings: " + p);
    m_dirty = true;
}

int NavSystem::CrowdAgentCount() const {
    return static_cast<int>(std::count_if(m_agents.begin(), m_agents.end(),
                                          [](const NavMeshAgent* a) { return a->m_crowdIndex >= 0; }));
}

// ---- Floors, obstacles and agents joining and leaving ----

void NavSystem::AddArea(NavArea* area) {
    m_areas.push_back(area);
    m_dirty = true;
}

void NavSystem::RemoveArea(NavArea* area) {
    Erase(m_areas, area);
    area->m_nav = nullptr;
    m_dirty = true;
}

void NavSystem::AddObstacle(NavObstacle* obstacle) {
    m_obstacles.push_back(obstacle);
    m_dirty = true;
}

void NavSystem::RemoveObstacle(NavObstacle* obstacle) {
    Erase(m_obstacles, obstacle);
    obstacle->m_nav = nullptr;
    m_dirty = true;
}

void NavSystem::AddAgent(NavMeshAgent* agent) {
    m_agents.push_back(agent);
    agent->m_crowdIndex = -1;
    // A dirty mesh puts every agent in when it is rebuilt.
    if (m_dirty) return;
    if (m_crowd && m_agents.size() > static_cast<size_t>(m_crowdSlots) && m_crowdSlots < m_settings.maxAgents)
        GrowCrowd();
    else if (m_crowd)
        Join(*agent);
    else
        WarnNoMesh("no navigation mesh");
}

void NavSystem::RemoveAgent(NavMeshAgent* agent) {
    Leave(*agent);
    Erase(m_agents, agent);
    agent->m_nav = nullptr;
}

// ---- The mesh ----

void NavSystem::Clear() {
    DropMesh();
    m_dirty = true;
}

void NavSystem::DropMesh() {
    m_atRest = false;
    for (NavMeshAgent* a : m_agents)
        a->m_crowdIndex = -1;
    // The crowd and the query point into the mesh: they go first.
    m_crowd.reset();
    m_crowdSlots = 0;
    m_query.reset();
    m_mesh.reset();
}

void NavSystem::EnsureBuilt() {
    if (m_dirty) Rebuild();
}

bool NavSystem::MeshReady() {
    EnsureBuilt();
    if (m_query) return true;
    WarnNoMesh("no navigation mesh");
    return false;
}

void NavSystem::WarnNoMesh(const std::string& why) {
    if (m_warnedNoMesh) return;
    m_warnedNoMesh = true;
    Log::Warning("Navigation: " + why + "; agents cannot move");
}

NavGeometry NavSystem::CollectGeometry() const {
    NavGeometry geo;
    for (const NavArea* a : m_areas) {
        NavFloorQuad q;
        if (a->WorldQuad(q)) geo.floors.push_back(q);
    }
    for (const NavObstacle* o : m_obstacles) {
        NavSolidBox b;
        if (o->WorldBox(b)) geo.boxes.push_back(b);
    }
    return geo;
}

void NavSystem::Rebuild() {
    m_dirty = false;
    m_warnedNoMesh = false;
    DropMesh();
    const NavGeometry geo = CollectGeometry();
    if (geo.floors.empty()) {
        // A scene without navigation at all is no fault; one with agents and no floor is.
        if (!m_agents.empty()) WarnNoMesh("no active NavArea in the scene");
        return;
    }
    ++m_buildCount;
    std::string error;
    m_mesh = NavMeshBuilder::Build(geo, m_settings, error, &m_store);
    if (!m_mesh) {
        WarnNoMesh("the navigation mesh could not be built (" + error + ")");
        return;
    }
    m_query.reset(dtAllocNavMeshQuery());
    if (!m_query || dtStatusFailed(m_query->init(m_mesh.get(), kMaxQueryNodes)) ||
        !MakeCrowd(CrowdSlotsFor(m_agents.size()))) {
        DropMesh();
        WarnNoMesh("the navigation queries could not be set up");
        return;
    }
    for (NavMeshAgent* a : m_agents)
        Join(*a);
}

int NavSystem::CrowdSlotsFor(size_t agents) const {
    int slots = kMinCrowdSlots;
    while (slots < m_settings.maxAgents && static_cast<size_t>(slots) < agents)
        slots *= 2;
    return std::min(slots, m_settings.maxAgents);
}

bool NavSystem::MakeCrowd(int slots) {
    m_crowd.reset(dtAllocCrowd());
    m_crowdSlots = 0;
    if (!m_crowd || !m_crowd->init(slots, m_settings.agentRadius * kCrowdRadii, m_mesh.get())) {
        m_crowd.reset();
        return false;
    }
    m_crowdSlots = slots;
    dtQueryFilter* crowdFilter = m_crowd->getEditableFilter(0);
    crowdFilter->setIncludeFlags(kNavWalkableFlag);
    crowdFilter->setExcludeFlags(0);
    SetAvoidanceSettings();
    return true;
}

void NavSystem::GrowCrowd() {
    // A new crowd with room for everyone; each agent joins it where it stands, keeps its destination and
    // goes on at the speed it had.
    struct Motion {
        float vel[3], dvel[3], nvel[3];
    };
    std::vector<std::pair<NavMeshAgent*, Motion>> moving;
    for (NavMeshAgent* a : m_agents) {
        const dtCrowdAgent* ag = a->m_crowdIndex >= 0 ? m_crowd->getAgent(a->m_crowdIndex) : nullptr;
        if (!ag || !ag->active) continue;
        Motion m;
        dtVcopy(m.vel, ag->vel);
        dtVcopy(m.dvel, ag->dvel);
        dtVcopy(m.nvel, ag->nvel);
        moving.emplace_back(a, m);
    }
    for (NavMeshAgent* a : m_agents)
        a->m_crowdIndex = -1;
    if (!MakeCrowd(CrowdSlotsFor(m_agents.size()))) {
        DropMesh();
        WarnNoMesh("the navigation crowd could not be made larger");
        return;
    }
    for (NavMeshAgent* a : m_agents)
        Join(*a);
    for (const auto& [a, m] : moving) {
        dtCrowdAgent* ag = a->m_crowdIndex >= 0 ? m_crowd->getEditableAgent(a->m_crowdIndex) : nullptr;
        if (!ag || a->m_stopped || a->m_arrived) continue;
        dtVcopy(ag->vel, m.vel);
        dtVcopy(ag->dvel, m.dvel);
        dtVcopy(ag->nvel, m.nvel);
    }
}

void NavSystem::SetAvoidanceSettings() {
    // One sampling set per quality (the quality's number less one); None samples nothing. The search covers
    // rings of directions around the desired velocity, refined `adaptiveDepth` times: its cost grows with
    // divisions x rings x depth per agent and step.
    struct Search {
        AvoidanceQuality quality;
        unsigned char divs, rings, depth;
    };
    constexpr Search kSearches[] = {
        {AvoidanceQuality::Low, 5, 2, 1},
        {AvoidanceQuality::Medium, 7, 2, 3},
        {AvoidanceQuality::High, 7, 2, 5},
    };
    for (const Search& s : kSearches) {
        dtObstacleAvoidanceParams avoid;
        avoid.velBias = 0.5f;
        avoid.weightDesVel = 2.f;
        avoid.weightCurVel = 0.75f;
        avoid.weightSide = 0.75f;
        avoid.weightToi = 2.5f;
        avoid.horizTime = 2.5f;
        avoid.gridSize = 33;
        avoid.adaptiveDivs = s.divs;
        avoid.adaptiveRings = s.rings;
        avoid.adaptiveDepth = s.depth;
        m_crowd->setObstacleAvoidanceParams(static_cast<int>(s.quality) - 1, &avoid);
    }
}

bool NavSystem::Snap(const Vec3& p, float maxDistance, Vec3& out, uint32_t& ref) const {
    ref = 0;
    if (!m_query || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
        !(maxDistance >= 0.f))
        return false;
    const float reach = std::max(maxDistance, 0.01f);
    const float extents[3] = {reach, reach, reach};
    float nearest[3];
    dtPolyRef found = 0;
    if (dtStatusFailed(m_query->findNearestPoly(&p.x, extents, m_filter.get(), &found, nearest)) || !found)
        return false;
    const Vec3 point = ToVec(nearest);
    if (glm::distance(point, p) > reach) return false;
    out = point;
    ref = found;
    return true;
}

bool NavSystem::SamplePosition(const Vec3& position, float maxDistance, Vec3& out) {
    if (!MeshReady()) return false;
    uint32_t ref = 0;
    return Snap(position, maxDistance, out, ref);
}

bool NavSystem::FindPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) {
    corners.clear();
    if (!MeshReady()) return false;
    Vec3 start;
    Vec3 end;
    uint32_t startRef = 0;
    uint32_t endRef = 0;
    if (!Snap(from, kSnapDistance, start, startRef) || !Snap(to, kSnapDistance, end, endRef)) return false;
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(m_query->findPath(startRef, endRef, &start.x, &end.x, m_filter.get(), path, &count,
                                         kMaxPathPolys)) ||
        count == 0)
        return false;
    // Out of reach: the walk ends at the nearest point of the last polygon it gets to.
    if (path[count - 1] != endRef) {
        float closest[3];
        if (dtStatusSucceed(m_query->closestPointOnPoly(path[count - 1], &end.x, closest, nullptr)))
            end = ToVec(closest);
    }
    float points[kMaxCorners * 3];
    int n = 0;
    if (dtStatusFailed(m_query->findStraightPath(&start.x, &end.x, path, count, points, nullptr, nullptr, &n,
                                                 kMaxCorners)))
        return false;
    for (int i = 0; i < n; ++i)
        corners.push_back(ToVec(points + i * 3));
    return !corners.empty();
}

// ---- Agents in the crowd ----

void NavSystem::FillParams(NavMeshAgent& a, dtCrowdAgentParams& p) {
    uint8_t& w = a.m_warnedFields;
    const float r = Usable(a.radius, NavMeshAgent::kDefaultRadius, std::isfinite(a.radius) && a.radius > 0.f,
                           "radius", a, w, 1);
    const float h = Usable(a.height, NavMeshAgent::kDefaultHeight, std::isfinite(a.height) && a.height > 0.f,
                           "height", a, w, 2);
    const float accel =
        Usable(a.acceleration, NavMeshAgent::kDefaultAcceleration,
               std::isfinite(a.acceleration) && a.acceleration > 0.f, "acceleration", a, w, 4);
    const float speed = Usable(a.speed, NavMeshAgent::kDefaultSpeed, std::isfinite(a.speed) && a.speed >= 0.f,
                               "speed", a, w, 8);
    const float stop =
        Usable(a.stoppingDistance, 0.f, std::isfinite(a.stoppingDistance) && a.stoppingDistance >= 0.f,
               "stoppingDistance", a, w, 16);
    float maxSpeed = speed;
    // Brakes so as to come to rest at the stopping distance rather than coast past it.
    if (a.HasPath() && !a.m_stopped)
        maxSpeed = std::min(speed, std::sqrt(2.f * accel * std::max(0.f, a.m_lastRemaining - stop)));

    p = dtCrowdAgentParams{};
    p.radius = r;
    p.height = h;
    p.maxAcceleration = accel;
    p.maxSpeed = maxSpeed;
    int quality = static_cast<int>(a.avoidanceQuality);
    if (quality < static_cast<int>(AvoidanceQuality::None) ||
        quality > static_cast<int>(AvoidanceQuality::High)) {
        if (!(w & 32)) {
            w |= 32;
            Log::Warning("NavMeshAgent on " + a.gameObject().Name() + ": avoidanceQuality " +
                         std::to_string(quality) + " is not 0 (none) to 3 (high); 3 is used");
        }
        quality = static_cast<int>(AvoidanceQuality::High);
    }
    // Without avoidance (or at quality None) it ignores the others altogether: no neighbours, so no steering
    // and no pushing. An avoiding agent with nobody within its reach has nobody to steer round either, and
    // the velocity search (most of a crowd step) is spared: it walks its path as one without avoidance does.
    const bool avoids =
        a.avoidance && quality > static_cast<int>(AvoidanceQuality::None) && a.m_squeezeLeft <= 0.f;
    // One held still (stopped, or arrived) has a desired speed of nothing: every velocity the search could
    // try is nothing too, so it is not searched. It still keeps its reach: walkers that bump it push it.
    const bool held = a.m_stopped || a.m_arrived;
    const bool steers = avoids && !a.m_alone && !held;
    // The walls around an agent are gathered again once it has walked a quarter of its reach; alone it
    // finds no neighbours even at the full reach, so it keeps it and the walls are not gathered every step.
    p.collisionQueryRange = avoids || a.m_alone ? r * kReachRadii : kNoReach;
    p.pathOptimizationRange = r * 30.f;
    const bool closing = a.HasPath() && !a.m_stopped && a.m_lastRemaining - stop <= r * kNoSeparationRadii;
    const bool separates = steers && !closing;
    p.separationWeight = separates ? 2.f : 0.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (steers) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(quality - 1);
    }
    if (separates) p.updateFlags |= DT_CROWD_SEPARATION;
    p.queryFilterType = 0;
    p.userData = &a;
}

void NavSystem::ApplyParams(NavMeshAgent& agent) {
    if (agent.m_crowdIndex < 0 || !m_crowd) return;
    dtCrowdAgentParams p;
    FillParams(agent, p);
    m_crowd->updateAgentParameters(agent.m_crowdIndex, &p);
}

void NavSystem::Join(NavMeshAgent& agent) {
    agent.m_crowdIndex = -1;
    agent.m_placedKnown = false;
    agent.m_alone = false;
    agent.m_surfaceBehind = false;
    agent.m_wallsChecked = false;
    agent.m_wallsNoted = false;
    Wake();
    if (!m_crowd) return;
    const std::string& name = agent.gameObject().Name();
    const Vec3 at = agent.transform().Position();
    Vec3 start;
    uint32_t ref = 0;
    if (!Snap(at, kSnapDistance, start, ref)) {
        Log::Warning("NavMeshAgent on " + name + " at " + Text(at) + " is farther than " +
                     NavNumber(kSnapDistance) + " m from the navigation mesh; it stays where it is");
        return;
    }
    dtCrowdAgentParams p;
    FillParams(agent, p);
    const int index = m_crowd->addAgent(&start.x, &p);
    if (index < 0) {
        Log::Warning("Navigation: the crowd is full (" + std::to_string(m_settings.maxAgents) +
                     " agents); NavMeshAgent on " + name + " stays where it is");
        return;
    }
    agent.m_crowdIndex = index;
    if (agent.m_hasDestination) {
        Vec3 dest;
        uint32_t destRef = 0;
        if (Snap(agent.m_destination, kSnapDistance, dest, destRef)) {
            agent.m_destination = dest;
        } else {
            Log::Warning("NavMeshAgent on " + name + ": its destination " + Text(agent.m_destination) +
                         " is off the new navigation mesh; it is dropped");
            agent.m_hasDestination = false;
            agent.m_arrived = false;
        }
    }
    ApplyStopped(agent);
}

void NavSystem::Leave(NavMeshAgent& agent) {
    Wake();
    agent.m_wallsNoted = false;
    if (agent.m_crowdIndex >= 0 && m_crowd) m_crowd->removeAgent(agent.m_crowdIndex);
    agent.m_crowdIndex = -1;
}

void NavSystem::Hold(NavMeshAgent& agent) {
    const float still[3] = {0.f, 0.f, 0.f};
    m_crowd->requestMoveVelocity(agent.m_crowdIndex, still);
    if (dtCrowdAgent* ag = m_crowd->getEditableAgent(agent.m_crowdIndex)) {
        for (float* v : {ag->vel, ag->dvel, ag->nvel})
            v[0] = v[1] = v[2] = 0.f;
    }
}

void NavSystem::RequestMove(NavMeshAgent& agent) {
    Vec3 dest;
    uint32_t ref = 0;
    if (!Snap(agent.m_destination, kSnapDistance, dest, ref) ||
        !m_crowd->requestMoveTarget(agent.m_crowdIndex, ref, &dest.x)) {
        Log::Warning("NavMeshAgent on " + agent.gameObject().Name() + ": no way to " +
                     Text(agent.m_destination));
        Hold(agent);
    }
}

void NavSystem::ResetHeadway(NavMeshAgent& agent) {
    // Measured from the first step on its path: the straight distance it starts with can be well short of
    // the walk round the tables.
    agent.m_nearest = std::numeric_limits<float>::max();
    agent.m_heldFor = 0.f;
    agent.m_squeezeLeft = 0.f;
}

void NavSystem::TrackHeadway(NavMeshAgent& agent, float dt) {
    if (agent.m_squeezeLeft > 0.f) {
        agent.m_squeezeLeft -= dt;
        if (agent.m_lastRemaining < agent.m_nearest - kSqueezeHeadway) agent.m_squeezeLeft = 0.f;
        if (agent.m_squeezeLeft > 0.f) return;
        agent.m_nearest = agent.m_lastRemaining;
        agent.m_heldFor = 0.f;
        return;
    }
    const float after = agent.squeezePastAfter;
    if (!(std::isfinite(after) && after > 0.f) || !agent.avoidance) return;
    if (agent.m_lastRemaining < agent.m_nearest - kHeadway) {
        agent.m_nearest = agent.m_lastRemaining;
        agent.m_heldFor = 0.f;
        return;
    }
    agent.m_heldFor += dt;
    // Only a standoff is squeezed through: in a queue the one in front gets on in its own time.
    if (agent.m_heldFor < after || !FacesSomeoneHeldUp(agent)) return;
    Log::Info("NavMeshAgent on " + agent.gameObject().Name() + ": held up " + NavNumber(agent.m_heldFor) +
              " s at " + Text(agent.transform().Position()) + "; it squeezes past the others");
    agent.m_heldFor = 0.f;
    agent.m_nearest = agent.m_lastRemaining;
    agent.m_squeezeLeft = kSqueezeSeconds;
}

Vec3 NavSystem::Heading(const dtCrowdAgent& ag) {
    // Toward the next corner of its path; flat, since the floors are.
    if (ag.ncorners <= 0) return Vec3(0.f);
    Vec3 to(ag.cornerVerts[0] - ag.npos[0], 0.f, ag.cornerVerts[2] - ag.npos[2]);
    const float length = glm::length(to);
    return length > 1e-4f ? to / length : Vec3(0.f);
}

bool NavSystem::FacesSomeoneHeldUp(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = m_crowd->getAgent(agent.m_crowdIndex);
    if (!ag) return false;
    const Vec3 heading = Heading(*ag);
    for (const NavMeshAgent* other : m_agents) {
        // One walking freely gets out of the way by itself; one held up, or standing, does not.
        const bool walkingOn = other->HasPath() && !other->m_stopped && other->m_heldFor <= 0.f;
        if (other == &agent || other->m_crowdIndex < 0 || walkingOn) continue;
        const dtCrowdAgent* og = m_crowd->getAgent(other->m_crowdIndex);
        if (!og || !og->active) continue;
        const Vec3 gap(og->npos[0] - ag->npos[0], 0.f, og->npos[2] - ag->npos[2]);
        const float reach = ag->params.radius + og->params.radius + kStandoffGap;
        // Close by, ahead of it, and not walking on its way (as the one in front in a queue does).
        if (glm::length(gap) <= reach && glm::dot(gap, heading) > 0.f &&
            glm::dot(Heading(*og), heading) < kSameWay)
            return true;
    }
    return false;
}

void NavSystem::ApplyStopped(NavMeshAgent& agent) {
    if (agent.m_crowdIndex < 0 || !m_crowd) return;
    Wake();
    ResetHeadway(agent);
    if (agent.m_stopped || agent.m_arrived)
        Hold(agent);
    else if (agent.m_hasDestination)
        RequestMove(agent);
    else
        m_crowd->resetMoveTarget(agent.m_crowdIndex);
    ApplyParams(agent);
}

bool NavSystem::SetDestination(NavMeshAgent& agent, const Vec3& target) {
    if (!MeshReady()) return false;
    const std::string& name = agent.gameObject().Name();
    Vec3 dest;
    uint32_t ref = 0;
    if (!Snap(target, kSnapDistance, dest, ref)) {
        Log::Warning("NavMeshAgent on " + name + ": no point of the navigation mesh within " +
                     NavNumber(kSnapDistance) + " m of " + Text(target));
        return false;
    }
    if (agent.m_crowdIndex < 0) {
        Log::Warning("NavMeshAgent on " + name + " is not on the navigation mesh; it cannot head for " +
                     Text(target));
        return false;
    }
    agent.m_destination = dest;
    agent.m_hasDestination = true;
    agent.m_arrived = false;
    agent.m_lastRemaining = glm::distance(agent.transform().Position(), dest);
    ApplyStopped(agent);
    return true;
}

void NavSystem::ResetPath(NavMeshAgent& agent) {
    if (agent.m_crowdIndex < 0 || !m_crowd) return;
    Wake();
    if (agent.m_stopped)
        Hold(agent);
    else
        m_crowd->resetMoveTarget(agent.m_crowdIndex);
}

void NavSystem::Warp(NavMeshAgent& agent, const Vec3& position) {
    if (!MeshReady()) return;
    Vec3 to;
    uint32_t ref = 0;
    if (!Snap(position, kSnapDistance, to, ref)) {
        Log::Warning("NavMeshAgent on " + agent.gameObject().Name() +
                     ": no point of the navigation mesh within " + NavNumber(kSnapDistance) + " m of " +
                     Text(position) + "; Warp is ignored");
        return;
    }
    agent.transform().SetPosition(to);
    Leave(agent);
    Join(agent);
}

float NavSystem::PathDistance(const dtCrowdAgent& ag) const {
    const dtPathCorridor& c = ag.corridor;
    // Both ends in the one polygon of the corridor: the walk is the straight line, as the search would find.
    if (c.getPathCount() == 1 && InsidePolygon(c.getFirstPoly(), ag.npos, false) &&
        InsidePolygon(c.getFirstPoly(), c.getTarget(), false))
        return dtVdist(ag.npos, c.getTarget());
    float points[kMaxCorners * 3];
    int n = 0;
    const dtStatus status = m_query->findStraightPath(ag.npos, c.getTarget(), c.getPath(), c.getPathCount(),
                                                      points, nullptr, nullptr, &n, kMaxCorners);
    if (dtStatusFailed(status) || n == 0) return dtVdist(ag.npos, c.getTarget());
    float total = dtVdist(ag.npos, points);
    for (int i = 1; i < n; ++i)
        total += dtVdist(points + (i - 1) * 3, points + i * 3);
    // A path of more corners than the buffer holds: the rest is counted straight.
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) total += dtVdist(points + (n - 1) * 3, c.getTarget());
    return total;
}

float NavSystem::WalkLeft(const NavMeshAgent& agent, const dtCrowdAgent& ag, float stop) const {
    // Braking, the last metres without pushing and arriving all begin within `near` of the stopping
    // distance. Farther out the straight distance, never longer than the walk, decides all three alike and
    // spares a path search per agent and step.
    const float straight = dtVdist(ag.npos, ag.corridor.getTarget());
    const float speed =
        std::isfinite(agent.speed) && agent.speed >= 0.f ? agent.speed : NavMeshAgent::kDefaultSpeed;
    const float brake = speed * speed / (2.f * ag.params.maxAcceleration);
    const float near = stop + std::max(brake, ag.params.radius * kNoSeparationRadii) + kArriveTolerance;
    return straight > near ? straight : PathDistance(ag);
}

float NavSystem::RemainingDistance(const NavMeshAgent& agent) const {
    if (!agent.m_hasDestination) return 0.f;
    if (agent.m_crowdIndex >= 0 && m_crowd && m_query) {
        const dtCrowdAgent* ag = m_crowd->getAgent(agent.m_crowdIndex);
        if (ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID) return PathDistance(*ag);
    }
    return glm::distance(agent.transform().Position(), agent.m_destination);
}

Vec3 NavSystem::Velocity(const NavMeshAgent& agent) const {
    if (agent.m_crowdIndex < 0 || !m_crowd) return Vec3(0.f);
    const dtCrowdAgent* ag = m_crowd->getAgent(agent.m_crowdIndex);
    return ag ? ToVec(ag->vel) : Vec3(0.f);
}

bool NavSystem::IsOnMesh(const NavMeshAgent& agent) const {
    if (agent.m_crowdIndex < 0 || !m_crowd) return false;
    const dtCrowdAgent* ag = m_crowd->getAgent(agent.m_crowdIndex);
    return ag && ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

// ---- The step ----

void NavSystem::Step(float dt) {
    EnsureBuilt();
    if (!m_crowd || !std::isfinite(dt) || dt <= 0.f) return;
    if (m_atRest && StaysAtRest()) return;
    m_atRest = false;
    FindLoneAgents();
    for (NavMeshAgent* a : m_agents)
        ApplyParams(*a);
    // Walkers with nobody to steer round are taken out of the crowd's own walk for this step (the crowd walks
    // only those in the walking state); they stay in its grid, so those that avoid still see them. So are
    // those standing still whom nobody can reach this step: the crowd's step would leave them as they are.
    if (m_spareStanding) FindSpared(dt);
    m_followed.clear();
    // The crowd looks for a shorter corridor for one walker a step, the one that has waited longest. A lone
    // walker due alone takes its look itself; with others due the crowd chooses among them all.
    int due = 0;
    for (NavMeshAgent* a : m_agents) {
        if (a->m_crowdIndex < 0 || a->m_spared) continue;
        const dtCrowdAgent* ag = m_crowd->getAgent(a->m_crowdIndex);
        if (ag && ag->active && TopologyDue(*ag, dt)) ++due;
    }
    // Whether anyone is left for the crowd's own step: one walking in it, held in it or waiting for a path.
    bool crowdWalks = false;
    for (NavMeshAgent* a : m_agents) {
        if (a->m_crowdIndex < 0) continue;
        dtCrowdAgent* ag = m_crowd->getEditableAgent(a->m_crowdIndex);
        if (!ag || !ag->active) continue;
        if (a->m_spared) {
            CatchUpSurface(*a, *ag);
            ag->state = DT_CROWDAGENT_STATE_OFFMESH;
            // The crowd's clock for new paths runs on for everyone it walks, as it would for this one.
            ag->targetReplanTime += dt;
            continue;
        }
        // The crowd's step (or Follow's) may renew its walls.
        a->m_wallsChecked = false;
        // A look others are due for too, or one taken where someone else's step reads the walker, is the
        // crowd's, with the whole of that walker's step.
        const bool crowdsLook = TopologyDue(*ag, dt) && (due > 1 || !OutOfEveryonesReach(*a, *ag, dt));
        if (!FollowsAlone(*a, *ag) || crowdsLook) {
            CatchUpSurface(*a, *ag);
            GatherNotedWalls(*a, *ag);
            // The crowd works its corners out afresh: those kept are stale.
            a->m_cornersPath = -1;
            crowdWalks = crowdWalks || ag->state != DT_CROWDAGENT_STATE_INVALID;
            continue;
        }
        ag->state = DT_CROWDAGENT_STATE_OFFMESH;
        m_followed.push_back(a);
    }
    if (crowdWalks) m_crowd->update(dt, nullptr);
    m_sparedLastStep = 0;
    for (NavMeshAgent* a : m_agents) {
        if (!a->m_spared) continue;
        a->m_spared = false;
        ++m_sparedLastStep;
        m_crowd->getEditableAgent(a->m_crowdIndex)->state = DT_CROWDAGENT_STATE_WALKING;
    }
    // After the crowd, as the crowd moves everyone only after it has seen where all stood.
    for (NavMeshAgent* a : m_followed) {
        dtCrowdAgent* ag = m_crowd->getEditableAgent(a->m_crowdIndex);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        Follow(*a, *ag, dt);
    }
    bool still = true;
    for (NavMeshAgent* a : m_agents)
        if (a->m_crowdIndex >= 0 && !WriteBack(*a, dt)) still = false;
    // Nobody moved, nobody has any speed left and nobody is heading anywhere: the next step would give the
    // same again, so none is taken until an agent is sent, stopped, joins or leaves.
    m_atRest = still;
}

bool NavSystem::FollowsAlone(const NavMeshAgent& agent, const dtCrowdAgent& ag) const {
    if (!m_followLone || !ag.active || ag.state != DT_CROWDAGENT_STATE_WALKING ||
        ag.targetState != DT_CROWDAGENT_TARGET_VALID)
        return false;
    const dtCrowdAgentParams& p = ag.params;
    if (p.updateFlags & (DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION)) return false;
    // Nobody within its reach, or a reach as good as none: no neighbour to collide with.
    if (!agent.m_alone && p.collisionQueryRange > kNoReach) return false;
    // A path that ends short of the target is searched again by the crowd now and then: the crowd walks it.
    return ag.corridor.getPathCount() > 0 && ag.corridor.getLastPoly() == ag.targetRef;
}

bool NavSystem::OutOfEveryonesReach(const NavMeshAgent& agent, const dtCrowdAgent& ag, float dt) const {
    if (!m_takeLoneLooks || !agent.m_alone) return false;
    // How far its step may take it: its speed, and what its acceleration may add to it.
    const float move = (dtVlen(ag.vel) + ag.params.maxAcceleration * dt) * dt + 0.01f;
    for (const Spot& o : m_spots) {
        if (o.agent == &agent) continue;
        const float r = std::isfinite(o.agent->radius) && o.agent->radius > 0.f
                            ? o.agent->radius
                            : NavMeshAgent::kDefaultRadius;
        const float d = std::hypot(o.x - ag.npos[0], o.z - ag.npos[2]);
        // Nobody sees it as a neighbour this step (whose steering would read its velocities), and nobody
        // can touch it where it ends (whose push would read its new position).
        if (d <= o.reach * 1.01f + 0.01f || d - move <= r + ag.params.radius + 0.01f) return false;
    }
    return true;
}

bool NavSystem::TopologyDue(const dtCrowdAgent& ag, float dt) {
    // Those the crowd walks toward a target, with the check asked for, half a second after their last one
    // (the sum made in single precision, as the crowd makes it).
    return ag.state == DT_CROWDAGENT_STATE_WALKING && ag.targetState != DT_CROWDAGENT_TARGET_NONE &&
           ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY &&
           (ag.params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) &&
           ag.topologyOptTime + dt >= kTopologyCheckSeconds;
}

void NavSystem::Follow(NavMeshAgent& agent, dtCrowdAgent& ag, float dt) {
    const dtCrowdAgentParams& p = ag.params;
    const dtQueryFilter* filter = m_crowd->getFilter(p.queryFilterType);
    dtPathCorridor& corridor = ag.corridor;
    // Its look for a shorter corridor, as the crowd takes it before anyone moves: from where the corridor
    // stands, with the walls as the crowd would gather them then.
    const bool lookShorter = TopologyDue(ag, dt);
    if (lookShorter) {
        ++m_loneLooks;
        CatchUpSurface(agent, ag);
        corridor.optimizePathTopology(m_query.get(), filter);
        NoteWalls(agent, ag);
        // A new corridor may keep its first polygon and length: its corners are worked out again.
        agent.m_cornersPath = -1;
    }
    // The corners only change as the corridor does (it enters a polygon, or is shortened) or as the agent
    // comes to the first of them; between, the same corners come out of every search.
    const bool nearCorner = ag.ncorners > 0 && dtVdist2DSqr(ag.npos, ag.cornerVerts) <= p.radius * p.radius;
    if (agent.m_cornersPath != corridor.getPathCount() || agent.m_cornersPoly != corridor.getFirstPoly() ||
        ag.ncorners == 0 || nearCorner) {
        CatchUpSurface(agent, ag);
        agent.m_cornersPoly = corridor.getFirstPoly();
        agent.m_cornersPath = corridor.getPathCount();
        ag.ncorners = corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys,
                                           DT_CROWDAGENT_MAX_CORNERS, m_query.get(), filter);
        // A shortcut to the corner after next changes the corridor, and the next step finds its corners.
        if ((p.updateFlags & DT_CROWD_OPTIMIZE_VIS) && ag.ncorners > 0)
            corridor.optimizePathVisibility(ag.cornerVerts + std::min(1, ag.ncorners - 1) * 3,
                                            p.pathOptimizationRange, m_query.get(), filter);
        // After a look, as after a step of the crowd's, the next step works them out again too.
        if (lookShorter) agent.m_cornersPath = -1;
    }

    // Toward the first corner; anticipating the turn, bent away from the second by half the first's distance.
    float dvel[3] = {0.f, 0.f, 0.f};
    if (ag.ncorners > 0) {
        const float* c0 = ag.cornerVerts;
        const float* c1 =
            ag.cornerVerts +
            ((p.updateFlags & DT_CROWD_ANTICIPATE_TURNS) ? std::min(1, ag.ncorners - 1) * 3 : 0);
        float dir0[3] = {c0[0] - ag.npos[0], 0.f, c0[2] - ag.npos[2]};
        if (p.updateFlags & DT_CROWD_ANTICIPATE_TURNS) {
            float dir1[3] = {c1[0] - ag.npos[0], 0.f, c1[2] - ag.npos[2]};
            const float len0 = dtVlen(dir0);
            const float len1 = dtVlen(dir1);
            if (len1 > 0.001f) dtVscale(dir1, dir1, 1.f / len1);
            dvel[0] = dir0[0] - dir1[0] * len0 * 0.5f;
            dvel[2] = dir0[2] - dir1[2] * len0 * 0.5f;
        } else {
            dtVcopy(dvel, dir0);
        }
        dtVnormalize(dvel);
        // Slowing within two radii of the end of the path.
        const float slowDown = p.radius * 2.f;
        float toGoal = slowDown;
        if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)
            toGoal = std::min(dtVdist2D(ag.npos, ag.cornerVerts + (ag.ncorners - 1) * 3), slowDown);
        ag.desiredSpeed = p.maxSpeed;
        // In the step that takes the look, the one the crowd would have taken, rounded as the crowd rounds.
        const float scale =
            lookShorter ? ag.desiredSpeed * (toGoal / slowDown) : ag.desiredSpeed * toGoal / slowDown;
        dtVscale(dvel, dvel, scale);
    }
    dtVcopy(ag.dvel, dvel);
    dtVcopy(ag.nvel, dvel);

    // Its velocity changes by its acceleration at most.
    float dv[3];
    dtVsub(dv, ag.nvel, ag.vel);
    const float change = dtVlen(dv);
    const float most = p.maxAcceleration * dt;
    if (change > most) dtVscale(dv, dv, most / change);
    dtVadd(ag.vel, ag.vel, dv);
    if (dtVlen(ag.vel) > 0.0001f)
        dtVmad(ag.npos, ag.npos, ag.vel, dt);
    else
        dtVset(ag.vel, 0.f, 0.f, 0.f);
    dtVset(ag.disp, 0.f, 0.f, 0.f);

    // Along the surface of the mesh, the corridor following it. Within one flat polygon the surface move
    // gives back the point it was given, so it is made only when the walker leaves the polygon, or before
    // anything reads the corridor's position.
    if (InsidePolygon(corridor.getFirstPoly(), ag.npos, true)) {
        agent.m_surfaceBehind = true;
    } else {
        corridor.movePosition(ag.npos, m_query.get(), filter);
        dtVcopy(ag.npos, corridor.getPos());
        agent.m_surfaceBehind = false;
    }
    // The crowd's clocks for its path checks run on as they would in its own step.
    ag.topologyOptTime = lookShorter ? 0.f : ag.topologyOptTime + dt;
    ag.targetReplanTime += dt;
}

bool NavSystem::InsidePolygon(uint32_t ref, const float* pos, bool level) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!ref || dtStatusFailed(m_mesh->getTileAndPolyByRef(ref, &tile, &poly)) ||
        poly->getType() != DT_POLYTYPE_GROUND)
        return false;
    // The same test the surface move makes first: a point inside its start polygon is where it ends.
    float verts[DT_VERTS_PER_POLYGON * 3];
    const int count = poly->vertCount;
    for (int i = 0; i < count; ++i) {
        dtVcopy(verts + i * 3, tile->verts + poly->verts[i] * 3);
        if (level && verts[i * 3 + 1] != pos[1]) return false;
    }
    if (!dtPointInPolygon(pos, verts, count)) return false;
    if (!level) return true;
    // Flat through its detail too: the height the move would give is the one the point has.
    const dtPolyDetail& detail = tile->detailMeshes[poly - tile->polys];
    for (unsigned i = 0; i < detail.vertCount; ++i)
        if (tile->detailVerts[(detail.vertBase + i) * 3 + 1] != pos[1]) return false;
    return true;
}

void NavSystem::CatchUpSurface(NavMeshAgent& agent, dtCrowdAgent& ag) {
    if (!agent.m_surfaceBehind) return;
    agent.m_surfaceBehind = false;
    ag.corridor.movePosition(ag.npos, m_query.get(), m_crowd->getFilter(ag.params.queryFilterType));
    dtVcopy(ag.npos, ag.corridor.getPos());
}

void NavSystem::NoteWalls(NavMeshAgent& agent, dtCrowdAgent& ag) const {
    // The crowd's rule: gathered again once it is a quarter of its reach from where they were gathered, or
    // when one of their polygons is gone. Noted walls were gathered from a polygon it walked on, which stays.
    const float renew = ag.params.collisionQueryRange * 0.25f;
    const float* center = agent.m_wallsNoted ? &agent.m_wallsAt.x : ag.boundary.getCenter();
    const bool valid = agent.m_wallsNoted ||
                       ag.boundary.isValid(m_query.get(), m_crowd->getFilter(ag.params.queryFilterType));
    if (valid && dtVdist2DSqr(ag.npos, center) <= renew * renew) return;
    agent.m_wallsNoted = true;
    agent.m_wallsPoly = ag.corridor.getFirstPoly();
    agent.m_wallsAt = ToVec(ag.npos);
    agent.m_wallsRange = ag.params.collisionQueryRange;
}

void NavSystem::GatherNotedWalls(NavMeshAgent& agent, dtCrowdAgent& ag) const {
    if (!agent.m_wallsNoted) return;
    agent.m_wallsNoted = false;
    // Walked a quarter of its reach on since, it has its walls gathered afresh by whoever reads them first,
    // which leaves nothing of the noted ones: they are not gathered, only marked as far behind.
    const float renew = ag.params.collisionQueryRange * 0.25f;
    if (dtVdist2DSqr(ag.npos, &agent.m_wallsAt.x) > renew * renew) {
        ag.boundary.reset();
        return;
    }
    ag.boundary.update(agent.m_wallsPoly, &agent.m_wallsAt.x, agent.m_wallsRange, m_query.get(),
                       m_crowd->getFilter(ag.params.queryFilterType));
}

bool NavSystem::StandsUntouched(NavMeshAgent& agent, dtCrowdAgent& ag) const {
    const auto zero = [](const float* v) { return v[0] == 0.f && v[1] == 0.f && v[2] == 0.f; };
    if (ag.state != DT_CROWDAGENT_STATE_WALKING || ag.partial || !zero(ag.vel) || !zero(ag.dvel) ||
        !zero(ag.nvel) || (ag.params.updateFlags & (DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION)))
        return false;
    // Held still, or with no target and no speed left: the crowd steers it nowhere and moves it by nothing.
    if (ag.targetState != DT_CROWDAGENT_TARGET_NONE &&
        !(ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY && zero(ag.targetPos)))
        return false;
    // Its corridor already cut down to where it stands, as the crowd leaves a standing agent's.
    const dtPathCorridor& c = ag.corridor;
    const auto same = [](const float* a, const float* b) {
        return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
    };
    if (c.getPathCount() != 1 || !same(c.getPos(), ag.npos) || !same(c.getTarget(), ag.npos)) return false;
    // And the walls round it are the ones the crowd would keep. Their polygons stay valid while it is left
    // out (nothing but the crowd's own step changes them, and a new mesh comes with a new crowd), so they are
    // checked once as it begins to be left out.
    GatherNotedWalls(agent, ag);
    const float renew = ag.params.collisionQueryRange * 0.25f;
    if (dtVdist2DSqr(ag.npos, ag.boundary.getCenter()) > renew * renew) return false;
    if (!agent.m_wallsChecked)
        agent.m_wallsChecked =
            ag.boundary.isValid(m_query.get(), m_crowd->getFilter(ag.params.queryFilterType));
    return agent.m_wallsChecked;
}

void NavSystem::FindSpared(float dt) {
    // Who may move this step, and by how much at most: its speed for the frame, and the crowd's four rounds
    // of pushing apart, each by at most 0.35 of an overlap (or a hundredth of its speed, for two on one
    // spot).
    float widest = 0.f;
    bool standing = false;
    for (Spot& s : m_spots) {
        dtCrowdAgent* ag = m_crowd->getEditableAgent(s.agent->m_crowdIndex);
        s.radius = ag->params.radius;
        widest = std::max(widest, s.radius);
        s.agent->m_spared = StandsUntouched(*s.agent, *ag);
        standing = standing || s.agent->m_spared;
    }
    if (!standing) return;
    float farthest = 0.f;
    for (Spot& s : m_spots) {
        const dtCrowdAgent* ag = m_crowd->getAgent(s.agent->m_crowdIndex);
        const float speed =
            std::max({dtVlen(ag->vel), dtVlen(ag->dvel), dtVlen(ag->nvel), ag->params.maxSpeed}) + 0.01f;
        s.travel = speed * dt + 4.f * std::max(0.35f * (s.radius + widest), 0.01f * speed) + 0.01f;
        farthest = std::max(farthest, s.travel);
    }
    // One standing is spared while nobody who may move can come within touching distance, and no other
    // standing one touches it now. One that is not spared may be pushed: those near it are looked at again.
    const size_t n = m_spots.size();
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < n; ++i) {
            const Spot& me = m_spots[i];
            if (!me.agent->m_spared) continue;
            const float window = me.radius + widest + farthest;
            const auto reaches = [&](const Spot& o) {
                const float touch = me.radius + o.radius + (o.agent->m_spared ? 0.001f : o.travel);
                return std::hypot(o.x - me.x, o.z - me.z) <= touch;
            };
            bool reached = false;
            for (size_t j = i + 1; !reached && j < n && m_spots[j].x - me.x <= window; ++j)
                reached = reaches(m_spots[j]);
            for (size_t j = i; !reached && j-- > 0 && me.x - m_spots[j].x <= window;)
                reached = reaches(m_spots[j]);
            if (reached) {
                me.agent->m_spared = false;
                changed = true;
            }
        }
    }
}

bool NavSystem::StaysAtRest() {
    for (NavMeshAgent* a : m_agents) {
        if (a->m_crowdIndex < 0) continue;
        const dtCrowdAgent* ag = m_crowd->getAgent(a->m_crowdIndex);
        if (!ag || !ag->active) continue;
        // A bigger agent may now overlap another, which the crowd pushes apart.
        if (a->radius != ag->params.radius || a->height != ag->params.height) return false;
        // The crowd places its agents' objects every step: one moved by someone else goes back.
        Transform& t = a->transform();
        if (t.Position() != a->m_placed) t.SetPosition(a->m_placed);
    }
    return true;
}

void NavSystem::FindLoneAgents() {
    m_spots.clear();
    for (NavMeshAgent* a : m_agents) {
        a->m_alone = false;
        if (a->m_crowdIndex < 0) continue;
        const dtCrowdAgent* ag = m_crowd->getAgent(a->m_crowdIndex);
        if (!ag || !ag->active) continue;
        // The radius as the crowd is given it this step.
        const float r =
            std::isfinite(a->radius) && a->radius > 0.f ? a->radius : NavMeshAgent::kDefaultRadius;
        m_spots.push_back({ag->npos[0], ag->npos[2], r * kReachRadii, 0.f, 0.f, a});
    }
    std::sort(m_spots.begin(), m_spots.end(), [](const Spot& l, const Spot& r) { return l.x < r.x; });
    const size_t n = m_spots.size();
    for (size_t i = 0; i < n; ++i) {
        const Spot& me = m_spots[i];
        // A little over the reach, so that rounding never hides a neighbour the crowd would find.
        const float reach = me.reach * 1.01f + 0.01f;
        bool alone = true;
        for (size_t j = i + 1; alone && j < n && m_spots[j].x - me.x <= reach; ++j)
            alone = std::hypot(m_spots[j].x - me.x, m_spots[j].z - me.z) > reach;
        for (size_t j = i; alone && j-- > 0 && me.x - m_spots[j].x <= reach;)
            alone = std::hypot(m_spots[j].x - me.x, m_spots[j].z - me.z) > reach;
        me.agent->m_alone = alone;
    }
}

bool NavSystem::WriteBack(NavMeshAgent& agent, float dt) {
    const dtCrowdAgent* ag = m_crowd->getAgent(agent.m_crowdIndex);
    if (!ag || !ag->active) return true;
    Transform& t = agent.transform();
    // Its heading is read before it is moved: moving it would make the transform work its world placement
    // out again just to tell the rotation it already had.
    const Vec3 flat(ag->vel[0], 0.f, ag->vel[2]);
    const Vec3 forward = agent.updateRotation && glm::length(flat) > kTurnSpeed ? t.Forward() : Vec3(0.f);
    const Vec3 at = ToVec(ag->npos);
    const bool moved = !agent.m_placedKnown || at != agent.m_placed;
    if (moved || t.Position() != at) t.SetPosition(at);
    agent.m_placed = at;
    agent.m_placedKnown = true;

    if (forward != Vec3(0.f) && !FacesAlong(forward, flat)) {
        const float yaw = std::atan2(forward.x, forward.z) * math::kRad2Deg;
        float turn = std::atan2(flat.x, flat.z) * math::kRad2Deg - yaw;
        turn = std::remainder(turn, 360.f);
        const float most = std::max(0.f, std::isfinite(agent.angularSpeed) ? agent.angularSpeed : 0.f) * dt;
        turn = std::clamp(turn, -most, most);
        // Walking straight on, it already faces its way but for rounding: the turn is not worth making.
        if (std::abs(turn) > kNoTurn)
            t.SetRotation(glm::angleAxis((yaw + turn) * math::kDeg2Rad, Vec3(0, 1, 0)));
    }

    // Only a path that is found all the way counts: a partial one still being searched ends short.
    const bool walking = agent.HasPath() && !agent.m_stopped;
    if (walking && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        const float stop =
            std::isfinite(agent.stoppingDistance) ? std::max(0.f, agent.stoppingDistance) : 0.f;
        agent.m_lastRemaining = WalkLeft(agent, *ag, stop);
        if (agent.m_lastRemaining <= stop + kArriveTolerance) {
            agent.m_arrived = true;
            Hold(agent);
            ResetHeadway(agent);
        } else {
            TrackHeadway(agent, dt);
        }
    }
    const auto zero = [](const float* v) { return v[0] == 0.f && v[1] == 0.f && v[2] == 0.f; };
    const bool idle = ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
                      (ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY && zero(ag->targetPos));
    return !moved && !walking && idle && zero(ag->vel) && zero(ag->dvel) && zero(ag->nvel);
}

}  // namespace fry
