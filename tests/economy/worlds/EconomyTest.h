// The economy model tests' fixture over the test worlds and floors, a message recorder and a fake carrier.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

namespace fry {

// Records the messages it listens to, in the order they arrive.
class MsgRecorder {
public:
    struct Entry {
        SendType id;
        Payload payload;
    };

    template <SendType... Ids>
    void Listen() {
        (Send::RegisterMsg(Ids, {this, &MsgRecorder::On<Ids>}), ...);
    }

    std::vector<SendType> Ids() const {
        std::vector<SendType> ids;
        for (const Entry& e : entries)
            ids.push_back(e.id);
        return ids;
    }
    int Count(SendType id) const {
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; }));
    }
    const Payload* Last(SendType id) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->id == id) return &it->payload;
        return nullptr;
    }
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;

private:
    template <SendType Id>
    void On(const Payload& payload) {
        entries.push_back({Id, payload});
    }
};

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
