// The engine: the engine services and the frame order.
#include "platform/engine/Engine.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineComponents.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SaveGroup.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UISystem.h"

namespace fry {

namespace {
Engine* g_current = nullptr;  // the one engine of the process, while it lives
}  // namespace

Engine* Engine::Current() {
    return g_current;
}

Tweens* Engine::CurrentTweens() {
    return g_current ? &g_current->GetTweens() : nullptr;
}

Engine::Engine(const EngineConfig& config)
    : m_random(config.seed), m_screenWidth(config.screenWidth), m_screenHeight(config.screenHeight) {
    if (g_current) Log::Warning("A second engine was created; the newest one is current");
    g_current = this;
    RegisterEngineComponents(m_registry);
    m_assets = std::make_unique<AssetStore>(
        config.assetRoot.empty() ? AssetStore::DefaultRoot() : config.assetRoot, &m_registry);
    m_prefs = std::make_unique<PrefStore>();
    m_prefs->Open(config.savePath.empty() ? PrefStore::DefaultPath() : config.savePath);
    m_routines = std::make_unique<Routines>();
    m_tweens = std::make_unique<Tweens>();
    m_ui = std::make_unique<UISystem>();
    m_ui->SetSpriteLoader([this](const std::string& path) { return m_assets->LoadSprite(path); });
    m_physics = std::make_unique<PhysicsWorld>();
    m_animation = std::make_unique<AnimationSystem>(m_assets.get());
    m_nav = std::make_unique<NavSystem>();
    m_nav->SetMeshStore(NavMeshStore(config.navStoreFolder));
    SetAnimationEventStep([this] { m_animation->Step(*m_scene); });
    m_scene = std::make_unique<Scene>(&m_registry);
    m_scene->SetEngine(this);
    m_ui->SetColliderRelay(&m_physics->PointerRelay());
}

Engine::~Engine() {
    // Tear the scene down first: its components' OnDestroy may still stop tweens and routines.
    m_scene.reset();
    m_tweens->Clear();
    m_routines->StopAll();
    if (g_current == this) g_current = nullptr;
}

void Engine::SetRenderer(std::unique_ptr<Renderer> renderer) {
    m_renderer = std::move(renderer);
}

void Engine::SetScreenSize(int width, int height) {
    m_screenWidth = width > 0 ? width : 1;
    m_screenHeight = height > 0 ? height : 1;
}

bool Engine::LoadScene(const std::string& name) {
    TemplatePtr t = m_assets->LoadTemplate("Scene/" + name);
    if (!t) {
        Log::Error("Scene not found: Scene/" + name);
        return false;
    }
    m_scene->Unload();
    // The old floors and obstacles are gone; agents kept across the load join the next scene's mesh.
    m_nav->Clear();
    // A scene template is a folder of roots: each child becomes a root object of the scene.
    for (const TemplateNode& node : t->root.children) {
        Template root;
        root.path = t->path;
        root.root = node;
        m_scene->Instantiate(root, nullptr);
    }
    return true;
}

std::shared_ptr<const Engine::SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoad>();
    op->name = name;
    m_pendingLoads.push_back(op);
    return op;
}

void Engine::Frame(float unscaledDelta) {
    {
        // Every save made in the frame is one transaction, committed before the frame ends: a crash loses
        // at most this frame, never half of a player's action.
        SaveGroup saves(*m_prefs);
        RunFrame(unscaledDelta);
    }
    if (m_frameEndStep) m_frameEndStep();
}

void Engine::RunFrame(float unscaledDelta) {
    m_time.BeginFrame(unscaledDelta);
    if (!m_pendingLoads.empty()) {
        auto loads = std::move(m_pendingLoads);
        m_pendingLoads.clear();
        for (auto& op : loads) {
            op->ok = LoadScene(op->name);
            op->progress = 1.f;
        }
    }
    for (Component* cam : m_scene->Listed(SceneList::Camera))
        if (cam->IsActiveAndEnabled()) static_cast<Camera*>(cam)->SetPixelSize(m_screenWidth, m_screenHeight);

    m_input.BeginFrame();
    m_ui->ProcessInput(*m_scene, m_input);

    m_scene->UpdateComponents();
    m_scene->LateUpdateComponents();
    const float dt = m_time.DeltaTime();
    const float udt = m_time.UnscaledDeltaTime();
    // After the updates, so that agents move in the frame their destination was set.
    m_nav->Step(dt);
    m_physics->Step(*m_scene);

    m_routines->Tick(dt, udt);
    m_tweens->Tick(dt, udt);
    if (m_animationEventStep) m_animationEventStep();

    m_scene->FlushDestroyed();

    if (m_renderer) Draw(*m_renderer);
}

void Engine::Draw(Renderer& renderer) {
    const auto& lists = m_ui->BuildDrawLists(*m_scene, m_screenWidth, m_screenHeight);
    renderer.Render(*m_scene, lists, m_screenWidth, m_screenHeight);
    m_drawCalls = renderer.DrawCalls();
}

void Engine::SetFocus(bool hasFocus) {
    if (hasFocus == m_hasFocus) return;
    m_hasFocus = hasFocus;
    SaveGroup saves(*m_prefs);
    m_scene->BroadcastFocus(hasFocus);
}

void Engine::Quit() {
    if (m_quitDone) return;
    m_quitDone = true;
    m_quitRequested = true;
    {
        SaveGroup saves(*m_prefs);
        m_scene->BroadcastQuit();
    }
    m_prefs->Flush();
}

}  // namespace fry
