// The economy model tests' fixture over the test worlds and floors, and a fake carrier.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../../support/MsgRecorder.h"
#include "../EconomyTestBase.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/ICarrier.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/ISingleton.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefWorld.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {

using test::MsgRecorder;

// A porter or waiter as the belt and the trucks see it: a component with the carrier side.
class FakeCarrier : public Component, public ICarrier {
public:
    explicit FakeCarrier(WorkerState start = WorkerState::Wait) : state(start) {}
    WorkerState GetState() const override { return state; }
    void SwitchState(WorkerState next) override {
        state = next;
        switches.push_back(next);
    }

    WorkerState state;
    std::vector<WorkerState> switches;
};

// The test data's worlds and floors loaded; the managers are started by each test (StartEconomy).
class EconomyTest : public test::EconomyTestBase {
protected:
    void SetUp() override { LoadRefTables<RefWorld, RefFloor>(); }

    // The economy's part of the start-up order: worlds, then currencies.
    static void StartEconomy() {
        WorldMgr::Instance().Init();
        CurrencyMgr::Instance().Init();
    }

    // A new process over the same save: every manager and the bus are made afresh.
    void Restart() {
        ISingleton::DestroyAllForTests();
        StartEconomy();
    }

    // A carrier as the queues hold them: a component of a scene object, so a queue can tell when it is gone.
    FakeCarrier& NewCarrier(WorkerState start = WorkerState::Wait) {
        return *engine.GetScene().CreateGameObject("Carrier")->AddComponent<FakeCarrier>(start);
    }

    PrefStore& Prefs() { return engine.Prefs(); }
    std::vector<std::string> Keys() { return Prefs().Keys(); }
    bool Has(const std::string& key) { return Prefs().HasKey(key); }

    static WorldInfo& World(int id) { return *WorldMgr::Instance().GetWorldInfo(id); }
    static FactoryInfo& Factory(int id) { return *World(id).factoryInfo; }
    static RestaurantInfo& Restaurant(int id) { return *World(id).restaurantInfo; }
    static CarInfo& Car(int id) { return *World(id).carInfo; }
    static CurrencyMgr& Currency() { return CurrencyMgr::Instance(); }

    // Frame time for the per-frame steps.
    void Frame(float delta) { engine.Time().BeginFrame(delta); }
};

}  // namespace fry
