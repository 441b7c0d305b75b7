// The engine's navigation: the mesh built from the scene's floors and obstacles, its queries and the crowd.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshStore.h"

class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace fry {

class NavArea;
class NavObstacle;
class NavMeshAgent;

// One per engine. Floors, obstacles and agents join it while they are enabled. Any floor or obstacle that
// comes or goes marks the mesh dirty; the next step (or query) rebuilds it once, and a rebuild puts every
// enabled agent back into a fresh crowd where its object stands, heading for its destination.
class NavSystem {
public:
    // Queries and agents look this far (metres) for the mesh around a point.
    static constexpr float kSnapDistance = 4.f;

    NavSystem();
    ~NavSystem();
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    const NavBuildSettings& Settings() const { return m_settings; }
    // Unusable values are logged and replaced by the defaults; the mesh is rebuilt at the next step.
    void SetSettings(const NavBuildSettings& settings);
    // Where built meshes are kept for later runs with the same floors (empty: nowhere, always built).
    void SetMeshStore(NavMeshStore store) { m_store = std::move(store); }
    const NavMeshStore& MeshStore() const { return m_store; }

    // Once a frame after the late updates: rebuilds if dirty, moves the crowd by dt, writes the agents'
    // positions (and headings) to their objects.
    void Step(float dt);
    // Forgets the mesh and the crowd (a scene unload); the next step builds from what is left.
    void Clear();
    // For floors or obstacles that moved: the mesh is built again at the next step.
    void MarkDirty() { m_dirty = true; }
    bool IsDirty() const { return m_dirty; }
    // As of the last build.
    bool HasMesh() const { return m_mesh != nullptr; }
    // Builds that found floors to build from (successful or not), since the system was made.
    int BuildCount() const { return m_buildCount; }
    int CrowdAgentCount() const;

    // The nearest point of the mesh within maxDistance of `position`; false when there is none. These build
    // a dirty mesh first.
    bool SamplePosition(const Vec3& position, float maxDistance, Vec3& out);
    // The corners of the shortest walk from `from` to `to` (both snapped to the mesh), start and end
    // included; when `to` cannot be reached, the walk ends at the nearest reachable point. False without a
    // mesh or when either end is off it.
    bool FindPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners);
    // Whether walkers who have nobody to steer round or bump into are stepped along their paths by the
    // system itself rather than by the crowd (on by default; off, the crowd steps everyone, for comparing).
    void SetLoneWalkersFollowed(bool followed) { m_followLone = followed; }
    // Whether agents standing still whom nobody can reach are left out of the crowd's step, which would leave
    // them as they are (on by default; off, the crowd steps them, for comparing).
    void SetStandingAgentsSpared(bool spared) { m_spareStanding = spared; }
    // How many agents the last step that ran the crowd left out so.
    int SparedLastStep() const { return m_sparedLastStep; }
    // Whether a walker stepped by the system takes its own look for a shorter corridor when it is the only
    // one due and nobody else's step reads it, rather than being handed to the crowd for that step (on by
    // default; off, the crowd takes every look, for comparing).
    void SetLoneLooksTaken(bool taken) { m_takeLoneLooks = taken; }
    // Looks taken so since the system was made.
    int LoneLooksTaken() const { return m_loneLooks; }

private:
    friend class NavArea;
    friend class NavObstacle;
    friend class NavMeshAgent;

