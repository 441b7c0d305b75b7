// A perspective camera.
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/ComponentFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {

// Sizes of zero or less become 1, so Aspect and ScreenPointToRay can divide by them.
void Camera::SetPixelSize(int width, int height) {
    m_pixelWidth = width > 0 ? width : 1;
    m_pixelHeight = height > 0 ? height : 1;
}

Mat4 Camera::ViewMatrix() const {
    // The camera looks along its own +z; no scale takes part in the view.
    const Transform& t = transform();
    // Moving after turning gives the camera's place in the world; the inverse takes world points
    // into camera space.
    const Mat4 world = glm::translate(Mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    // The limits keep the matrix finite: a view of 0 or 180 degrees has no usable tangent, and
    // equal planes would divide by zero. With both planes at 0, near becomes 0.0001 and far
    // 0.0011.
    const float fov = glm::clamp(fieldOfView, 1.f, 179.f);
    const float n = nearClipPlane > 1e-4f ? nearClipPlane : 1e-4f;
    const float f = farClipPlane > n + 1e-3f ? farClipPlane : n + 1e-3f;
    // Left-handed to match the +z view, with depth from -1 to 1, which ViewportPointToRay relies
    // on.
    return glm::perspectiveLH_NO(glm::radians(fov), Aspect(), n, f);
}

// The key must hold every input of the two matrices: one left out would leave a stale result after
// it changes. The reference is to the kept matrix, which a later call may overwrite, so copy it to
// hold on to a value.
const Mat4& Camera::ViewProjectionMatrix() const {
    const Transform& t = transform();
    const ViewProjectionKey key{t.Position(), t.Rotation(), fieldOfView,  nearClipPlane,
                                farClipPlane, m_pixelWidth, m_pixelHeight};
    if (!m_haveViewProjection || !(key == m_viewProjectionKey)) {
        m_viewProjection = ProjectionMatrix() * ViewMatrix();
        m_viewProjectionKey = key;
        m_haveViewProjection = true;
    }
    return m_viewProjection;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 clip = ViewProjectionMatrix() * Vec4(world, 1.f);
    const float w = clip.w;
    // A point level with the camera has no projection; the view's centre at distance 0 stands in
    // for it.
    if (std::abs(w) < 1e-7f) return Vec3(0.5f, 0.5f, 0.f);
    const Vec2 ndc = Vec2(clip.x, clip.y) / w;
    // With this projection w is the distance along the camera's forward. An ndc.x of 0.5 gives
    // 0.75, which is pixel 405 on a 540 wide screen. Behind the camera the negative w flips x and
    // y, so check z first.
    return Vec3((ndc.x + 1.f) * 0.5f, (ndc.y + 1.f) * 0.5f, w);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return Vec3(v.x * float(m_pixelWidth), v.y * float(m_pixelHeight), v.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const Ray r = ViewportPointToRay(Vec2(viewport));
    // The ray's direction is not along the view axis; scale so that z counts along the camera's forward.
    const float along = glm::dot(r.direction, transform().Forward());
    const Vec3 camPos = transform().Position();
    if (std::abs(along) < 1e-6f) return camPos;
    // For z = 10 and a ray with along = 0.8, the point lies 12.5 down the ray.
    return camPos + r.direction * (viewport.z / along);
}

// Undoes the projection for one point on the near plane and one on the far plane, and joins them.
// The ray therefore starts on the near plane, not at the camera.
Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const Mat4 inv = glm::inverse(ViewProjectionMatrix());
    const Vec2 ndc = viewport * 2.f - 1.f;
    Vec4 n = inv * Vec4(ndc, -1.f, 1.f);
    Vec4 f = inv * Vec4(ndc, 1.f, 1.f);
    n /= n.w;
    f /= f.w;
    Ray r;
    r.origin = Vec3(n);
    r.direction = glm::normalize(Vec3(f) - Vec3(n));
    return r;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    return ViewportPointToRay(Vec2(screen.x / float(m_pixelWidth), screen.y / float(m_pixelHeight)));
}

Camera* Camera::Main(const Scene& scene) {
    // Asked many times a frame (billboards, world canvases, the hit test): the scene's short camera list,
    // not a walk over every component.
    Camera* first = nullptr;
    for (Component* listed : scene.Listed(SceneList::Camera)) {
        if (!listed->IsActiveAndEnabled()) continue;
        auto* c = static_cast<Camera*>(listed);
        // A marked camera wins at once, even after unmarked ones; with no active camera the result
        // is null.
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::ActiveCameras(const Scene& scene) {
    std::vector<Camera*> out;
    // Kept in list order; depth plays no part here.
    for (Component* listed : scene.Listed(SceneList::Camera))
        if (listed->IsActiveAndEnabled()) out.push_back(static_cast<Camera*>(listed));
    return out;
}

void Camera::Register(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("gradient", &Camera::gradient)
        .Field("backgroundBottom", &Camera::backgroundBottom)
        .Field("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("isMain", &Camera::isMain);
}

}  // namespace fry
