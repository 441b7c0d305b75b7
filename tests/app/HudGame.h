// The real game in the test process, started as the program starts it, for tests of the HUD and its windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/GameStartup.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "framework/core/ISingleton.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry::test {

// A fresh in-memory save with the first frame played (the HUD open, the guide at its first step); script
// lines drive it as the automation runner does.
class HudGame : public ::testing::Test {
protected:
    void SetUp() override {
        ISingleton::DestroyAllForTests();
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        cfg.seed = 7;
        engine = std::make_unique<Engine>(cfg);
        // As in a window, every frame lays the interface out (and draws nothing).
        engine->SetRenderer(std::make_unique<NullRenderer>());
        GameStartup::Install(*engine);
        GameStartup::LoadFirstScene(*engine, AdProvider::None);
        host = std::make_unique<HeadlessHost>(*engine, HeadlessHost::kDefaultStep);
        ScriptRunnerOptions options;
        options.dev = true;
        options.clockStartMillis = 1'800'000'000'000;
        runner = std::make_unique<ScriptRunner>(*engine, *host, options, out);
        Do("frames 1");
    }
    void TearDown() override {
        runner.reset();
        host.reset();
        engine.reset();
        ISingleton::DestroyAllForTests();
    }

    // One script line; a line the runner refuses fails the test.
    void Do(const std::string& line) {
        const ScriptParser::Result parsed = ScriptParser::ParseLine(line, 1);
        ASSERT_TRUE(parsed.command) << line << ": " << parsed.error;
        std::string error;
        const ScriptRunner::Outcome outcome = runner->Execute(*parsed.command, error);
        ASSERT_EQ(outcome, ScriptRunner::Outcome::Next) << line << ": " << error;
    }
    void Seconds(double s) { runner->AdvanceFrames(runner->FramesFor(s)); }

    GameObject* Find(const std::string& path) const {
        for (Transform* root : engine->GetScene().Roots()) {
            const std::string name = root->gameObject().Name();
            if (path == name) return &root->gameObject();
            if (path.rfind(name + "/", 0) != 0) continue;
            if (Transform* t = root->Find(path.substr(name.size() + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    bool Shown(const std::string& path) const {
        const GameObject* go = Find(path);
        return go && go->ActiveInHierarchy();
    }

    std::ostringstream out;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<ScriptRunner> runner;
};

inline constexpr const char* kHud = "UIRoot/NormalPanel/Win_BattleWindow/Root";
inline constexpr const char* kTopData = "UIRoot/NormalPanel/Win_TopDataWindow/Root";

}  // namespace fry::test
