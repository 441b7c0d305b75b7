// The game camera's manager.
#include "camera/CameraMgr.h"

#include "economy/factory/IFirstRunGuide.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Send.h"
#include "framework/launch/CoDelegator.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace fry {

namespace {

// Below the lower bound gives the lower bound, else above the upper bound gives the upper bound: when the
// camera was sent over the restaurant while the factory's bottom is above it, the bounds cross and this
// still gives one of them (std::clamp would not be defined there).
float ClampLowFirst(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// The restaurant glide's view.
constexpr Vec3 kRestaurantView{8.f, 13.7f, -19.f};
// The camera stands over the restaurant's lane from this z down, and over the restaurant past this x.
constexpr float kRestaurantLaneZ = -9.f;
constexpr float kRestaurantX = 7.f;

}  // namespace

void CameraMgr::Init() {
    Engine* engine = Engine::Current();
    Camera* camera = engine ? Camera::Main(engine->GetScene()) : nullptr;
    if (camera) {
        m_mainCamera = camera->gameObject().Handle();
        startPos = camera->transform().Position();
    } else {
        m_mainCamera = {};
        Log::Warning("CameraMgr: the scene has no camera; the view stays where it is");
    }
    targetPos = startPos;
    velocity = Vec3(0.f);
    RefreshBorder();
    InitFOV();
    InitMsg();
}

void CameraMgr::Clear() {
    ClearMsg();
    if (delayFocus) CoDelegator::StopRoutine(delayFocus);
    delayFocus = {};
    focusLock = false;
}

void CameraMgr::InitMsg() {
    m_subscriptions.Add(this, &CameraMgr::OnPointDown);
    m_subscriptions.Add(this, &CameraMgr::OnDrag);
    m_subscriptions.Add(SendType::OnPointUp, this, &CameraMgr::OnPointUp);
    m_subscriptions.Add(SendType::UnlockFloor, this, &CameraMgr::RefreshBorder);
    m_subscriptions.Add(SendType::RestaurantUnlock, this, &CameraMgr::LookAtTarget);
    m_subscriptions.Add(SendType::RefreshWorld, this, &CameraMgr::RefreshWorld);
    m_subscriptions.Add(SendType::FinishGuide, this, &CameraMgr::FinishGuide);
    m_subscriptions.Add(SendType::FocusOn, this, &CameraMgr::FocusOn);
}

void CameraMgr::ClearMsg() {
    m_subscriptions.Clear();
}

float CameraMgr::FovFor(int width, int height) {
    if (width <= 0 || height <= 0) return 60.f;
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    if (ratio >= 2.16f) return 70.f;
    if (ratio >= 1.77f) return 60.f;
    return 48.f;
}

void CameraMgr::InitFOV() {
    Camera* camera = MainCamera();
    if (!camera) return;
    const float fov = FovFor(ScreenWidth(), ScreenHeight());
    camera->fieldOfView = fov;
    // The main camera's child cameras draw parts of the same view and must match it.
    Transform* t = &camera->transform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (Camera* child = t->GetChild(i)->gameObject().GetComponent<Camera>()) child->fieldOfView = fov;
}

void CameraMgr::Update() {
    if (!canCtrl) return;
    Camera* camera = MainCamera();
    Engine* engine = Engine::Current();
    if (!camera || !engine) return;
    Transform* t = &camera->transform();
    const Vec3 next =
        math::SmoothDamp(t->Position(), targetPos, velocity, smoothTime, engine->Time().DeltaTime());
    // A camera at rest is left untouched, so that what follows it (panels kept on screen, labels turned
    // to it) sees it has not moved. Only a top-level camera's place is its position as given.
    if (t->Parent() || next != t->LocalPosition()) t->SetPosition(next);
}

void CameraMgr::RefreshBorder() {
    int floors = WorldMgr::Instance().GetUnlockFloorCount();
    floors = floors < 0 ? 0 : (floors > 3 ? 3 : floors);
    factory_min_z = FACTORY_MIN_Z - static_cast<float>(floors * floorHeight);
}

void CameraMgr::OnPointDown(const OnPointDownMsg& msg) {
    if (!canCtrl) return;
    const Vec3 p = msg.position;
    downPoint = Vec2(p.x, p.y);
    lastPos = targetPos;
}

void CameraMgr::OnDrag(const OnDragMsg& msg) {
    if (IsGuide() || !canCtrl || focusLock) return;
    const Vec3 raw = msg.position;
    const Vec2 p(raw.x, raw.y);
    if (glm::distance(p, downPoint) < 0.1f) return;
    const int width = ScreenWidth(), height = ScreenHeight();
    if (width <= 0 || height <= 0) return;
    const Vec2 d = p - downPoint;
    // Absolute from the press: right pans toward -x, up toward -z.
    const float x = lastPos.x - d.x / static_cast<float>(width) * moveMul;
    const float z = lastPos.z - moveMul * (d.y / static_cast<float>(height));
    Camera* camera = MainCamera();
    const Vec3 at = camera ? camera->transform().Position() : targetPos;
    const float maxX =
        at.z <= kRestaurantLaneZ && WorldMgr::Instance().CheckRestaurantUnlock() ? RESRURANT_MAX_X : 0.f;
    targetPos.x = ClampLowFirst(x, 0.f, maxX);
    targetPos.y = lastPos.y;
    const float maxZ = at.x > kRestaurantX ? RESRURANT_MAX_Z : FACTORY_MAX_Z;
    targetPos.z = ClampLowFirst(z, factory_min_z, maxZ);
}

void CameraMgr::OnPointUp() {
    // The camera keeps easing toward the last target.
}

void CameraMgr::LookAtTarget() {
    if (delayFocus) CoDelegator::StopRoutine(delayFocus);
    delayFocus = CoDelegator::StartRoutine(DelayFocus());
}

Routine CameraMgr::DelayFocus() {
    co_await WaitSeconds(kGlideDelay);
    focusLock = true;
    targetPos = kRestaurantView;
    co_await WaitSeconds(kGlideHold);
    focusLock = false;
    delayFocus = {};
}

void CameraMgr::RefreshWorld() {
    if (delayFocus) {
        CoDelegator::StopRoutine(delayFocus);
        delayFocus = {};
    }
    focusLock = false;
    canCtrl = true;
    targetPos = startPos;
    RefreshBorder();
}

void CameraMgr::FinishGuide() {
    targetPos.z = factory_min_z;
}

void CameraMgr::FocusOn() {
    targetPos = focusPos;
}

Camera* CameraMgr::MainCamera() const {
    Engine* engine = Engine::Current();
    if (!engine || !m_mainCamera.id) return nullptr;
    GameObject* go = engine->GetScene().Get(m_mainCamera);
    return go ? go->GetComponent<Camera>() : nullptr;
}

bool CameraMgr::IsGuide() {
    const IFirstRunGuide* guide = WorldMgr::Instance().Guide();
    return guide && guide->IsGuide();
}

int CameraMgr::ScreenWidth() {
    const Engine* engine = Engine::Current();
    return engine ? engine->ScreenWidth() : 0;
}

int CameraMgr::ScreenHeight() {
    const Engine* engine = Engine::Current();
    return engine ? engine->ScreenHeight() : 0;
}

}  // namespace fry
