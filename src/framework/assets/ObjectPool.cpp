// Handing out and taking back pooled scene objects.
#include "framework/assets/ObjectPool.h"

#include "framework/assets/LocalAssetMgr.h"
#include "framework/core/SingletonComponent.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace fry {

// Hands out scene objects built from templates and takes them back for reuse. The Get forms all
// lead to GetGO, which first asks TakeFree for a waiting object and only then instantiates the
// template. Recycle closes the loop by filing the object under the name that GetGO gave it. Init
// has to run first, because poolTrans, the parent for the forms without one, is null until then.
void ObjectPool::Init() {
    Scene* scene = SingletonComponentBase::CurrentScene();
    if (!scene) {
        Log::Error("ObjectPool Init: no scene to create the Pool object in");
        return;
    }
    poolTrans = &scene->CreateGameObject("Pool")->transform();
}

GameObject* ObjectPool::Get(std::string_view path, const PoolName& templateName, Transform* parentTrans,
                            bool isResetPos) {
    return GetGO(path, templateName, parentTrans, isResetPos);
}

GameObject* ObjectPool::Get(std::string_view path, const PoolName& templateName, bool isResetPos) {
    return GetGO(path, templateName, poolTrans, isResetPos);
}

GameObject* ObjectPool::Get(const PoolName& templateName, Transform* parentTrans, bool isResetPos) {
    return GetGO({}, templateName, parentTrans, isResetPos);
}

GameObject* ObjectPool::Get(const PoolName& templateName, bool isResetPos) {
    return GetGO({}, templateName, poolTrans, isResetPos);
}

GameObject* ObjectPool::TakeFree(Scene& scene, const std::string& key) {
    auto it = poolDic.find(key);
    if (it == poolDic.end()) return nullptr;
    std::deque<ObjectHandle>& list = it->second;
    while (!list.empty()) {
        // Handles are stored instead of pointers, so an object destroyed while waiting shows up as
        // null or as marked destroyed. It is popped either way and the search moves to the next.
        GameObject* go = scene.Get(list.front());
        list.pop_front();
        if (go && !go->IsDestroyed()) return go;
    }
    return nullptr;
}

GameObject* ObjectPool::GetGO(std::string_view path, const PoolName& templateName, Transform* parentTrans,
                              bool isResetPos) {
    Scene* scene = SingletonComponentBase::CurrentScene();
    if (!scene) {
        Log::Error("ObjectPool Get " + templateName.text + ": no scene to place it in");
        return nullptr;
    }
    const std::string& name = templateName.text;
    const std::string key = name + "(Clone)";
    GameObject* go = TakeFree(*scene, key);
    if (go) {
        // Local values stay: the object keeps its old local placement under the new parent.
        go->transform().SetParent(parentTrans, false);
    } else {
        TemplatePtr t;
        // Templates are remembered by name alone, so path matters only the first time a name is
        // loaded.
        if (auto known = GODic.find(name); known != GODic.end()) {
            t = known->second;
        } else {
            // Path "NPC" and name "NPC_worker" give "NPC/NPC_worker", to which Load_Template adds
            // its own "Prefab/".
            t = LocalAssetMgr::Instance().Load_Template(path.empty() ? name : std::string(path) + "/" + name);
            if (!t) return nullptr;
            GODic[name] = t;
        }
        go = scene->Instantiate(*t, parentTrans);
    }
    // Recycle files by current name, so this must equal the key TakeFree searches for.
    go->SetName(key);
    if (isResetPos) {
        go->transform().SetLocalPosition(Vec3(0.f));
        go->transform().SetLocalEulerAngles(Vec3(0.f));
    }
    // Comes last, so a reused object already has its parent, name and position when it wakes.
    go->SetActive(true);
    return go;
}

GameObject* ObjectPool::Recycle(GameObject* o, bool isResetParent) {
    if (!o) {
        Log::Warning("ObjectPool Recycle: no object given");
        return nullptr;
    }
    poolDic[o->Name()].push_back(o->Handle());
    if (isResetParent) o->transform().SetParent(poolTrans, false);
    // Deactivated after the move, and the caller gets the same pointer back although the pool may
    // now hand that object out again.
    o->SetActive(false);
    return o;
}

void ObjectPool::Clear() {
    GODic.clear();
    poolDic.clear();
    allPoolDic.clear();
}

}  // namespace fry
