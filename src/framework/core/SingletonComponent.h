// The base of single-instance scene components: T::Instance() finds the one T in the scene or creates it.
#pragma once

#include <string>

#include "framework/core/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {

class SingletonComponentBase : public Component {
public:
    // The scene that Instance() searches and creates in: the one set here, else the engine's current scene.
    // Tests and tools that run a scene without an engine set their own; null goes back to the engine's.
    static void SetScene(Scene* scene);
    static Scene* CurrentScene();

protected:
    // Logs the duplicate warning and destroys this component together with its scene object.
    void DestroyDuplicate(const std::string& typeName);
    // The logged error when Instance() has no scene to look in.
    static void ReportNoScene(const std::string& typeName);
};

// T derives from SingletonComponent<T>. A T created while another one is the instance destroys itself at its
// creation step (Awake); a derived class that replaces Awake calls SingletonComponent<T>::Awake() to keep
// that.
template <class T>
class SingletonComponent : public SingletonComponentBase {
public:
    // The first active T of the scene, else a T on a new scene object named after the class; null (with an
    // error logged) only when there is no scene at all.
    static T* Instance() {
        if (!m_instance) {
            Scene* scene = CurrentScene();
            if (!scene) {
                ReportNoScene(TypeName<T>());
                return nullptr;
            }
            Adopt(*scene);
            if (!m_instance) {
                T* created = scene->CreateGameObject(TypeName<T>())->template AddComponent<T>();
                // Its Awake has normally adopted it already; a replaced Awake may not have.
                if (!m_instance) m_instance = created;
            }
        }
        return static_cast<T*>(m_instance);
    }

    ~SingletonComponent() override {
        if (m_instance == this) m_instance = nullptr;
    }

protected:
    void Awake() override {
        // The component's own scene: it may be awoken before any engine or test scene is chosen.
        if (!m_instance) Adopt(scene());
        if (m_instance != this) DestroyDuplicate(TypeName<T>());
    }

private:
    static void Adopt(const Scene& scene) {
        if (T* found = scene.FindObjectOfType<T>()) m_instance = found;
    }

    // Kept as the base type so the destructor compares without touching the already destroyed T part.
    static inline SingletonComponent<T>* m_instance = nullptr;
};

}  // namespace fry
