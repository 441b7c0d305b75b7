// The engine: owns the engine services and runs one frame in the fixed frame order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameTime.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace fry {

class Routines;
class Tweens;
class AssetStore;
class PrefStore;
class UISystem;
class PhysicsWorld;
class AnimationSystem;
class NavSystem;
class Renderer;

struct EngineConfig {
    int screenWidth = 540;
    int screenHeight = 960;
    uint64_t seed = 0x5eed;
    std::string assetRoot;  // empty: the asset folder found beside the program or the build's own
    std::string savePath;   // empty: the default location; ":memory:" keeps nothing
    // Where navigation meshes built in one run are kept for the next; empty keeps none (the game itself
    // passes NavMeshStore::DefaultFolder(), tests a temporary folder of their own).
    std::string navStoreFolder;
};

class Engine {
public:
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process while it lives; plain objects (managers, records) reach the services here.
    static Engine* Current();
    // The current engine's tween system, or null when no engine runs (a record torn down after it).
    static Tweens* CurrentTweens();

    GameTime& Time() { return m_time; }
    WallClock& Clock() { return m_clock; }
    Random& Rand() { return m_random; }
    Input& GetInput() { return m_input; }
    ComponentRegistry& Registry() { return m_registry; }
    Scene& GetScene() { return *m_scene; }
    Routines& GetRoutines() { return *m_routines; }
    Tweens& GetTweens() { return *m_tweens; }
    AssetStore& Assets() { return *m_assets; }
    PrefStore& Prefs() { return *m_prefs; }
    UISystem& UI() { return *m_ui; }
    PhysicsWorld& Physics() { return *m_physics; }
    AnimationSystem& Animation() { return *m_animation; }
    NavSystem& GetNav() { return *m_nav; }
    // Null until a host gives one; headless runs without pictures have none.
    Renderer* GetRenderer() { return m_renderer.get(); }
    void SetRenderer(std::unique_ptr<Renderer> renderer);

    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    void SetScreenSize(int width, int height);

    // One frame in the engine's order: time, input and interface events, component updates, late updates,
    // navigation, trigger areas, routines, tweens, animation events, deferred destruction, then drawing.
    void Frame(float unscaledDelta);
    int DrawCallsLastFrame() const { return m_drawCalls; }
    // Draws the current state with `renderer` without running a frame: the interface's draw lists, then the
    // scene. Pictures of a headless run use it with a renderer the engine does not hold, so that the frames
    // between pictures are not drawn.
    void Draw(Renderer& renderer);

    // The application's focus changed, or it is quitting: passed on to every active component.
    void SetFocus(bool hasFocus);
    bool HasFocus() const { return m_hasFocus; }
    // The quit step runs once; later calls do nothing.
    void Quit();
    bool QuitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }

    // Scene loads: every object not marked persistent goes, then the roots of the scene template
    // "Scene/<name>" are made. False (logged) when there is no such scene.
    bool LoadScene(const std::string& name);
    struct SceneLoad {
        std::string name;
        float progress = 0.f;  // 1 once loaded (or failed)
        bool ok = false;
    };
    // The load happens at the start of the next frame; its progress reaches 1 then.
    std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);

    // Display settings the game asks for; the window host applies them.
    void SetKeepScreenOn(bool on) { m_keepScreenOn = on; }
    bool KeepScreenOn() const { return m_keepScreenOn; }
    void SetVSyncCount(int count) { m_vSyncCount = count < 0 ? 0 : count; }
    int VSyncCount() const { return m_vSyncCount; }

    // The animation controllers hook in here: their events run after tweens, before destruction.
    using Step = std::function<void()>;
    void SetAnimationEventStep(Step s) { m_animationEventStep = std::move(s); }
    // Tools watching the game (the crash test, the soak run) hook in here: called after each frame has
    // ended, its saves committed.
    void SetFrameEndStep(Step s) { m_frameEndStep = std::move(s); }

private:
    // The steps of one frame, in their order.
    void RunFrame(float unscaledDelta);

    GameTime m_time;
    WallClock m_clock;
    Random m_random;
    Input m_input;
    ComponentRegistry m_registry;
    std::unique_ptr<AssetStore> m_assets;
    std::unique_ptr<PrefStore> m_prefs;
    std::unique_ptr<Routines> m_routines;
    std::unique_ptr<Tweens> m_tweens;
    std::unique_ptr<UISystem> m_ui;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<AnimationSystem> m_animation;
    std::unique_ptr<NavSystem> m_nav;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<Scene>
        m_scene;  // declared last, destroyed first: its components still reach the services
    Step m_animationEventStep;
    Step m_frameEndStep;
    std::vector<std::shared_ptr<SceneLoad>> m_pendingLoads;
    bool m_keepScreenOn = true;
    int m_vSyncCount = 0;
    int m_screenWidth;
    int m_screenHeight;
    int m_drawCalls = 0;
    bool m_hasFocus = true;
    bool m_quitRequested = false;
    bool m_quitDone = false;
};

}  // namespace fry
