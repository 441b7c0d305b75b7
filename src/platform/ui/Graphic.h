// The base of drawn interface elements (images and texts): colour, hit-test flag, and their geometry.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/tween/IFadeTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace fry {

class Canvas;
class UISystem;

struct GraphicBuildContext {
    UIRect rect;                // the element's rectangle in its own units
    float pixelsPerUnit = 1.f;  // raster scale for text
    UISystem* ui = nullptr;     // sprites and glyphs
};

class Graphic : public UIBehaviour, public IFadeTarget {
public:
    // Template fields.
    Color color{1.f, 1.f, 1.f, 1.f};
    bool raycastTarget = true;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    // The nearest enabled canvas on this object or above it; nullptr outside any canvas.
    Canvas* GetCanvas() const;
    // When it registered with its canvas (it does when enabled): the hit test's tie-break.
    uint64_t RegistrationOrder() const { return m_registration; }

    // Appends triangles in the element's own units with vertex colours from `color`, and says which texture
    // they use (nullptr: plain colour).
    virtual void Populate(const GraphicBuildContext& ctx, std::vector<UIVertex>& out,
                          const TextureSource*& texture) = 0;

    // Two triangles; uvMin is the texture's top-left corner of the quad.
    static void AddQuad(std::vector<UIVertex>& out, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                        const Color& c);

protected:
    Graphic() : UIBehaviour(Kind::Graphic) {}
    void OnEnable() override;
    void OnTransformParentChanged() override;

private:
    friend class UISystem;
    // Registers with the canvas above unless already registered there.
    void EnsureRegistered(Canvas& canvas);

    uint64_t m_registration = 0;
    uint64_t m_registeredCanvas = 0;  // object id of the canvas registered with
    // A button's tint for this graphic, valid in the layout pass it was stamped with.
    Color m_tint{1.f};
    uint64_t m_tintPass = 0;
};

}  // namespace fry
