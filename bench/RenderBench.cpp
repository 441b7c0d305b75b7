// Benchmarks of the GL renderer on llvmpipe: a busy game frame of shapes and interface quads at 540x960.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SdlGlWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

using namespace fry;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// 2,000 shapes of every kind and many colours spread over the camera's view; one in four casts a shadow.
void BuildScene(Scene& scene, int shapes) {
    GameObject* camGo = scene.CreateGameObject("Camera");
    camGo->transform().SetPosition({0, 14, -16});
    camGo->transform().SetEulerAngles({38, 0, 0});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->gradient = true;
    const Primitive kinds[] = {Primitive::Box, Primitive::Cylinder, Primitive::Sphere, Primitive::Capsule,
                               Primitive::Cone};
    GameObject* ground = scene.CreateGameObject("Ground");
    MeshRenderer* g = ground->AddComponent<MeshRenderer>();
    g->mesh = Primitive::Plane;
    g->size = {40, 0, 60};
    for (int i = 0; i < shapes; ++i) {
        GameObject* go = scene.CreateGameObject("Shape");
        const int col = i % 40, row = i / 40;
        go->transform().SetPosition({float(col) * 0.5f - 10.f, 0.3f, float(row) * 0.6f - 6.f});
        go->transform().SetEulerAngles({0, float(i * 17 % 360), 0});
        MeshRenderer* mr = go->AddComponent<MeshRenderer>();
        mr->mesh = kinds[i % 5];
        mr->size = Vec3(0.35f, 0.5f, 0.35f);
        mr->color = Color(float(i % 7) / 6.f, float(i % 11) / 10.f, float(i % 5) / 4.f, 1.f);
        mr->castShadow = i % 4 == 0;
        if (i % 50 == 0) mr->alpha = 0.6f;
    }
}

// 300 quads, every other one textured from a small atlas, in three canvases.
std::vector<UIDrawList> BuildInterface(const TextureSource& atlas) {
    std::vector<UIDrawList> lists(3);
    for (int i = 0; i < 300; ++i) {
        UIDrawList& list = lists[i % 3];
        list.sortOrder = i % 3;
        const float x = float(i % 15) * 36.f, y = float(i / 15) * 48.f;
        const Color c(1.f, 1.f, 1.f, 0.9f);
        const UIVertex a{{x, y, 0}, {0, 1}, c}, b{{x + 32, y, 0}, {1, 1}, c},
            d{{x + 32, y + 44, 0}, {1, 0}, c}, e{{x, y + 44, 0}, {0, 0}, c};
        UIDrawBatch batch;
        batch.texture = i % 2 ? &atlas : nullptr;
        batch.vertices = {a, b, d, a, d, e};
        list.batches.push_back(std::move(batch));
    }
    return lists;
}

// The renderer on an offscreen window with the benchmark's argument as its edge-smoothing samples; null (the
// benchmark skipped, with the reason) where the machine has no context.
std::unique_ptr<GlRenderer> StartRenderer(benchmark::State& state, SdlGlWindow& window,
                                          bool copyByShader = true) {
    Log::SetMinLevel(LogLevel::Warning);
    if (!window.CreateOffscreen(kWidth, kHeight)) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return nullptr;
    }
    GlRendererOptions options;
    options.msaaSamples = static_cast<int>(state.range(0));
    options.copyByShader = copyByShader;
    auto renderer = std::make_unique<GlRenderer>(options);
    if (!renderer->Init()) {
        state.SkipWithError("the renderer could not start");
        return nullptr;
    }
    return renderer;
}

void BM_RenderFrame(benchmark::State& state) {
    SdlGlWindow window;
    auto renderer = StartRenderer(state, window);
    if (!renderer) return;
    Scene scene;
    BuildScene(scene, 2000);
    Image pixels;
    pixels.width = pixels.height = 64;
    pixels.rgba.assign(64 * 64 * 4, 200);
    TextureSource atlas(pixels, "atlas");
    const std::vector<UIDrawList> lists = BuildInterface(atlas);

    renderer->Render(scene, lists, kWidth, kHeight);  // meshes and textures made before timing
    renderer->Finish();
    for (auto _ : state) {
        renderer->Render(scene, lists, kWidth, kHeight);
        renderer->Finish();  // the time is the GPU's as well, not just the queueing
    }
    state.counters["draw_calls"] = renderer->DrawCalls();
    renderer.reset();
    window.Destroy();
}
// Argument: edge-smoothing samples (0: none, 4: the default).
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor under any frame here: the renderer's frame of one camera and one flat quad over the whole screen,
// with the copy to the window; what llvmpipe takes to clear, fill and hand over 540x960 pixels once.
void BM_FlatQuadFrame(benchmark::State& state) {
    SdlGlWindow window;
    // The second argument, where given, picks the copy to the window: 1 the renderer's shader, 0 the blit.
    auto renderer = StartRenderer(state, window, state.range(1) != 0);
    if (!renderer) return;
    Scene scene;
    scene.CreateGameObject("Camera")->AddComponent<Camera>();
    std::vector<UIDrawList> lists(1);
    const Color c(0.9f, 0.6f, 0.2f, 1.f);
    const UIVertex a{{0, 0, 0}, {0, 0}, c}, b{{kWidth, 0, 0}, {0, 0}, c}, d{{kWidth, kHeight, 0}, {0, 0}, c},
        e{{0, kHeight, 0}, {0, 0}, c};
    UIDrawBatch batch;
    batch.vertices = {a, b, d, a, d, e};
    lists[0].batches.push_back(std::move(batch));

    renderer->Render(scene, lists, kWidth, kHeight);
    renderer->Finish();
    for (auto _ : state) {
        renderer->Render(scene, lists, kWidth, kHeight);
        renderer->Finish();
    }
    state.counters["draw_calls"] = renderer->DrawCalls();
    renderer.reset();
    window.Destroy();
}
// Real time: the pixels are filled by the driver's threads, not the one timed.
BENCHMARK(BM_FlatQuadFrame)
    ->ArgsProduct({{0, 4}, {1, 0}})
    ->ArgNames({"msaa", "shader_copy"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
