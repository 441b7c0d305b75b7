// Starts the program from its command line.
#include "app/App.h"

#include <cstdio>
#include <memory>

#include "app/DemoScene.h"
#include "app/GameStartup.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/SdlHost.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlGlWindow.h"

namespace fry {

int App::Run(const CommandLine& cl) {
    if (cl.headless && cl.frames < 0) {
        std::fprintf(stderr, "fryline: --headless needs --frames N\n");
        return 2;
    }
    EngineConfig cfg;
    cfg.screenWidth = cl.width;
    cfg.screenHeight = cl.height;
    if (cl.seed) cfg.seed = *cl.seed;
    cfg.assetRoot = cl.assetRoot;
    cfg.savePath = cl.savePath;
    Engine engine(cfg);
    BuildFirstScene(engine, cl);
    return cl.headless ? RunHeadless(engine, cl) : RunWindowed(engine, cl);
}

void App::BuildFirstScene(Engine& engine, const CommandLine& cl) {
    if (cl.demo) {
        DemoScene::Build(engine);
        return;
    }
    GameStartup::Install(engine);
    GameStartup::LoadFirstScene(engine);
}

int App::RunHeadless(Engine& engine, const CommandLine& cl) {
    // Pictures need a GL context even without a window: the offscreen video driver gives one.
    std::unique_ptr<SdlGlWindow> offscreen;
    if (!cl.screenshot.empty()) {
        offscreen = std::make_unique<SdlGlWindow>();
        if (!offscreen->CreateOffscreen(cl.width, cl.height)) return 1;
        auto renderer = std::make_unique<GlRenderer>();
        if (!renderer->Init()) return 1;
        engine.SetRenderer(std::move(renderer));
    }
    HeadlessHost host(engine, cl.dt);
    host.RunFrames(cl.frames);
    int rc = 0;
    if (!cl.screenshot.empty() && !Screenshot(*engine.GetRenderer(), cl.screenshot)) rc = 1;
    engine.Quit();
    engine.SetRenderer(nullptr);  // its GL objects go before the context
    return rc;
}

int App::RunWindowed(Engine& engine, const CommandLine& cl) {
    SdlHost host(engine);
    WindowOptions options;
    options.width = cl.width;
    options.height = cl.height;
    if (!host.Open(options)) return 1;
    const int rc = host.Run();
    if (!cl.screenshot.empty() && engine.GetRenderer() && !Screenshot(*engine.GetRenderer(), cl.screenshot))
        return 1;
    return rc;
}

}  // namespace fry
