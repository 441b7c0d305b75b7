// The upgrade cards of every world.
#include "economy/upgrades/UpgradeMgr.h"

#include "economy/worlds/WorldMgr.h"
#include "framework/refdata/RefDataMgr.h"
#include "framework/refdata/RefWorld.h"
#include "platform/core/Log.h"

namespace fry {

// Builds a separate set of cards for each world from one shared upgrade table, then answers
// queries for whichever world is current. The world table must be loaded before Init, because
// InitDic walks it and an empty one yields no cards. Queries before Init find nothing.
void UpgradeMgr::Init() {
    if (RefUpgrade::cacheMap.Empty()) RefDataMgr::LoadGeneric<int32_t, RefUpgrade>(RefUpgrade::cacheMap);
    InitDic();
}

void UpgradeMgr::InitDic() {
    // A rebuild destroys the old cards, so pointers from an earlier GetInfoList must not be kept
    // across it.
    m_infoDic.Clear();
    for (const auto& world : RefWorld::cacheMap) {
        std::vector<std::unique_ptr<UpgradeInfo>> list;
        list.reserve(RefUpgrade::cacheMap.Count());
        for (const auto& row : RefUpgrade::cacheMap)
            list.push_back(std::make_unique<UpgradeInfo>(world.first, row.second));
        m_infoDic.TryAdd(world.first, std::move(list));
    }
}

// The manager keeps ownership of the cards. The list is empty when the current world has none.
std::vector<UpgradeInfo*> UpgradeMgr::GetInfoList(UsingType type) const {
    std::vector<UpgradeInfo*> list;
    if (const auto* cards = m_infoDic.Find(WorldMgr::Instance().CurWorldID()))
        for (const auto& card : *cards)
            if (card->refUpgrade().UsingType == type) list.push_back(card.get());
    return list;
}

// The search stops at the first match, so a later row with the same two types has no effect here.
float UpgradeMgr::GetValue(UsingType usingType, UpgradeType upgradeType) const {
    if (const auto* cards = m_infoDic.Find(WorldMgr::Instance().CurWorldID()))
        for (const auto& card : *cards)
            if (card->refUpgrade().UsingType == usingType && card->refUpgrade().UpgradeType == upgradeType)
                return card->GetValue();
    Log::Error("Not found upgrade: " + EnumName(usingType) + "_" + EnumName(upgradeType));
    return 0.f;
}

}  // namespace fry
