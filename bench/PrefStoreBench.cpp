// Benchmarks of the save store: write-through sets on a real file, and reads that hit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// A store on prefs.db in a temp folder of its own (the game's real case), removed afterwards.
class BenchStore {
public:
    BenchStore() {
        static int counter = 0;
        m_dir = fs::temp_directory_path() /
                ("fryline-prefs-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(m_dir);
        m_store.Open((m_dir / "prefs.db").string());
    }
    ~BenchStore() {
        m_store.Close();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    fry::PrefStore& Store() { return m_store; }

private:
    fs::path m_dir;
    fry::PrefStore m_store;
};

std::vector<std::string> MakeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("upgrade.fryer." + std::to_string(i) + ".level");
    return keys;
}

// Each set is its own committed transaction in the write-ahead log.
void BM_SetIntOnFile(benchmark::State& state) {
    BenchStore bench;
    const auto keys = MakeKeys(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        bench.Store().SetInt(keys[i % keys.size()], static_cast<int>(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntOnFile)->Arg(1)->Arg(1000);

// The same sets without a file: what the SQL itself costs.
void BM_SetIntInMemory(benchmark::State& state) {
    fry::PrefStore store;
    store.Open(":memory:");
    int i = 0;
    for (auto _ : state)
        store.SetInt("coins", i++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntInMemory);

// One frame's saves as the engine groups them: a purchase's few keys (the price paid, the level bought, the
// next floor's state), committed as one transaction at the frame's end. This is what a frame with a player
// action costs; a frame without saves costs nothing.
void BM_FrameOfSavesOnFile(benchmark::State& state) {
    BenchStore bench;
    const auto keys = MakeKeys(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        bench.Store().BeginGroup();
        bench.Store().SetString("World_1_Gold", std::to_string(100000 - i));
        for (const std::string& key : keys)
            bench.Store().SetInt(key, i);
        bench.Store().EndGroup();
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameOfSavesOnFile)->Arg(1)->Arg(3)->Arg(20);

// A frame in which nothing was saved: the group's begin and end only.
void BM_FrameWithoutSaves(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) {
        bench.Store().BeginGroup();
        bench.Store().EndGroup();
    }
}
BENCHMARK(BM_FrameWithoutSaves);

// Opening a save of the game's size (a few hundred keys) with the full integrity check, indexes included.
void BM_OpenWithIntegrityCheck(benchmark::State& state) {
    BenchStore bench;
    const auto keys = MakeKeys(static_cast<int>(state.range(0)));
    bench.Store().BeginGroup();
    for (const std::string& key : keys)
        bench.Store().SetInt(key, 1);
    bench.Store().EndGroup();
    const std::string path = bench.Store().Path();
    bench.Store().Close();
    fry::PrefStore store;
    for (auto _ : state) {
        store.Open(path);
        store.Close();
    }
}
BENCHMARK(BM_OpenWithIntegrityCheck)->Arg(300)->Arg(3000);

void BM_SetStringOnFile(benchmark::State& state) {
    BenchStore bench;
    std::string value(static_cast<size_t>(state.range(0)), 'x');
    int i = 0;
    for (auto _ : state) {
        value[0] = static_cast<char>('a' + i++ % 26);
        bench.Store().SetString("shop.name", value);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetStringOnFile)->Arg(16)->Arg(4096);

void BM_GetIntHit(benchmark::State& state) {
    BenchStore bench;
    const auto keys = MakeKeys(1000);
    for (size_t i = 0; i < keys.size(); ++i)
        bench.Store().SetInt(keys[i], static_cast<int>(i));
    const std::string& key = keys[500];
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.Store().GetInt(key, -1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntHit);

}  // namespace
