// Shared set-up of the balance tests: an engine over the game's own assets and the tables it ships.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "economy/currency/CurrencyMgr.h"
#include "economy/missions/MissionMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/ISingleton.h"
#include "framework/refdata/RefBoost.h"
#include "framework/refdata/RefDataMgr.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefMission.h"
#include "framework/refdata/RefUnits.h"
#include "framework/refdata/RefUpgrade.h"
#include "framework/refdata/RefWorld.h"
#include "platform/engine/Engine.h"

namespace fry::test {

class ShippedTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearTables();
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        cfg.assetRoot = FRYLINE_ASSETS_DIR;
        engine = std::make_unique<Engine>(cfg);
    }
    void TearDown() override {
        ISingleton::DestroyAllForTests();
        ClearTables();
        engine.reset();
    }
    static void ClearTables() {
        RefBoost::cacheMap.Clear();
        RefWorld::cacheMap.Clear();
        RefFloor::cacheMap.Clear();
        RefUnits::cacheMap.Clear();
        RefMission::cacheMap.Clear();
        RefUpgrade::cacheMap.Clear();
    }
    // The start-up's five tables, then the card table that the card window loads.
    static void LoadTables() {
        RefDataMgr::Instance().InitBasic();
        RefDataMgr::LoadGeneric<int32_t, RefUpgrade>(RefUpgrade::cacheMap);
    }
    // The economy's part of the start-up order.
    static void StartEconomy() {
        WorldMgr::Instance().Init();
        CurrencyMgr::Instance().Init();
        MissionMgr::Instance().Init();
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace fry::test
