// The economy and advertisement fixtures' engine and tear-down.
#include "EconomyTestBase.h"

#include "framework/core/ISingleton.h"

namespace fry::test {
namespace {

EngineConfig InMemory(const std::string& assetRoot) {
    EngineConfig cfg;
    cfg.savePath = ":memory:";
    cfg.assetRoot = assetRoot;
    return cfg;
}

}  // namespace

EconomyTestBase::EconomyTestBase() : EconomyTestBase(FRYLINE_TEST_DATA) {}

EconomyTestBase::EconomyTestBase(const std::string& assetRoot) : engine(InMemory(assetRoot)) {}

void EconomyTestBase::TearDown() {
    // The managers go first, while the engine member still exists and the tables still hold their
    // rows. The callbacks then empty the tables, one call for each time a table was tracked.
    ISingleton::DestroyAllForTests();
    for (const auto& clear : m_clearTables)
        clear();
}

}  // namespace fry::test
