// Cost of template parsing and of copying a 30-object, 3-components-each template into a scene.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/TemplateParser.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentFields.h"
#include "platform/scene/Scene.h"

namespace {

using namespace fry;

// Stand-ins of the size of the game's usual components: a renderer, a collider, a behaviour.
struct BenchRenderer : Component {
    std::string mesh;
    Color color{1.f};
    bool castShadows = true;
};
struct BenchCollider : Component {
    Vec3 center{0.f};
    Vec3 size{1.f};
    bool isTrigger = false;
};
struct BenchBehaviour : Component {
    int rank = 0;
    float speed = 1.f;
    std::string label;
};

// Ties the type and field names in the template text to C++ members. The strings must match the
// keys that Node writes, so a rename has to be made in both places. Node never writes castShadows,
// so that field keeps its default of true.
void Register(ComponentRegistry& reg) {
    reg.Register<BenchRenderer>("BenchRenderer")
        .Field("mesh", &BenchRenderer::mesh)
        .Field("color", &BenchRenderer::color)
        .Field("castShadows", &BenchRenderer::castShadows);
    reg.Register<BenchCollider>("BenchCollider")
        .Field("center", &BenchCollider::center)
        .Field("size", &BenchCollider::size)
        .Field("isTrigger", &BenchCollider::isTrigger);
    reg.Register<BenchBehaviour>("BenchBehaviour")
        .Field("rank", &BenchBehaviour::rank)
        .Field("speed", &BenchBehaviour::speed)
        .Field("label", &BenchBehaviour::label);
}

// Builds one object's JSON by joining raw strings around the index, which goes into the name,
// position, rotation, mesh, collider size and rank so that no two nodes are alike. `children` is a
// ready-made, comma-separated run of objects without brackets; when it is empty the "children" key
// is left out.
std::string Node(int index, const std::string& children) {
    const std::string i = std::to_string(index);
    return R"({"name": "Part)" + i + R"(", "position": [)" + i + R"(, 0.5, -1], "rotation": [0, )" + i +
           R"(, 0], "scale": 1.5, "components": [)" + R"({"type": "BenchRenderer", "mesh": "Mesh/Part)" + i +
           R"(", "color": "#FFCC00"}, )" +
           R"({"type": "BenchCollider", "center": [0, 0.5, 0], "size": [1, 1, )" + i +
           R"(], "isTrigger": true}, )" + R"({"type": "BenchBehaviour", "rank": )" + i +
           R"(, "speed": 2.5, "label": "part"}])" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

// A root with 5 children of 5 children each minus one: 30 objects, each with the 3 components.
std::string ThirtyObjectTemplate() {
    // Zero is kept for the root, which is written last, once the text of its groups is complete.
    int index = 1;
    std::string groups;
    for (int g = 0; g < 5; ++g) {
        std::string leaves;
        // The last group is one leaf short: 1 root + 5 groups + 4 * 5 + 4 leaves = 30.
        const int leafCount = g == 4 ? 4 : 5;
        // The group takes its number before its leaves although its text is built after them: the
        // first group is 1 with leaves 2 to 6, the second is 7.
        const int groupIndex = index++;
        for (int l = 0; l < leafCount; ++l)
            leaves += (l ? ", " : "") + Node(index++, "");
        groups += (g ? ", " : "") + Node(groupIndex, leaves);
    }
    return Node(0, groups);
}

struct Fixture {
    // The registry has to be filled before the parse, which looks up component types through it.
    Fixture() {
        Log::SetMinLevel(LogLevel::Error);
        Register(registry);
        text = ThirtyObjectTemplate();
        TemplateParser parser(&registry);
        parsed = parser.Parse(text, "Bench/Thirty", "<memory>");
    }
    // Parsers and scenes are given this object's address, so it must outlive them.
    ComponentRegistry registry;
    std::string text;
    std::optional<Template> parsed;
};

// Built on the first call and then reused; each benchmark calls it ahead of its timed loop, so the
// set-up is not measured.
Fixture& Shared() {
    static Fixture f;
    return f;
}

size_t CountObjects(const TemplateNode& n) {
    size_t count = 1;
    for (const auto& c : n.children)
        count += CountObjects(c);
    return count;
}

void BM_ParseTemplate(benchmark::State& state) {
    Fixture& f = Shared();
    TemplateParser parser(&f.registry);
    for (auto _ : state) {
        auto t = parser.Parse(f.text, "Bench/Thirty", "<memory>");
        benchmark::DoNotOptimize(t);
    }
    state.counters["bytes"] = static_cast<double>(f.text.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
}
BENCHMARK(BM_ParseTemplate);

// Copies pile up in the scene; it is emptied every batch (untimed) so the scene stays game-sized.
void BM_InstantiateTemplate(benchmark::State& state) {
    Fixture& f = Shared();
    // The rates below multiply by a fixed 30 objects and 90 components (30 * 3), so a template of
    // another size would give false figures.
    if (!f.parsed || CountObjects(f.parsed->root) != 30) {
        state.SkipWithError("the bench template did not parse into 30 objects");
        return;
    }
    constexpr int kBatch = 32;
    auto scene = std::make_unique<Scene>(&f.registry);
    int inScene = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene->Instantiate(*f.parsed));
        // The scene is replaced after its 32nd copy, so it holds at most 32 * 30 = 960 objects
        // from the template.
        if (++inScene == kBatch) {
            state.PauseTiming();
            scene = std::make_unique<Scene>(&f.registry);
            inScene = 0;
            state.ResumeTiming();
        }
    }
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 30, benchmark::Counter::kIsRate);
    state.counters["components/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 90, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InstantiateTemplate);

// A copy made and destroyed again at once, as short-lived food items are.
void BM_InstantiateAndDestroy(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.parsed) {
        state.SkipWithError("the bench template did not parse");
        return;
    }
    Scene scene(&f.registry);
    for (auto _ : state) {
        // Making and destroying are timed together, and no batch reset is needed because each copy
        // goes before the next is made.
        GameObject* go = scene.Instantiate(*f.parsed);
        scene.DestroyImmediate(go);
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace
