// The shop.
#include "framework/peripheral/ShopMgr.h"

#include <string>

#include "framework/core/Send.h"
#include "framework/refdata/RefShop.h"
#include "framework/save/LocalSave.h"

namespace fry {

// Builds the items from the shop table and the save, then unlocks them on request or when a task
// completes. The table must be loaded before Init, as the items are made from its rows. Both
// handlers end in Unlock, which saves the change.
void ShopMgr::Init() {
    m_items.clear();
    for (const auto& [id, ref] : RefShop::cacheMap) {
        Item item;
        item.id = id;
        // Items of type None need no saved key to be unlocked.
        item.unlocked = ref->UnLockType == UnLockType::None ||
                        LocalSave::GetInt(UNLOCK_ITEM_ID + std::to_string(id), 0) == 1;
        item.isNew = LocalSave::GetInt(NEW_ITEM_ID + std::to_string(id), 0) == 1;
        m_items[id] = item;
    }
    m_useItemId = LocalSave::GetInt(USE_ITEM_ID, 0);
    m_subscriptions.Add(this, &ShopMgr::OnUnLockItem);
    m_subscriptions.Add(this, &ShopMgr::OnTaskComplete);
}

void ShopMgr::Clear() {
    m_subscriptions.Clear();
}

void ShopMgr::SetUseItemId(int id) {
    m_useItemId = id;
    LocalSave::SetInt(USE_ITEM_ID, id);
    Send::SendMsg(UseItemChangeMsg{id});
}

void ShopMgr::Unlock(Item& item) {
    // Keeps isNew from being raised again for an item that is already unlocked.
    if (item.unlocked) return;
    item.unlocked = true;
    item.isNew = true;
    LocalSave::SetInt(UNLOCK_ITEM_ID + std::to_string(item.id), 1);
    LocalSave::SetInt(NEW_ITEM_ID + std::to_string(item.id), 1);
}

void ShopMgr::OnUnLockItem(const TryUnLockItemMsg& msg) {
    auto it = m_items.find(msg.itemId);
    if (it != m_items.end()) Unlock(it->second);
}

void ShopMgr::OnTaskComplete(const TaskCompleteMsg& msg) {
    const int taskId = msg.taskId;
    for (auto& [id, item] : m_items) {
        const auto* ref = RefShop::cacheMap.Find(id);
        // Param is compared as a task id only for items of type Task. The loop goes on after a
        // match, so one task can unlock several items.
        if (ref && (*ref)->UnLockType == UnLockType::Task && (*ref)->Param == taskId) Unlock(item);
    }
}

}  // namespace fry
