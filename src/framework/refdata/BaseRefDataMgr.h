// The generic table loader: a record class's table asset, parsed and turned into its records.
#pragma once

#include <string>

#include "framework/assets/LocalAssetMgr.h"
#include "framework/core/Singleton.h"
#include "framework/refdata/D2TableMgr.h"
#include "framework/refdata/RefBase.h"
#include "platform/core/Log.h"
#include "platform/routine/Routine.h"

namespace fry {

template <class T>
class BaseRefDataMgr : public Singleton<T> {
public:
    // Tables asked for and not yet parsed.
    static inline int pendings = 0;

    // Reads "refdata/" + the record class's table name into cacheMap. The asset store answers at once, so the
    // table is in cacheMap when this returns (a missing one leaves it as it was, logged).
    template <class TKey, class TValue>
    static void LoadGeneric(RefMap<TKey, TValue>& cacheMap) {
        ++pendings;
        const std::string name = RefTableName<TValue>();
        Log::Info("LoadTable:<" + name + "> start ...");
        LocalAssetMgr::Instance().Load_RefData(name, [&cacheMap](const TextAsset* asset) {
            const D2Table parsed = D2TableMgr::LoadTable(asset, 2, 3);
            if (D2TableMgr::LoadByTable<TKey, TValue>(cacheMap, parsed)) --pendings;
        });
    }

    // The same as a delayed routine, which ends once no table is pending.
    template <class TKey, class TValue>
    static Routine Co_LoadGeneric(RefMap<TKey, TValue>& cacheMap) {
        LoadGeneric<TKey, TValue>(cacheMap);
        while (pendings > 0)
            co_await NextFrame();
    }

protected:
    BaseRefDataMgr() = default;
};

}  // namespace fry
