// Shared set-up of the balance tests: an engine over the game's own assets and the tables it ships.
#pragma once

#include <gtest/gtest.h>

#include "../EconomyTestBase.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/missions/MissionMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/refdata/RefBoost.h"
#include "framework/refdata/RefDataMgr.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefMission.h"
#include "framework/refdata/RefUnits.h"
#include "framework/refdata/RefUpgrade.h"
#include "framework/refdata/RefWorld.h"

namespace fry::test {

class ShippedTablesTest : public EconomyTestBase {
protected:
    ShippedTablesTest() : EconomyTestBase(FRYLINE_ASSETS_DIR) {}

    // Every table the start-up and the card window load is emptied around each test; the tests load them.
    void SetUp() override { UseTables<RefBoost, RefWorld, RefFloor, RefUnits, RefMission, RefUpgrade>(); }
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
};

}  // namespace fry::test