    void AddArea(NavArea* area);
    void RemoveArea(NavArea* area);
    void AddObstacle(NavObstacle* obstacle);
    void RemoveObstacle(NavObstacle* obstacle);
    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);

    void EnsureBuilt();
    // Builds a dirty mesh; without a mesh it says so once (until the next build) and answers false.
    bool MeshReady();
    void WarnNoMesh(const std::string& why);
    void Rebuild();
    void DropMesh();
    // The crowd's velocity-sampling settings, one per AvoidanceQuality above None.
    void SetAvoidanceSettings();
    // Slots for that many agents: a power of two from a small start, at most the settings' maxAgents.
    int CrowdSlotsFor(size_t agents) const;
    // A fresh, empty crowd on the current mesh; false (and no crowd) when it cannot be made.
    bool MakeCrowd(int slots);
    // A crowd with room for one more agent, every agent moved over with its destination and speed.
    void GrowCrowd();
    NavGeometry CollectGeometry() const;
    // Snaps to the mesh with the query's filter; `ref` is the polygon (0: none within reach).
    bool Snap(const Vec3& p, float maxDistance, Vec3& out, uint32_t& ref) const;

    // The agent's side of the crowd.
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const Vec3& target);
    void ResetPath(NavMeshAgent& agent);
    void ApplyStopped(NavMeshAgent& agent);
    // Whether a walking agent is getting nearer its destination; held up too long, it squeezes past.
    void ResetHeadway(NavMeshAgent& agent);
    void TrackHeadway(NavMeshAgent& agent, float dt);
    // Whether someone held up too, or standing, is close ahead of it and not walking its way.
    bool FacesSomeoneHeldUp(const NavMeshAgent& agent) const;
    static Vec3 Heading(const dtCrowdAgent& agent);
    void ApplyParams(NavMeshAgent& agent);
    void FillParams(NavMeshAgent& agent, dtCrowdAgentParams& params);
    float PathDistance(const dtCrowdAgent& agent) const;
    // The walk left as a step needs it: exact near the end, the straight distance farther out.
    float WalkLeft(const NavMeshAgent& agent, const dtCrowdAgent& ag, float stop) const;
    void RequestMove(NavMeshAgent& agent);
    void Warp(NavMeshAgent& agent, const Vec3& position);
    float RemainingDistance(const NavMeshAgent& agent) const;
    Vec3 Velocity(const NavMeshAgent& agent) const;
    bool IsOnMesh(const NavMeshAgent& agent) const;
    void Hold(NavMeshAgent& agent);
    // Puts the crowd's position (and heading) on the object; true when the agent stands still and stays so.
    bool WriteBack(NavMeshAgent& agent, float dt);
    // An agent that walks a found path, steers round nobody and has nobody to bump into: the crowd's step for
    // it is the path follow alone, which Follow takes cheaper.
    bool FollowsAlone(const NavMeshAgent& agent, const dtCrowdAgent& ag) const;
    // Whether the crowd would look for a shorter corridor for this agent in this step, were it the one of
    // all those due that has waited longest.
    static bool TopologyDue(const dtCrowdAgent& ag, float dt);
    // Whether nobody else's step this frame reads anything of this agent (after FindLoneAgents): then its
    // look may be taken by Follow rather than in the crowd's step.
    bool OutOfEveryonesReach(const NavMeshAgent& agent, const dtCrowdAgent& ag, float dt) const;
    // One step of such an agent along its corridor, as the crowd moves one without avoidance, but with the
    // path's corners worked out again only when its corridor changed or it nears the first corner. When its
    // look for a shorter corridor is due (and nobody else's is), it takes that look too.
    void Follow(NavMeshAgent& agent, dtCrowdAgent& ag, float dt);
    // Whether `pos` lies inside polygon `ref` seen from above; with `level`, also that the polygon is level
    // at pos's height, so that a surface move to it from inside the polygon changes nothing.
    bool InsidePolygon(uint32_t ref, const float* pos, bool level) const;
    // Where the crowd would gather an agent's walls afresh in a look Follow takes: noted, and gathered only
    // when the crowd's step or FindSpared reads them (a walker alone never needs them).
    void NoteWalls(NavMeshAgent& agent, dtCrowdAgent& ag) const;
    void GatherNotedWalls(NavMeshAgent& agent, dtCrowdAgent& ag) const;
    // Makes the corridor's position the agent's again after Follow has left it behind.
    void CatchUpSurface(NavMeshAgent& agent, dtCrowdAgent& ag);
    // Whether the crowd's step would leave this agent exactly as it is, if nobody came near it: standing
    // without speed or target, its corridor and walls as the crowd keeps them for one standing.
    bool StandsUntouched(NavMeshAgent& agent, dtCrowdAgent& ag) const;
    // Marks as spared each agent that stands so and that nobody can reach this step (after FindLoneAgents).
    void FindSpared(float dt);
    // Marks each agent that has nobody else within its reach (its collision range) as alone.
    void FindLoneAgents();
    // While the crowd rests: keeps each object where its agent stands; false when a change needs a step.
    bool StaysAtRest();
    // Something changed that may set the crowd moving: the next step runs it.
    void Wake() { m_atRest = false; }

    NavBuildSettings m_settings;
    NavMeshStore m_store{std::string()};
    NavMeshPtr m_mesh;
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const;
    };
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> m_query;
    std::unique_ptr<dtCrowd, CrowdDeleter> m_crowd;
    std::unique_ptr<dtQueryFilter> m_filter;
    // In the order they joined: rebuilds and steps walk them so, which keeps runs repeatable.
    std::vector<NavArea*> m_areas;
    std::vector<NavObstacle*> m_obstacles;
    std::vector<NavMeshAgent*> m_agents;
    int m_crowdSlots = 0;  // agents the current crowd holds at most
    // The last step moved nobody and nobody means to move: steps cost nothing until something changes.
    bool m_atRest = false;
    // The crowd's agents by x as a step begins, for finding those alone (kept to spare an allocation a step).
    struct Spot {
        float x, z, reach;
        float radius, travel;  // for FindSpared: as the crowd is given it, and the most it may move this step
        NavMeshAgent* agent;
    };
    std::vector<Spot> m_spots;
    // The agents Follow steps this step (kept to spare an allocation a step).
    std::vector<NavMeshAgent*> m_followed;
    bool m_followLone = true;
    bool m_spareStanding = true;
    int m_sparedLastStep = 0;
    bool m_takeLoneLooks = true;
    int m_loneLooks = 0;
    bool m_dirty = true;
    bool m_warnedNoMesh = false;
    int m_buildCount = 0;
};

}  // namespace fry
