// The pool of scene objects: copies of templates handed out by name and taken back for reuse.
#pragma once

#include <concepts>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/core/Singleton.h"
#include "framework/core/TypeName.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TemplatePtr.h"

namespace fry {

class Scene;
class Transform;

// The name of a template as callers give it: a text, or a number whose decimal form is the name.
struct PoolName {
    PoolName(std::string_view name) : text(name) {}
    PoolName(const std::string& name) : text(name) {}
    PoolName(const char* name) : text(name ? name : "") {}
    template <std::integral I>
    requires(!std::is_same_v<I, bool> && !std::is_same_v<I, char>) PoolName(I number)
        : text(std::to_string(number)) {}
    std::string text;
};

// Every object handed out is named after its template with "(Clone)" added, and a returned object is filed
// under its current name, so only objects still carrying that name are handed out again, oldest first. Free
// objects wait inactive under the "Pool" object. Objects live in the scene that SingletonComponent uses.
class ObjectPool : public Singleton<ObjectPool> {
public:
    ObjectPool() = default;

    // Inactive objects waiting for reuse, by object name.
    std::unordered_map<std::string, std::deque<ObjectHandle>> poolDic;
    // Templates loaded so far, by template name.
    std::unordered_map<std::string, TemplatePtr> GODic;
    // Free plain objects of GetObj / RecycleObj, by class name.
    std::unordered_map<std::string, std::vector<std::shared_ptr<void>>> allPoolDic;
    // The "Pool" object's node; free objects wait under it.
    Transform* poolTrans = nullptr;

    // Creates the "Pool" object.
    void Init();

    // A free copy of the template, else a new one (the template is loaded from "Prefab/" + path + "/" + name
    // the first time), placed under parentTrans (null: a scene root; the forms without it use the pool's
    // node), named name + "(Clone)" and active. With isResetPos its local position and rotation are zeroed;
    // otherwise it keeps its local placement. Null, with the loader's error logged, when the template is
    // missing.
    GameObject* Get(std::string_view path, const PoolName& templateName, Transform* parentTrans,
                    bool isResetPos);
    GameObject* Get(std::string_view path, const PoolName& templateName, bool isResetPos);
    GameObject* Get(const PoolName& templateName, Transform* parentTrans, bool isResetPos);
    GameObject* Get(const PoolName& templateName, bool isResetPos);
    GameObject* GetGO(std::string_view path, const PoolName& templateName, Transform* parentTrans,
                      bool isResetPos);

    // Files the object under its current name, moves it under the pool's node when asked, and deactivates it.
    // Any object is taken; the pool does not check for one given back twice.
    GameObject* Recycle(GameObject* o, bool isResetParent);

    Transform* PoolTrans() const { return poolTrans; }
    Transform* GetTrans() const { return poolTrans; }

    // Forgets templates and waiting objects; the objects stay in the scene.
    void Clear();

    // Reuse of plain objects: a returned T, else a new one.
    template <class T>
    std::shared_ptr<T> GetObj() {
        std::vector<std::shared_ptr<void>>& list = allPoolDic[TypeName<T>()];
        if (list.empty()) return std::make_shared<T>();
        std::shared_ptr<T> obj = std::static_pointer_cast<T>(list.front());
        list.erase(list.begin());
        return obj;
    }
    template <class T>
    void RecycleObj(std::shared_ptr<T> obj) {
        if (obj) allPoolDic[TypeName<T>()].push_back(std::move(obj));
    }

private:
    // Takes the oldest live object filed under key, dropping any that were destroyed meanwhile.
    GameObject* TakeFree(Scene& scene, const std::string& key);
};

}  // namespace fry
