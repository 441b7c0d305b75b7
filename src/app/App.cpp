// Starts the program from its command line.
#include "app/App.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/DemoScene.h"
#include "app/GameStartup.h"
#include "app/automation/ScriptRunner.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/SdlHost.h"
#include "platform/nav/NavMeshStore.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlGlWindow.h"

namespace fry {

int App::Run(const CommandLine& cl) {
    if (cl.headless && cl.frames < 0 && cl.script.empty()) {
        std::fprintf(stderr, "fryline: --headless needs --frames N or --script FILE\n");
        return 2;
    }
    // The script is opened before anything starts, so a wrong name costs nothing.
    std::ifstream scriptFile;
    if (!cl.script.empty() && cl.script != "-") {
        scriptFile.open(cl.script);
        if (!scriptFile) {
            std::fprintf(stderr, "fryline: cannot read the script %s\n", cl.script.c_str());
            return 2;
        }
    }
    EngineConfig cfg;
    cfg.screenWidth = cl.width;
    cfg.screenHeight = cl.height;
    if (cl.seed) cfg.seed = *cl.seed;
    cfg.assetRoot = cl.assetRoot;
    cfg.savePath = cl.savePath;
    cfg.navStoreFolder = NavMeshStore::DefaultFolder();
    Engine engine(cfg);
    // A scripted run keeps a clock of its own, moved by its frames and its clock commands; elsewhere the
    // real clock runs on from the time asked for.
    const int64_t scriptClock = cl.clock ? *cl.clock * 1000 : WallClock::SystemUtcMillis();
    if (!cl.script.empty())
        engine.Clock().SetFixed(scriptClock);
    else if (cl.clock)
        engine.Clock().Advance(*cl.clock * 1000 - WallClock::SystemUtcMillis());
    BuildFirstScene(engine, cl);
    if (!cl.script.empty())
        return RunScript(engine, cl, scriptClock, cl.script == "-" ? std::cin : scriptFile);
    return cl.headless ? RunHeadless(engine, cl) : RunWindowed(engine, cl);
}

void App::BuildFirstScene(Engine& engine, const CommandLine& cl) {
    if (cl.demo) {
        DemoScene::Build(engine);
        return;
    }
    GameStartup::Install(engine);
    GameStartup::LoadFirstScene(engine, cl.ads);
}

int App::RunScript(Engine& engine, const CommandLine& cl, int64_t clockStartMillis, std::istream& script) {
    HeadlessHost host(engine, cl.dt);
    ScriptRunnerOptions options;
    options.dev = cl.dev;
    options.clockStartMillis = clockStartMillis;
    options.finalScreenshot = cl.screenshot;
    options.msaaSamples = cl.msaa;
    ScriptRunner runner(engine, host, options, std::cout);
    return runner.Run(script);
}

int App::RunHeadless(Engine& engine, const CommandLine& cl) {
    // Pictures need a GL context even without a window: the offscreen video driver gives one. Only the last
    // frame is drawn, after the frames are played.
    std::unique_ptr<SdlGlWindow> offscreen;
    std::unique_ptr<GlRenderer> renderer;
    if (!cl.screenshot.empty()) {
        offscreen = std::make_unique<SdlGlWindow>();
        if (!offscreen->CreateForPictures()) return 1;
        GlRendererOptions look;
        look.msaaSamples = cl.msaa;
        look.presentToWindow = false;  // the offscreen window is never shown
        renderer = std::make_unique<GlRenderer>(look);
        if (!renderer->Init()) return 1;
    }
    HeadlessHost host(engine, cl.dt);
    host.RunFrames(cl.frames);
    int rc = 0;
    if (renderer) {
        engine.Draw(*renderer);
        if (!Screenshot(*renderer, cl.screenshot)) rc = 1;
    }
    engine.Quit();
    renderer.reset();  // its GL objects go before the context
    return rc;
}

int App::RunWindowed(Engine& engine, const CommandLine& cl) {
    SdlHost host(engine);
    WindowOptions options;
    options.width = cl.width;
    options.height = cl.height;
    options.maxFrames = cl.frames;
    options.msaaSamples = cl.msaa;
    if (!host.Open(options)) return 1;
    int rc = host.Run();
    if (!cl.screenshot.empty() && engine.GetRenderer() && !Screenshot(*engine.GetRenderer(), cl.screenshot))
        rc = 1;
    // The game has quit and saved; the process ends once the engine is gone, and the system takes the window
    // and the GL driver back faster than their own teardown would.
    host.CloseForProcessExit();
    return rc;
}

}  // namespace fry
