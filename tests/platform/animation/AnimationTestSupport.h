// Shared pieces of the animation tests: a scratch asset folder, an event listener, a small scene.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/Scene.h"

namespace fry::test {

// A fresh folder under the system temp folder, removed with everything in it when the test ends.
class AnimScratchDir {
public:
    AnimScratchDir() {
        static int counter = 0;
        m_path = (std::filesystem::temp_directory_path() /
                  ("fryline-anim-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                     .string();
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~AnimScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    AnimScratchDir(const AnimScratchDir&) = delete;
    AnimScratchDir& operator=(const AnimScratchDir&) = delete;

    const std::string& Path() const { return m_path; }
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = m_path + "/" + relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    std::string m_path;
};

// Writes "<tag>:<event>" into a shared journal; takes the names it is told to (all when the list is empty)
// and then runs `onEvent`, so a test can make a handler destroy things (this listener too).
class EventListener : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag = "listener";
    std::vector<std::string> accepts;
    std::function<void(std::string_view)> onEvent;

    bool OnAnimationEvent(std::string_view eventName) override {
        if (journal) journal->push_back(tag + ":" + std::string(eventName));
        const bool taken =
            accepts.empty() || std::find(accepts.begin(), accepts.end(), eventName) != accepts.end();
        // Last: the handler may destroy this very listener.
        if (onEvent) onEvent(eventName);
        return taken;
    }
};

// A scene without an engine: animators get the fixture's system and are driven by Advance.
class AnimatorFixture : public ::testing::Test {
protected:
    // Parses the controller (which must be sound) and plays it on a new object "Machine" with the children
    // "Arm", "Arm/Hand" and "Body".
    Animator* MakeAnimator(const std::string& json, const std::string& name = "Machine") {
        auto controller = AnimatorController::Parse(json, "Anim/Test");
        EXPECT_NE(controller, nullptr) << "the test's controller does not parse";
        GameObject* go = m_scene.CreateGameObject(name);
        GameObject* arm = m_scene.CreateGameObject("Arm", &go->transform());
        m_scene.CreateGameObject("Hand", &arm->transform());
        m_scene.CreateGameObject("Body", &go->transform());
        auto* animator = go->AddComponent<Animator>();
        animator->SetSystem(&m_system);
        animator->SetController(controller);
        return animator;
    }
    EventListener* Listen(Animator* animator, const std::string& tag = "listener") {
        auto* l = animator->gameObject().AddComponent<EventListener>();
        l->journal = &m_journal;
        l->tag = tag;
        return l;
    }
    Transform& Child(Animator* animator, const std::string& path) {
        return *animator->transform().Find(path);
    }

    Scene m_scene;
    AnimationSystem m_system{nullptr};
    std::vector<std::string> m_journal;
};

}  // namespace fry::test
