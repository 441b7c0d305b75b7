// A test component that writes each lifecycle step it receives into a shared journal, with optional hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

namespace fry::test {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
    // Lines written since the last Take, then forgets them.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Recorder : public Component {
public:
    using Hook = std::function<void(Recorder&)>;
    struct Hooks {
        Hook awake, onEnable, start, update, lateUpdate, onDisable, onDestroy;
    };
    // Hooks with just one step set: When(&Hooks::update, [](Recorder& self) { ... }).
    static Hooks When(Hook Hooks::*step, Hook hook) {
        Hooks h;
        h.*step = std::move(hook);
        return h;
    }

    Recorder(Journal& journal, std::string label, Hooks hooks = {})
        : m_journal(&journal), m_label(std::move(label)), m_hooks(std::move(hooks)) {}
    ~Recorder() override { *m_alive = false; }

    int updates = 0;
    // Shared with the test so that it can tell when the memory really went (after FlushDestroyed).
    std::shared_ptr<bool> Alive() const { return m_alive; }

protected:
    void Awake() override { Step("Awake", m_hooks.awake); }
    void OnEnable() override { Step("OnEnable", m_hooks.onEnable); }
    void Start() override { Step("Start", m_hooks.start); }
    void Update() override {
        ++updates;
        Step("Update", m_hooks.update);
    }
    void LateUpdate() override { Step("LateUpdate", m_hooks.lateUpdate); }
    void OnDisable() override { Step("OnDisable", m_hooks.onDisable); }
    void OnDestroy() override { Step("OnDestroy", m_hooks.onDestroy); }

private:
    void Step(const char* what, const Hook& hook) {
        m_journal->Add(m_label, what);
        if (hook) hook(*this);
    }
    Journal* m_journal;
    std::string m_label;
    Hooks m_hooks;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fry::test
