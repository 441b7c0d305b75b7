// The set-up the economy and advertisement fixtures share: in-memory engine, singleton tear-down, tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/refdata/RefDataMgr.h"
#include "platform/engine/Engine.h"

namespace fry::test {

// The engine is made with the fixture, before any member of a derived fixture, so managers a fixture keeps
// as members find it; it goes after TearDown has torn the managers down.
class EconomyTestBase : public ::testing::Test {
protected:
    // Assets (the refdata tables) from the economy's test data folder.
    EconomyTestBase();
    // Assets from assetRoot: a folder of the test data, or the game's own assets.
    explicit EconomyTestBase(const std::string& assetRoot);

    // Tears down every singleton (the managers and the message bus), then empties the tables in use.
    void TearDown() override;

    // Empties each table now and again after the test, so no test sees rows that another one loaded.
    template <class... Refs>
    void UseTables() {
        (Track(Refs::cacheMap), ...);
    }
    // UseTables, then loads each table from the refdata folder below the asset root.
    template <class... Refs>
    void LoadRefTables() {
        UseTables<Refs...>();
        (RefDataMgr::LoadGeneric<int32_t, Refs>(Refs::cacheMap), ...);
    }

    Engine engine;

private:
    template <class Map>
    void Track(Map& table) {
        table.Clear();
        m_clearTables.push_back([&table] { table.Clear(); });
    }

    std::vector<std::function<void()>> m_clearTables;
};

}  // namespace fry::test
