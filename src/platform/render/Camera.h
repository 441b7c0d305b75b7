// A perspective camera: view and projection, world-to-viewport and screen-to-ray conversions.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fry {

class ComponentRegistry;

class Camera : public Component {
public:
    // Template fields.
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor{0.53f, 0.78f, 0.92f, 1.f};
    // When set, the background is a vertical gradient from backgroundColor (top) to this (bottom).
    bool gradient = false;
    Color backgroundBottom{0.95f, 0.92f, 0.85f, 1.f};
    bool clearColor = true;  // false: draws over what earlier cameras drew (a child camera)
    float depth = 0.f;       // cameras draw in increasing depth
    uint32_t cullingMask = 0xffffffffu;
    bool isMain = false;  // the main camera; else the first active camera counts as main

    // The pixel size of the screen it draws to; the engine keeps it current, tests may set it.
    void SetPixelSize(int width, int height);
    int PixelWidth() const { return m_pixelWidth; }
    int PixelHeight() const { return m_pixelHeight; }
    float Aspect() const { return m_pixelHeight > 0 ? float(m_pixelWidth) / float(m_pixelHeight) : 1.f; }

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    // Kept from the last call while the camera's place, turn, lens and screen stay the same: the world's
    // panels and billboards ask for it many times a frame.
    const Mat4& ViewProjectionMatrix() const;

    // x, y in 0..1 from the bottom-left of the view; z the distance in front of the camera (negative behind).
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // x, y in screen pixels from the bottom-left; z as above.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    // The main camera of the scene: the first active one marked isMain, else the first active camera.
    static Camera* Main(const class Scene& scene);
    // The active and enabled cameras in creation order (from the scene's camera list).
    static std::vector<Camera*> ActiveCameras(const class Scene& scene);
    static void Register(ComponentRegistry& registry);

private:
    SceneList ListedAs() const final { return SceneList::Camera; }

    int m_pixelWidth = 540;
    int m_pixelHeight = 960;

    // What the kept view-projection was worked out from.
    struct ViewProjectionKey {
        Vec3 position{0.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
        float fieldOfView = 0.f, nearClipPlane = 0.f, farClipPlane = 0.f;
        int pixelWidth = 0, pixelHeight = 0;
        bool operator==(const ViewProjectionKey&) const = default;
    };
    mutable ViewProjectionKey m_viewProjectionKey;
    mutable Mat4 m_viewProjection{1.f};
    mutable bool m_haveViewProjection = false;
};

}  // namespace fry
