// The restaurant's customers, waiters, arrivals and door as dump fields.
#include "app/automation/RestaurantDump.h"

#include <cmath>

#include "framework/core/EnumName.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "simulation/customers/CustomerMgr.h"
#include "simulation/customers/CustomerProxy.h"
#include "simulation/customers/DoorProxy.h"
#include "simulation/waiters/WaiterProxy.h"

namespace fry {

namespace {
// Where an agent stands on the ground, to the centimetre.
RestaurantDump::Json GroundAt(const Transform& t) {
    // Height (y) is left out. An x of 1.237 becomes 123.7, rounds to 124 and is written as 1.24.
    const Vec3 p = t.Position();
    return {std::round(p.x * 100.f) / 100.f, std::round(p.z * 100.f) / 100.f};
}
}  // namespace

void RestaurantDump::AddPeople(Engine& engine, Json& restaurant) {
    Scene& scene = engine.GetScene();
    // Starting from an array makes an empty restaurant dump as [] instead of null.
    Json customers = Json::array();
    for (const CustomerProxy* c : scene.FindObjectsOfType<CustomerProxy>()) {
        // Braced pairs that each begin with a string become a JSON object, and ordered_json keeps
        // the keys in the order written here.
        customers.push_back({{"state", EnumName(c->state())},
                             {"seat", c->seatIndex},
                             {"place", c->useIndex},
                             {"reviewer", c->isReviewer()},
                             {"served", c->isServicing()},
                             {"eaten", c->eatTimer},
                             {"at", GroundAt(c->transform())}});
    }
    Json waiters = Json::array();
    for (const WaiterProxy* w : scene.FindObjectsOfType<WaiterProxy>()) {
        waiters.push_back({{"state", EnumName(w->state)},
                           {"load", w->curCapacity},
                           {"capacity", w->maxCapacity},
                           {"speed", w->Speed()},
                           {"at", GroundAt(w->transform())}});
    }
    // The arrivals come from the manager's own counters, while the two lists above come from a
    // scene search, so "inside" and the length of "customers" are separate measurements.
    const CustomerMgr& mgr = CustomerMgr::Instance();
    restaurant["customers"] = customers;
    restaurant["waiters"] = waiters;
    restaurant["arrivals"] = {{"inside", mgr.customerList.size()},  {"max", mgr.maxCount},
                              {"every", mgr.createDuration},        {"timer", mgr.createTimer},
                              {"sinceReviewer", mgr.createCount()}, {"haveReviewer", mgr.haveReviewer()}};
    // The reviewer while one is about: what it does and whether its diamond button and circle show.
    const CustomerProxy* reviewer = mgr.haveReviewer() ? mgr.reviewer : nullptr;
    // Each pointer is tested before use, so a reviewer without a button or circle reports false
    // for it. With no reviewer the key is still present, as null, so a script can compare it.
    restaurant["reviewer"] =
        reviewer ? Json{{"state", EnumName(reviewer->state())},
                        {"button", reviewer->btnDiamond() && reviewer->btnDiamond()->ActiveSelf()},
                        {"circle", reviewer->reviewerFX() && reviewer->reviewerFX()->IsEmitting()}}
                 : Json(nullptr);
    // Just the first door found is reported; a scene without one gives null.
    const auto doors = scene.FindObjectsOfType<DoorProxy>();
    restaurant["door"] =
        doors.empty() ? Json(nullptr)
                      : Json{{"open", doors.front()->isOpen}, {"inRange", doors.front()->inRangeList.size()}};
}

// Uses the same search as AddPeople, so the count matches the length of "customers" when nothing
// changes in between.
int RestaurantDump::CustomerCount(Engine& engine) {
    return static_cast<int>(engine.GetScene().FindObjectsOfType<CustomerProxy>().size());
}

// Counts by the same search that fills "waiters" in AddPeople.
int RestaurantDump::WaiterCount(Engine& engine) {
    return static_cast<int>(engine.GetScene().FindObjectsOfType<WaiterProxy>().size());
}

}  // namespace fry
