// Speed of the message bus (one send to 1, 10 and 100 handlers) and of the money text.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/core/Subscription.h"
#include "framework/tools/IUnitSource.h"
#include "framework/tools/ToolMgr.h"

namespace fry {
namespace {

struct Counter {
    int64_t total = 0;
    void OnGold() { ++total; }
    void OnFloor(const UnlockFloorMsg& msg) { total += msg.floorIndex; }
};

// One send with the shared empty payload, the common case (GoldChange and friends).
void BM_SendEmpty(benchmark::State& state) {
    std::vector<Counter> receivers(static_cast<size_t>(state.range(0)));
    Subscriptions subscriptions;
    for (Counter& r : receivers)
        subscriptions.Add(SendType::GoldChange, &r, &Counter::OnGold);
    for (auto _ : state)
        Send::SendMsg(SendType::GoldChange);
    benchmark::DoNotOptimize(receivers.front().total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ISingleton::DestroyAllForTests();
}
BENCHMARK(BM_SendEmpty)->Arg(1)->Arg(10)->Arg(100);

// A fresh record per send, read by every handler (UnlockFloor and friends).
void BM_SendFreshPayload(benchmark::State& state) {
    std::vector<Counter> receivers(static_cast<size_t>(state.range(0)));
    Subscriptions subscriptions;
    for (Counter& r : receivers)
        subscriptions.Add(&r, &Counter::OnFloor);
    for (auto _ : state)
        Send::SendMsg(UnlockFloorMsg{1});
    benchmark::DoNotOptimize(receivers.front().total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ISingleton::DestroyAllForTests();
}
BENCHMARK(BM_SendFreshPayload)->Arg(1)->Arg(10)->Arg(100);

class BenchUnits : public IUnitSource {
public:
    int UnitRowCount() const override { return static_cast<int>(m_parts.size()); }
    const std::string* UnitPart(int id) const override {
        return id >= 0 && id < UnitRowCount() ? &m_parts[static_cast<size_t>(id)] : nullptr;
    }

private:
    std::vector<std::string> m_parts{"K", "M", "B", "T", "aa", "ab", "ac", "ad"};
};

// The money text of a balance label, over amounts from small to many suffix steps.
void BM_ACNum(benchmark::State& state) {
    BenchUnits units;
    ToolMgr& tools = ToolMgr::Instance();
    tools.SetUnitSource(&units);
    const double amounts[] = {0, 999.4, 1234, 123456, 999960, 7.5e9, 1.23456e14, 3.3e20};
    size_t i = 0;
    for (auto _ : state) {
        std::string text = tools.ACNum(amounts[i++ & 7], false, 3);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
    ISingleton::DestroyAllForTests();
}
BENCHMARK(BM_ACNum);

}  // namespace
}  // namespace fry
