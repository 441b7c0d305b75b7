// The world view: binding and tearing down a world instance.
#include "simulation/views/WorldView.h"

#include <string>
#include <vector>

#include "economy/worlds/WorldInfo.h"
#include "framework/assets/ObjectPool.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "simulation/views/IPooledAgent.h"

namespace fry {

namespace {
// Ties one world instance to the building views and later takes it apart again. SetData finds the
// named children, keeps three transforms and hands each building object to its view together with
// the matching record. ClearData unbinds the views first, then returns flying pieces, customers
// and finally the instance to the pool. A child that is not found is logged and skipped, so a
// world can be bound in part.
GameObject* ChildObject(GameObject* go, const char* path) {
    Transform* found = go ? go->transform().Find(path) : nullptr;
    if (go && !found) Log::Error(std::string("WorldView: the world has no child ") + path);
    return found ? &found->gameObject() : nullptr;
}
Transform* Child(GameObject* go, const char* path) {
    GameObject* child = ChildObject(go, path);
    return child ? &child->transform() : nullptr;
}
}  // namespace

void WorldView::InitView() {
    factoryView.InitView();
    restaurantView.InitView();
    carView.InitView();
}

// The old pointers are overwritten and nothing is recycled, so ClearData has to run before a
// second call. worldInfo must not be null: its records are read as soon as a building is found.
void WorldView::SetData(GameObject* instance, WorldInfo* worldInfo) {
    itemGO = instance;
    info = worldInfo;
    customerRoot = Child(instance, "CustomerRoot");
    offsetParent = Child(instance, "OffsetParent");
    submitChickenPoint = Child(instance, "SubmitChicken");
    if (GameObject* factory = ChildObject(instance, "Factory"))
        factoryView.SetData(factory, info->factoryInfo.get());
    if (GameObject* restaurant = ChildObject(instance, "restaurant"))
        restaurantView.SetData(restaurant, info->restaurantInfo.get());
    if (GameObject* car = ChildObject(instance, "Car")) carView.SetData(car, info->carInfo.get());
    if (GameObject* farm = ChildObject(instance, "Farm")) farmView.SetData(farm, info->farmInfo.get());
}

void WorldView::ClearData() {
    factoryView.Clear();
    restaurantView.Clear();
    carView.Clear();
    farmView.Clear();
    ObjectPool& pool = ObjectPool::Instance();
    if (offsetParent) {
        Engine* engine = Engine::Current();
        // The loop runs over its own copy of the child list, so it does not matter if recycling
        // takes a child away from the parent.
        const std::vector<Transform*> flying = offsetParent->Children();
        for (auto it = flying.rbegin(); it != flying.rend(); ++it) {
            // A piece left here by an earlier clear is already waiting in the pool: filed twice, it would be
            // handed out twice.
            if (!(*it)->gameObject().ActiveSelf()) continue;
            // The flight is stopped before the piece is filed, or its tween would go on moving an
            // object that waits in the pool or is already in use again.
            if (engine) engine->GetTweens().KillAll(*it);
            pool.Recycle(&(*it)->gameObject(), false);
        }
    }
    if (customerRoot) {
        const std::vector<Transform*> customers = customerRoot->Children();
        for (auto it = customers.rbegin(); it != customers.rend(); ++it) {
            GameObject& go = (*it)->gameObject();
            // An agent returns itself, so that it can drop its own state and load first, as
            // WaiterProxy::Recycle does; anything else under the root goes straight to the pool.
            if (IPooledAgent* agent = go.GetComponent<IPooledAgent>())
                agent->Recycle();
            else
                pool.Recycle(&go, true);
        }
    }
    // The instance goes last, after the pieces and walkers that hang below it. With itemGO null,
    // IsBound turns false and a second ClearData recycles nothing here.
    if (itemGO) pool.Recycle(itemGO, true);
    itemGO = nullptr;
    info = nullptr;
    customerRoot = offsetParent = submitChickenPoint = nullptr;
}

void WorldView::RefreshUI() {
    factoryView.RefreshUI();
    restaurantView.RefreshUI();
}

void WorldView::RefreshPeopleUI() {
    carView.RefreshPeopleUI();
    restaurantView.RefreshPeopleUI();
}

void WorldView::PackAnim() {
    factoryView.PackAnim();
}

void WorldView::RefreshAnimSpeed() {
    factoryView.RefreshAnimSpeed();
}

}  // namespace fry
