// The simulation tests' shared set-up.
#include "SimulationTestBase.h"

#include "simulation/production/ProductionProxy.h"

namespace fry::test {

// Counts the production pieces in the scene, checking ActiveSelf on each one found, so inactive
// ones do not count.
int SimulationTest::LivePieces() const {
    int count = 0;
    for (ProductionProxy* piece : engine->GetScene().FindObjectsOfType<ProductionProxy>(false))
        if (piece->gameObject().ActiveSelf()) ++count;
    return count;
}

}  // namespace fry::test
