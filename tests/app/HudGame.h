// The real game in the test process, for tests of the HUD and its windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/automation/InProcessGame.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry::test {

// A fresh in-memory save with the first frame played (the HUD open, the guide at its first step); script
// lines drive it as the automation runner does. Every frame lays the interface out, as in a window.
class HudGame : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<InProcessGame>();
        engine = &game->engine();
        Do("frames 1");
    }
    void TearDown() override { game.reset(); }

    // One script line; a line the runner refuses fails the test.
    void Do(const std::string& line) {
        std::string error;
        EXPECT_TRUE(game->Do(line, error)) << line << ": " << error;
    }
    void Seconds(double s) { game->Seconds(s); }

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

    std::unique_ptr<InProcessGame> game;
    Engine* engine = nullptr;
};

inline constexpr const char* kHud = "UIRoot/NormalPanel/Win_BattleWindow/Root";
inline constexpr const char* kTopData = "UIRoot/NormalPanel/Win_TopDataWindow/Root";

}  // namespace fry::test
