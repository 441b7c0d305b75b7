// Benchmarks of the interface per frame: draw lists for 300 elements (200 images, 100 labels) on a screen
// canvas, steady or with every money label changing, and the input step's hit test over the same screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/text/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

namespace {

// Times two separate per-frame jobs on the same fixed screen. UiScreen owns the scene and the
// interface system, fills them in its constructor and keeps pointers to the price labels.
// BM_BuildDrawLists repeats the constructor's draw-list build, rewriting the labels through those
// pointers when asked to. BM_ProcessInputClick makes its own UiScreen and sends queued pointer
// events through ProcessInput. Both create the screen before their timed loop, so set-up cost
// stays out of the results.
constexpr int kRows = 50;  // six elements a row: 300
constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::shared_ptr<const fry::Font> BenchFont() {
    // The static is initialised on the first call only, so later screens share one loaded font
    // instead of loading it again.
    static const auto font = [] {
        auto f = std::make_shared<fry::Font>();
        f->LoadDefault();
        return std::shared_ptr<const fry::Font>(f);
    }();
    return font;
}

// Size and position go to the RectTransform, which is added before T. Positions are offsets within
// the parent, so moving a row moves its children too.
template <class T>
T* Add(fry::Scene& scene, fry::GameObject* parent, fry::Vec2 size, fry::Vec2 pos) {
    fry::GameObject* go = scene.CreateGameObject("e", &parent->transform());
    auto* rt = go->AddComponent<fry::RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return go->AddComponent<T>();
}

// A scrolling list of upgrade rows: background, icon, radial timer, button with shadow, title, price.
struct UiScreen {
    fry::Scene scene;
    fry::UISystem ui;
    std::vector<fry::Text*> prices;

    UiScreen() {
        ui.SetFont(BenchFont());
        fry::GameObject* canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<fry::RectTransform>();
        canvas->AddComponent<fry::Canvas>();
        canvas->AddComponent<fry::GraphicRaycaster>();
        for (int i = 0; i < kRows; ++i) {
            // Rows are 24 high with a step of 26, leaving gaps of 2: row 0 is at 600 and row 49 at
            // -674.
            const float y = 600.f - float(i) * 26.f;
            auto* row = Add<fry::UIImage>(scene, canvas, {700, 24}, {0, y});
            row->color = fry::Color(0.9f, 0.9f, 0.95f, 1.f);
            fry::GameObject* r = &row->gameObject();
            Add<fry::UIImage>(scene, r, {20, 20}, {-330, 0});
            auto* timer = Add<fry::UIImage>(scene, r, {20, 20}, {-300, 0});
            timer->type = fry::ImageType::Filled;
            // Each timer gets a different fill, from 0.3 in row 0 to 0.79 in row 49.
            timer->fillAmount = 0.3f + 0.01f * float(i);
            auto* button = Add<fry::UIImage>(scene, r, {120, 22}, {280, 0});
            button->gameObject().AddComponent<fry::Shadow>();
            button->gameObject().AddComponent<fry::Button>();
            auto* title = Add<fry::Text>(scene, r, {300, 22}, {-100, 0});
            title->text = "汽车" + std::to_string(i + 1) + " 容量: " + std::to_string(i % 7);
            title->fontSize = 18;
            // The price hangs under the button, not the row, so it sits one level deeper than the
            // title.
            auto* price = Add<fry::Text>(scene, &button->gameObject(), {110, 22}, {0, 0});
            price->text = std::to_string(1000 + i) + "K";
            price->fontSize = 18;
            price->alignment = fry::TextAnchor::MiddleCenter;
            prices.push_back(price);
        }
        ui.BuildDrawLists(scene, kWidth, kHeight);  // glyphs rasterised outside the timing
    }
};

void BM_BuildDrawLists(benchmark::State& state) {
    fry::Log::SetMinLevel(fry::LogLevel::Error);
    UiScreen s;
    const bool changing = state.range(0) != 0;
    size_t vertices = 0, batches = 0;
    int frame = 0;
    for (auto _ : state) {
        if (changing) {
            ++frame;
            // The text differs from the previous frame's for each label: in frame 1 row 0 reads
            // "7.1K" and row 49 "644.1K"; in frame 2 row 0 reads "14.2K".
            for (size_t i = 0; i < s.prices.size(); ++i)
                s.prices[i]->text =
                    std::to_string((frame * 7 + int(i) * 13) % 1000) + "." + std::to_string(frame % 10) + "K";
        }
        const auto& lists = s.ui.BuildDrawLists(s.scene, kWidth, kHeight);
        // Reset each pass, so the counters report the last frame's totals and not a sum over the
        // iterations.
        vertices = batches = 0;
        for (const auto& l : lists)
            for (const auto& b : l.batches) {
                ++batches;
                vertices += b.vertices.size();
            }
        benchmark::DoNotOptimize(lists.data());
    }
    state.counters["elements"] = kRows * 6;
    state.counters["vertices"] = double(vertices);
    state.counters["batches"] = double(batches);
    state.SetLabel(changing ? "every price label changes each frame" : "steady screen");
}
BENCHMARK(BM_BuildDrawLists)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A press and a release on a row's button each frame: layout, hit test (depths included) and dispatch.
void BM_ProcessInputClick(benchmark::State& state) {
    fry::Log::SetMinLevel(fry::LogLevel::Error);
    UiScreen s;
    fry::Input input;
    // ProcessInput takes no size, unlike BuildDrawLists, so the screen size is set here first.
    s.ui.SetScreenSize(kWidth, kHeight);
    // Half the screen size plus the first row's button offset (280, 600) times 0.72, which gives
    // (471.6, 912). Moving the button or row 0 in UiScreen means changing this point too, or the
    // click misses.
    const fry::Vec2 p(270.f + 280.f * 0.72f, 480.f + 600.f * 0.72f);
    for (auto _ : state) {
        input.QueueDown(p);
        input.QueueUp(p);
        input.BeginFrame();
        s.ui.ProcessInput(s.scene, input);
    }
    benchmark::DoNotOptimize(s.ui.IsPointerOverUI());
}
BENCHMARK(BM_ProcessInputClick)->Unit(benchmark::kMicrosecond);

}  // namespace
