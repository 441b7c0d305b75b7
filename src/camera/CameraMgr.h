// The game camera: the point it eases toward, the band it may pan in, its glides and its field of view.
#pragma once

#include "framework/core/Messages.h"
#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"
#include "platform/core/Math.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Routines.h"
#include "platform/scene/GameObject.h"

namespace fry {

class Camera;

// The camera looks down on the world from above the factory's lane (x = 0, from FACTORY_MAX_Z down to a
// bottom that each unlocked floor lowers) and, once the restaurant is open, along a lane at the bottom
// that leads sideways to it. A drag pans the target from where the press left it; the camera eases toward
// the target every frame and is never placed on it.
class CameraMgr : public Singleton<CameraMgr> {
public:
    static constexpr float FACTORY_MAX_Z = 13.22f;
    static constexpr float FACTORY_MIN_Z = -3.82f;
    static constexpr float RESRURANT_MAX_X = 15.5f;
    static constexpr float RESRURANT_MAX_Z = -9.5f;
    // How long the restaurant glide waits after the opening, then how long it holds the camera there.
    static constexpr float kGlideDelay = 2.f;
    static constexpr float kGlideHold = 2.f;

    CameraMgr() = default;

    // Takes the scene's main camera and its start position, sets the lower border and the field of view,
    // and subscribes the handlers.
    void Init();
    // The field of view by the screen's shape, on the main camera and the cameras of its direct children.
    void InitFOV();
    // The per-frame step: the camera eases toward the target.
    void Update();
    void Clear();
    void InitMsg();
    void ClearMsg();

    // factory_min_z from the current world's unlocked floors (0 to 3 count); the camera does not move.
    void RefreshBorder();
    // Message handlers; the pointer ones read the screen position.
    void OnPointDown(const OnPointDownMsg& msg);
    void OnDrag(const OnDragMsg& msg);
    void OnPointUp();
    void LookAtTarget();
    void RefreshWorld();
    void FinishGuide();
    void FocusOn();

    // The field of view for a screen of this size: 70, 60 or 48 degrees from tall to square.
    static float FovFor(int width, int height);
    // The main camera taken at Init, while it still exists.
    Camera* MainCamera() const;

    float moveMul = 15.f;
    float factory_min_z = FACTORY_MIN_Z;
    Vec2 downPoint{0.f};
    Vec3 lastPos{0.f};
    Vec3 targetPos{0.f};
    int floorHeight = 6;
    Vec3 velocity{0.f};
    float smoothTime = 0.2f;
    bool canCtrl = true;
    Vec3 startPos{0.f};
    Vec3 focusPos{12.5f, 13.7f, -17.f};
    RoutineHandle delayFocus;
    bool focusLock = false;

private:
    Routine DelayFocus();
    static bool IsGuide();
    static int ScreenWidth();
    static int ScreenHeight();

    ObjectHandle m_mainCamera;
    Subscriptions m_subscriptions;
};

}  // namespace fry
