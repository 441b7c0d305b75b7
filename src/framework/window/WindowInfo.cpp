// The template fields of a window's settings.
#include "framework/window/WindowInfo.h"

#include "platform/scene/ComponentFields.h"

namespace fry {

// Ties each setting to the template key that fills it, so the strings belong to the template
// format: a member can be renamed freely, but a changed key no longer matches templates written
// with the old one.
void WindowInfo::Register(ComponentRegistry& registry) {
    registry.Register<WindowInfo>("WindowInfo")
        .Field("windowType", &WindowInfo::windowType)
        .Field("openAnimType", &WindowInfo::openAnimType)
        .Field("closeAnimType", &WindowInfo::closeAnimType)
        .Field("animTime", &WindowInfo::animTime)
        .Field("closeOnEmpty", &WindowInfo::closeOnEmpty)
        .Field("mask", &WindowInfo::mask)
        .Field("defaultPos", &WindowInfo::defaultPos)
        .Field("openPos", &WindowInfo::openPos)
        .Field("group", &WindowInfo::group);
}

}  // namespace fry
