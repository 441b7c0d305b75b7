// One-line helpers on scene objects and interface widgets: children by path, missing components, texts,
// sprites, colours, single coordinates of placement and pointer listeners.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "framework/refdata/SlotFormat.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventTrigger.h"

namespace fry {

class Graphic;
class Text;
class UIImage;

// The pointer events an EventTrigger has a listener list for.
enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

// Every helper does nothing (or gives null) when its object is missing.
class Util {
public:
    // The component T of the descendant at the slash-separated path below the object; null when the path
    // finds no child or the child has no T.
    template <class T>
    static T* GetChildControl(const GameObject* object, std::string_view path) {
        if (!object) return nullptr;
        Transform* child = object->transform().Find(path);
        return child ? child->gameObject().GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetChildControl(const Component* component, std::string_view path) {
        return component ? GetChildControl<T>(&component->gameObject(), path) : nullptr;
    }

    // The object's T, added first when it has none.
    template <class T>
    static T* AddMissingComponent(GameObject* object) {
        if (!object) return nullptr;
        if (T* existing = object->GetComponent<T>()) return existing;
        return object->AddComponent<T>();
    }
    template <class T>
    static T* AddMissingComponent(const Component* component) {
        return component ? AddMissingComponent<T>(&component->gameObject()) : nullptr;
    }

    // The label shows the text of str in the current language (str itself when it is no text key).
    static void SetText(Text* label, const std::string& str);
    // The number's shortest exact text, "." as decimal point.
    static void SetText(Text* label, float value);
    // "year-month-day" without zero padding: 2026-1-5.
    static void SetText(Text* label, const std::chrono::year_month_day& date);
    // str with the values put into its numbered slots ("{0}", "{1}", ...).
    template <class... Values>
    static void SetTextFormat(Text* label, const std::string& str, const Values&... values) {
        SetRawText(label, FormatSlotValues(str, values...));
    }

    // The picture "Atlas/<atlasName>/<spriteName>"; a missing one is logged and the image shows none. With
    // setNative the image takes the picture's size in pixels.
    static void SetSprite(UIImage* image, const std::string& spriteName, const std::string& atlasName,
                          bool setNative);
    // Replace the alpha and keep red, green and blue, or the other way round (images and labels alike).
    static void SetAlpha(Graphic* graphic, float a);
    static void SetRGB(Graphic* graphic, const Color& color);

    // Adds action to the trigger's list for that event; returns the id RemoveListener takes (0: no trigger).
    static int AddListener(EventTrigger* trigger, EventTriggerType kind,
                           UIEvent<const PointerEventData&>::Listener action);
    static void RemoveListener(EventTrigger* trigger, EventTriggerType kind, int listenerId);

    // One coordinate of the local position.
    static void SetPosX(Transform* node, float x);
    static void SetPosY(Transform* node, float y);
    static void SetPosZ(Transform* node, float z);
    // One local rotation angle, in degrees; the other two are kept.
    static void SetRotX(Transform* node, float angle);
    static void SetRotY(Transform* node, float angle);
    static void SetRotZ(Transform* node, float angle);
    // Uniform local scale.
    static void SetScale(Transform* node, float scale);

private:
    static void SetRawText(Text* label, std::string text);
};

}  // namespace fry
