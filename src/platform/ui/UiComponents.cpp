// Registers the interface's component types and the template forms of their enumerations.
#include "platform/ui/UiComponents.h"

#include <array>
#include <string>

#include "platform/scene/ComponentFields.h"
#include "platform/scene/JsonEnum.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UIImage.h"

namespace fry {

namespace {

// Each table is matched to its enumeration by position, since the helpers get nothing but the
// value and the table. A new or moved enumerator therefore needs the same change here, and the
// array size must follow. The strings are what templates contain, so changing one breaks the
// templates that use it.
constexpr std::array<const char*, 2> kRenderModes{"ScreenSpaceOverlay", "WorldSpace"};
constexpr std::array<const char*, 2> kImageTypes{"Simple", "Filled"};
// For example FillMethod::Radial360 has the value 2 and its name stands at index 2.
constexpr std::array<const char*, 3> kFillMethods{"Horizontal", "Vertical", "Radial360"};
constexpr std::array<const char*, 2> kTransitions{"None", "ColorTint"};
// Row by row from the top, three to a row: the index is row * 3 + column, so "MiddleRight" is 1 *
// 3 + 2 = 5.
constexpr std::array<const char*, 9> kAnchors{"UpperLeft",  "UpperCenter",  "UpperRight",
                                              "MiddleLeft", "MiddleCenter", "MiddleRight",
                                              "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

// The json library finds these pairs by argument-dependent lookup, so they must stay in the
// namespace of the enumerations and outside the unnamed one above. Without them it would fall back
// to writing enumerations as plain integers.
void to_json(nlohmann::json& j, RenderMode v) {
    j = WriteEnum(v, kRenderModes);
}
void from_json(const nlohmann::json& j, RenderMode& v) {
    ReadEnum(j, v, kRenderModes, "canvas render mode");
}
void to_json(nlohmann::json& j, ImageType v) {
    j = WriteEnum(v, kImageTypes);
}
void from_json(const nlohmann::json& j, ImageType& v) {
    ReadEnum(j, v, kImageTypes, "image type");
}
void to_json(nlohmann::json& j, FillMethod v) {
    j = WriteEnum(v, kFillMethods);
}
void from_json(const nlohmann::json& j, FillMethod& v) {
    ReadEnum(j, v, kFillMethods, "fill method");
}
void to_json(nlohmann::json& j, ButtonTransition v) {
    j = WriteEnum(v, kTransitions);
}
void from_json(const nlohmann::json& j, ButtonTransition& v) {
    ReadEnum(j, v, kTransitions, "button transition");
}
void to_json(nlohmann::json& j, TextAnchor v) {
    j = WriteEnum(v, kAnchors);
}
void from_json(const nlohmann::json& j, TextAnchor& v) {
    ReadEnum(j, v, kAnchors, "text alignment");
}

// The strings are the component names and keys used in templates, so a member can be renamed
// freely in code while its string stays. The member pointer tells Field the value's type, and
// enumerations such as renderMode are converted by the functions above.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    registry.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("faceCamera", &Canvas::faceCamera)
        .Field("dynamicPixelsPerUnit", &Canvas::dynamicPixelsPerUnit);
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    registry.Register<GraphicRaycaster>("GraphicRaycaster")
        .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    // Fields declared on the shared base name their type explicitly: the member belongs to Graphic.
    registry.Register<UIImage>("Image")
        .Field<Color>("color", &UIImage::color)
        .Field<bool>("raycastTarget", &UIImage::raycastTarget)
        .Field("sprite", &UIImage::sprite)
        .Field("imageType", &UIImage::type)  // "type" names the component itself in a template
        .Field("fillMethod", &UIImage::fillMethod)
        .Field("fillOrigin", &UIImage::fillOrigin)
        .Field("fillAmount", &UIImage::fillAmount)
        .Field("fillClockwise", &UIImage::fillClockwise)
        .Field("preserveAspect", &UIImage::preserveAspect);
    // `color` and `raycastTarget` come from Graphic here too, hence the explicit types; the other
    // members are Text's own and their types are deduced.
    registry.Register<Text>("Text")
        .Field<Color>("color", &Text::color)
        .Field<bool>("raycastTarget", &Text::raycastTarget)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("wrap", &Text::wrap);
    // Shadow declares these three members itself, so nothing needs to be spelled out.
    registry.Register<Shadow>("Shadow")
        .Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance)
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
    // Outline inherits the same three from Shadow. &Outline::effectColor is then a pointer to a
    // member of Shadow, which does not match the registered type by deduction; naming the value
    // type lets it convert.
    registry.Register<Outline>("Outline")
        .Field<Color>("effectColor", &Outline::effectColor)
        .Field<Vec2>("effectDistance", &Outline::effectDistance)
        .Field<bool>("useGraphicAlpha", &Outline::useGraphicAlpha);
    registry.Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("transition", &Button::transition)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
    // Registered without fields: a template can add the component but has nothing to set on it.
    registry.Register<EventTrigger>("EventTrigger");
    // TextMesh has a `color` member of its own and does not share the one in Graphic, so its type
    // is deduced like the rest. A field added to the class stays out of reach of templates until
    // it is listed here.
    registry.Register<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("color", &TextMesh::color)
        .Field("alignment", &TextMesh::alignment)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("faceCamera", &TextMesh::faceCamera)
        .Field("outlineColor", &TextMesh::outlineColor)
        .Field("outlineWidth", &TextMesh::outlineWidth);
}

}  // namespace fry
