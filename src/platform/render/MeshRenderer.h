// Draws one built-in shape on its object: shape, size, colour, fade, and a blob shadow on the ground.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/scene/Component.h"
#include "platform/tween/IFadeTarget.h"

namespace fry {

class ComponentRegistry;

class MeshRenderer : public Component, public IFadeTarget {
public:
    static constexpr int kDefaultSegments = 16;

    // Template fields.
    Primitive mesh = Primitive::Box;
    // Metres: box extents; cylinder, cone, capsule: x and z across, y high; sphere: x across; plane: x by z;
    // quad: x by y.
    Vec3 size{1.f};
    Vec3 offset{0.f};  // in the object's own space
    Color color{1.f};
    float alpha = 1.f;  // multiplies the colour's alpha; below 1 the mesh draws in the transparent pass
    bool unlit = false;
    int segments = kDefaultSegments;
    bool castShadow = false;  // a soft dark disc on the ground plane y = 0 below the object

    // Fades: tweens drive the alpha field.
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }

    // The colour the renderer uses: alpha folded in.
    Color FinalColor() const { return Color(Vec3(color), color.a * alpha); }
    bool IsTransparent() const { return color.a * alpha < 0.999f; }
    // The shape's size along x, y and z in its own space, before the object's scale.
    Vec3 Extents() const;
    // Object space to world, for a unit shape: the object's placement, the offset, then the size.
    Mat4 ModelMatrix() const;
    // For capsules: total height over width, which picks the mesh (the ends must stay round).
    float CapsuleAspect() const;

    static void Register(ComponentRegistry& registry);

private:
    SceneList ListedAs() const final { return SceneList::Mesh; }
};

}  // namespace fry
