// The shop: items from the shop table, which are unlocked and which one is in use ("UseItemID").
#pragma once

#include <map>

#include "framework/core/Messages.h"
#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"

namespace fry {

class ShopMgr : public Singleton<ShopMgr> {
public:
    static constexpr const char* USE_ITEM_ID = "UseItemID";
    static constexpr const char* UNLOCK_ITEM_ID = "UnLockItemId";  // followed by the item id
    static constexpr const char* NEW_ITEM_ID = "NewItemId";        // followed by the item id

    struct Item {
        int id = 0;
        bool unlocked = false;
        bool isNew = false;
    };

    // Reads the items and registers its handlers at once (the shop does not wait for InitMsg).
    void Init();
    void Clear();
    int UseItemId() const { return m_useItemId; }
    // Sends UseItemChange [id].
    void SetUseItemId(int id);
    const std::map<int, Item>& Items() const { return m_items; }

    void OnUnLockItem(const TryUnLockItemMsg& msg);
    void OnTaskComplete(const TaskCompleteMsg& msg);

private:
    void Unlock(Item& item);
    std::map<int, Item> m_items;
    int m_useItemId = 0;
    Subscriptions m_subscriptions;
};

}  // namespace fry
