// Keeps a panel floating in the world readable at the screen's sides: slid in when its edge is cut, hidden
// once its middle has left the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace fry {

class ComponentRegistry;

// On the object of a world canvas that faces the camera (a building's panel, a truck's card). Only the
// screen's left and right edges count: up and down the player pans along the lane anyway, and the HUD's
// bars cover those edges. The panel slides by moving its rectangle around its place (the canvas's pivot),
// so its position stays where the game put it.
class ScreenEdgeFit : public Component {
public:
    static constexpr std::string_view kName = "ScreenEdgeFit";

    struct Fit {
        float slide = 0.f;  // pixels to the right (negative: to the left)
        bool hidden = false;
    };
    // For a panel's rectangle on a screen this wide: slid wholly on screen while its middle is on it;
    // hidden once its middle is off; left as it is when it is wider than the screen.
    static Fit FitOnScreen(const UIRect& rect, float screenWidth);

    bool Hidden() const { return m_hidden; }
    float Slide() const { return m_slide; }

    static void Register(ComponentRegistry& registry);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void SetHidden(bool hidden);
    // The object's rectangle, looked up again only after something in the scene was destroyed.
    RectTransform* Rect();

    // What the last fit was worked out from: with the camera and the panel still, the fit stands. World
    // matrices stand for the camera's and the panel's place, turn and scale (their kept copies compare
    // cheaper than working those out, or the camera's view-projection, for every panel every frame).
    struct Placing {
        Mat4 cameraWorld{0.f};
        float fieldOfView = 0.f, nearClipPlane = 0.f, farClipPlane = 0.f;
        int screenHeight = 0;
        Mat4 world{0.f};
        Vec2 size{0.f};
        Vec2 pivot{0.f};  // the canvas's pivot as the fit left it
        int screenWidth = 0;
        bool operator==(const Placing&) const = default;
    };
    Placing m_placed;
    bool m_havePlaced = false;
    // Cheaper still: the transforms' world versions when the fit was last made sure of. They move on
    // whenever a transform or one of its parents is moved (even to where it was), so while neither has
    // moved on, and the camera is the same one, the matrices need not even be read.
    uint64_t m_cameraSeen = 0;  // the camera's creation index: another camera is another view
    uint64_t m_cameraVersion = 0;
    uint64_t m_version = 0;

    RectTransform* m_rect = nullptr;
    uint64_t m_rectIndex = 0;            // m_rect's creation index, to know it again among the object's own
    uint64_t m_rectSeen = ~uint64_t{0};  // the scene's destroy count when m_rect was last made sure of

    Vec2 m_pivot{0.5f};  // the template's pivot
    bool m_havePivot = false;
    bool m_hidden = false;
    float m_slide = 0.f;
};

}  // namespace fry
