// The registry of single instances, in creation order.
#include "framework/core/ISingleton.h"

#include <vector>

namespace fry {
namespace {

struct TrackedInstance {
    ISingleton* instance;
    void (*forget)();
};

std::vector<TrackedInstance>& Tracked() {
    static std::vector<TrackedInstance> tracked;
    return tracked;
}

}  // namespace

void ISingleton::Track(ISingleton* instance, void (*forget)()) {
    Tracked().push_back({instance, forget});
}

void ISingleton::DestroyAllForTests() {
    // A destructor may reach another manager and so create it anew; the loop takes that one too.
    std::vector<TrackedInstance>& tracked = Tracked();
    while (!tracked.empty()) {
        const TrackedInstance last = tracked.back();
        tracked.pop_back();
        last.forget();
        delete last.instance;
    }
}

}  // namespace fry
