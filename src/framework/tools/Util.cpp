// One-line helpers on scene objects and interface widgets.
#include "framework/tools/Util.h"

#include "framework/assets/LocalAssetMgr.h"
#include "framework/refdata/RefLanguage.h"
#include "framework/tools/NumberFormat.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace fry {
namespace {

// Applies small changes to widgets and scene nodes through pointers that may be null, in which
// case nothing happens. Placement setters go through two axis helpers that read the whole vector,
// replace one coordinate and write it back. Text setters end in a plain assignment to the label,
// and only the string overload looks its argument up in the language table first. Listener calls
// share one switch that maps an event kind to the trigger's own list, with null for a value
// outside the enumerators.
UIEvent<const PointerEventData&>* EventOf(EventTrigger& trigger, EventTriggerType kind) {
    switch (kind) {
        case EventTriggerType::PointerEnter:
            return &trigger.onPointerEnter;
        case EventTriggerType::PointerExit:
            return &trigger.onPointerExit;
        case EventTriggerType::PointerDown:
            return &trigger.onPointerDown;
        case EventTriggerType::PointerUp:
            return &trigger.onPointerUp;
        case EventTriggerType::PointerClick:
            return &trigger.onPointerClick;
    }
    return nullptr;
}

// The axis indexes the vector: 0 is x, 1 is y, 2 is z. With a position of (3, 4, 5), axis 1 and
// value 9 the node ends at (3, 9, 5).
void SetPosAxis(Transform* node, int axis, float value) {
    if (!node) return;
    Vec3 p = node->LocalPosition();
    p[axis] = value;
    node->SetLocalPosition(p);
}

void SetRotAxis(Transform* node, int axis, float angle) {
    if (!node) return;
    Vec3 e = node->LocalEulerAngles();
    e[axis] = angle;
    node->SetLocalEulerAngles(e);
}

}  // namespace

void Util::SetRawText(Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

void Util::SetText(Text* label, const std::string& str) {
    if (label) label->text = RefLanguage::GetValue(str);
}

// Goes to SetRawText rather than the string overload, so the digits are never looked up as a text
// key.
void Util::SetText(Text* label, float value) {
    SetRawText(label, NumberFormat::Shortest(value));
}

void Util::SetText(Text* label, const std::chrono::year_month_day& date) {
    if (!label) return;
    label->text = std::to_string(static_cast<int>(date.year())) + "-" +
                  std::to_string(static_cast<unsigned>(date.month())) + "-" +
                  std::to_string(static_cast<unsigned>(date.day()));
}

void Util::SetSprite(UIImage* image, const std::string& spriteName, const std::string& atlasName,
                     bool setNative) {
    if (!image) return;
    SpritePtr sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (!sprite) Log::Error("Sprite is null " + atlasName + "/" + spriteName);
    // Read before the sprite is moved into the image, because the pointer no longer holds it
    // afterwards. A missing sprite gives a size of zero, which setNative then applies.
    const Vec2 nativeSize = sprite ? sprite->size : Vec2(0.f);
    image->SetSprite(std::move(sprite));
    if (!setNative) return;
    // The native size as the interface understands it: anchors together, the size in pixels.
    if (RectTransform* rect = image->gameObject().GetComponent<RectTransform>()) {
        // With both anchors at one point the parent's size no longer adds to the rectangle, so
        // sizeDelta alone is its size.
        rect->anchorMax = rect->anchorMin;
        rect->sizeDelta = nativeSize;
    }
}

void Util::SetAlpha(Graphic* graphic, float a) {
    if (graphic) graphic->color.a = a;
}

// The alpha of the passed colour is ignored; the graphic keeps its own.
void Util::SetRGB(Graphic* graphic, const Color& color) {
    if (graphic) graphic->color = Color(color.r, color.g, color.b, graphic->color.a);
}

int Util::AddListener(EventTrigger* trigger, EventTriggerType kind,
                      UIEvent<const PointerEventData&>::Listener action) {
    if (!trigger) return 0;
    UIEvent<const PointerEventData&>* event = EventOf(*trigger, kind);
    // An event kind without a list also gives 0, and the action is then dropped.
    return event ? event->AddListener(std::move(action)) : 0;
}

void Util::RemoveListener(EventTrigger* trigger, EventTriggerType kind, int listenerId) {
    if (!trigger) return;
    if (UIEvent<const PointerEventData&>* event = EventOf(*trigger, kind)) event->RemoveListener(listenerId);
}

void Util::SetPosX(Transform* node, float x) {
    SetPosAxis(node, 0, x);
}
void Util::SetPosY(Transform* node, float y) {
    SetPosAxis(node, 1, y);
}
void Util::SetPosZ(Transform* node, float z) {
    SetPosAxis(node, 2, z);
}
void Util::SetRotX(Transform* node, float angle) {
    SetRotAxis(node, 0, angle);
}
void Util::SetRotY(Transform* node, float angle) {
    SetRotAxis(node, 1, angle);
}
void Util::SetRotZ(Transform* node, float angle) {
    SetRotAxis(node, 2, angle);
}

void Util::SetScale(Transform* node, float scale) {
    if (node) node->SetLocalScale(Vec3(scale));
}

}  // namespace fry
