// Finding a window's children by path, with a logged line for each one its template lacks.
#pragma once

#include <string>
#include <string_view>

#include "framework/tools/Util.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fry {

// Every child a window names is part of its template, so a missing one is an asset fault: it is logged with
// the owner's name and the window goes on without that element.
class WindowParts {
public:
    WindowParts(const char* owner, const GameObject* root) : m_owner(owner), m_root(root) {}

    // The T on the object at path below the root; null (logged) when either is missing.
    template <class T>
    T* Need(std::string_view path, const char* what) const {
        T* found = Util::GetChildControl<T>(m_root, path);
        if (!found) Missing(path, what);
        return found;
    }
    // The object at path below the root; null (logged) when missing.
    Transform* NeedChild(std::string_view path) const {
        Transform* found = m_root ? m_root->transform().Find(path) : nullptr;
        if (!found) Missing(path, "object");
        return found;
    }

private:
    void Missing(std::string_view path, const char* what) const {
        Log::Error(std::string(m_owner) + ": " + (m_root ? m_root->Name() : std::string("(none)")) +
                   " has no " + what + " at \"" + std::string(path) + "\"; it goes on without it");
    }

    const char* m_owner;
    const GameObject* m_root;
};

}  // namespace fry
