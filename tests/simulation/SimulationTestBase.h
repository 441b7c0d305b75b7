// Shared set-up of the simulation tests: a real engine over the game's assets and tables, the managers of
// the world started in their order, frame ticking, and a small carrier that records what it is handed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/MsgRecorder.h"
#include "economy/EconomyMessages.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/ISingleton.h"
#include "framework/core/Send.h"
#include "framework/launch/CoDelegator.h"
#include "framework/refdata/RefDataMgr.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefUnits.h"
#include "framework/refdata/RefWorld.h"
#include "framework/save/LocalSave.h"
#include "framework/window/FrameworkComponents.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "simulation/SimulationComponents.h"
#include "simulation/SimulationMessages.h"
#include "simulation/production/IHandCarrier.h"
#include "simulation/views/WorldViewMgr.h"
#include "simulation/workers/WorkerMgr.h"
#include "ui/panels/GamePanels.h"

namespace fry::test {

using Recorder = MsgRecorder;

// A carrier with hands that keeps what the hand-over does to it. Like a porter it asks the belt for pieces
// when it starts getting and queues again when it goes back to waiting.
class HandCarrier : public Component, public IHandCarrier {
public:
    WorkerState GetState() const override { return state; }
    void SwitchState(WorkerState next) override {
        if (next == state) return;
        state = next;
        switches.push_back(next);
        if (next == WorkerState::Get) Send::SendMsg(GetRawMsg{this});
        if (next == WorkerState::Wait) Send::SendMsg(AddWaitMsg{false, this, nullptr});
    }
    int CurCapacity() const override { return cur; }
    int MaxCapacity() const override { return max; }
    int CheckSpace() const override { return max - cur; }
    void AddCapacity(bool isAdd) override { cur += isAdd ? 1 : -1; }
    Transform* GetFlyPoint() const override { return hands; }
    void RefreshHand() override {
        // Where the newest piece landed, above the hands, before the stack is laid out again.
        Transform* last = hands->GetChild(hands->ChildCount() - 1);
        landings.push_back(last->Position().y - hands->Position().y);
    }

    WorkerState state = WorkerState::Wait;
    std::vector<WorkerState> switches;
    int cur = 0;
    int max = 4;
    Transform* hands = nullptr;
    std::vector<float> landings;
};

class SimulationTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 30.f;

    void SetUp() override {
        ResetTables();
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        cfg.assetRoot = FRYLINE_ASSETS_DIR;
        engine = std::make_unique<Engine>(cfg);
        RegisterFrameworkComponents(engine->Registry());
        CoDelegator::Register(engine->Registry());
        RegisterSimulationComponents(engine->Registry());
        // The world templates carry the building panels' components, as the game's start-up registers them.
        RegisterGamePanels(engine->Registry());
        RefDataMgr::LoadGeneric<int32_t, RefWorld>(RefWorld::cacheMap);
        RefDataMgr::LoadGeneric<int32_t, RefFloor>(RefFloor::cacheMap);
        RefDataMgr::LoadGeneric<int32_t, RefUnits>(RefUnits::cacheMap);
    }

    void TearDown() override {
        ISingleton::DestroyAllForTests();
        engine.reset();
        ResetTables();
    }

    static void ResetTables() {
        RefWorld::cacheMap.Clear();
        RefFloor::cacheMap.Clear();
        RefUnits::cacheMap.Clear();
    }

    // The start-up order of the managers this layer needs, then the start of play. `prepare` runs between the
    // models and the views: the place to put the saved state of a test's world.
    template <class Prepare>
    void Start(Prepare&& prepare) {
        ObjectPool::Instance().Init();
        WorldMgr::Instance().Init();
        CurrencyMgr::Instance().Init();
        prepare();
        WorldViewMgr::Instance().Init();
        WorkerMgr::Instance().Init();
        Send::SendMsg(SendType::StartBattle);
    }
    void Start() {
        Start([] {});
    }

    // One frame of the game: the engine's, with the world manager's tick the start-up component runs.
    void Step() {
        engine->Frame(kStep);
        WorldMgr::Instance().Update(engine->Time().DeltaTime());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Step();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }
    // Frames until the condition holds or the time runs out; whether it held.
    template <class Condition>
    bool RunUntil(Condition&& condition, float maxSeconds) {
        for (float t = 0.f; t < maxSeconds; t += kStep) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    // The current world starts without porters, so stored pieces stay where they are.
    static void NoWorkers() { LocalSave::SetInt(WorkerMgr::Instance().GetKey(WorkerMgr::WORKER_COUNT), 0); }
    static WorldInfo& World() { return *WorldMgr::Instance().GetCurWorldInfo(); }
    static FactoryInfo& Factory() { return *World().factoryInfo; }
    static BeltInfo& Belt() { return Factory().beltInfo(); }
    static WorldView& View() { return *WorldViewMgr::Instance().View(); }
    static BeltView& BeltV() { return View().factoryView.beltView; }
    // Floors 0 .. count-1 unlocked in the current world's record.
    static void UnlockFloors(int count) {
        for (int i = 0; i < count; ++i)
            Factory().InfoList()[static_cast<size_t>(i)]->SetCurState(UnlockState::Unlock);
    }
    Transform* Find(const std::string& path) const {
        return View().itemGO ? View().itemGO->transform().Find(path) : nullptr;
    }
    // Active pieces of the pool's "Food" template anywhere in the scene.
    int LivePieces() const;

    std::unique_ptr<Engine> engine;
};

}  // namespace fry::test
