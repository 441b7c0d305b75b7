// The billboard behaviour.
#include "simulation/behaviours/LookAtCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {

// Copies the camera's rotation instead of aiming at its position, so objects stay parallel to the
// view; without a main camera the last rotation stays.
void LookAtCamera::Update() {
    if (!gameObject().ActiveInHierarchy()) return;
    const Camera* camera = Camera::Main(scene());
    if (!camera) return;
    transform().SetRotation(camera->transform().Rotation());
}

}  // namespace fry
