// The base of each window class T: T::Instance() and the registration of T under its class name.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/ObjectRef.h"
#include "framework/window/BaseWindow.h"
#include "framework/window/WindowMgr.h"
#include "platform/scene/ComponentRegistry.h"

namespace fry {

// Every window class derives as `class MapWindow : public BaseWindowWrapper<MapWindow>` and names itself
// with `static constexpr std::string_view kClassName = "MapWindow";` (its class name without namespace): it
// is the name WindowMgr opens it by, the template "ui/Win_MapWindow" is loaded for it, and templates name
// its component type by it.
template <class T>
class BaseWindowWrapper : public BaseWindow {
public:
    // The window, created (hidden, not opened) on first use; null when its creation failed or the window
    // of that name is not a T.
    static T* Instance() {
        if (!instance_.Get())
            instance_ =
                ObjectRef<T>(dynamic_cast<T*>(WindowMgr::Instance().GetWindow(std::string(T::kClassName))));
        return instance_.Get();
    }

    std::string_view WindowName() const override { return T::kClassName; }

    // Makes the class known to templates under its class name; window classes with template fields of their
    // own add them to the builder returned.
    static ComponentRegistry::Builder<T> Register(ComponentRegistry& registry) {
        return registry.Register<T>(std::string(T::kClassName));
    }

private:
    static inline ObjectRef<T> instance_;
};

}  // namespace fry
