// The reference-table parser: tab-separated text to rows, and rows to records.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "framework/assets/TextAsset.h"
#include "framework/refdata/D2Table.h"
#include "framework/refdata/RefBase.h"
#include "platform/core/Log.h"

namespace fry {

class D2TableMgr {
public:
    // Parses an asset; no asset gives an empty table.
    static D2Table LoadTable(const TextAsset* asset, int fieldLine, int contentLine);

    // Lines are split at "\n" (a "\r" before it belongs to the line end), completely empty lines are dropped
    // and the rest numbered from 1. Line fieldLine holds the column names; lines from contentLine on are
    // rows. Lines of white space are skipped but keep their number. tableName only names the table in
    // messages.
    static D2Table LoadTableByText(const std::string& tableName, const std::string& tableText, int fieldLine,
                                   int contentLine);

    // Builds a TValue from every row, in order, into cacheMap; a row that fails is logged and skipped. The
    // records' ordinals run from 3. Always true.
    template <class TKey, class TValue>
    static bool LoadByTable(RefMap<TKey, TValue>& cacheMap, const D2Table& parsed) {
        const std::string name = RefTableName<TValue>();
        int line = 3;
        for (const auto& entry : parsed) {
            std::string failure;
            if (!LoadGenericLineBySelf<TKey, TValue>(cacheMap, entry.second, line, failure)) {
                Log::Error(failure);
                Log::Error(name + "表第" + std::to_string(line) +
                           "行解析错误 字段填写错误或是枚举不存在或是存在空行");
            }
            ++line;
        }
        Log::Info("LoadTable:<" + name + "> end !!! cnt:" + std::to_string(cacheMap.Count()));
        return true;
    }

    // One record from one row, stored under its key (replacing a record with the same key). False, with the
    // reason in failure, when the key or a column cannot be read; cacheMap is then unchanged.
    template <class TKey, class TValue>
    static bool LoadGenericLineBySelf(RefMap<TKey, TValue>& cacheMap, const D2Row& row, int line,
                                      std::string& failure) {
        static_assert(std::is_base_of_v<RefBase, TValue>, "records derive from RefBase");
        auto record = std::make_shared<TValue>();
        const std::string keyName = record->GetFirstKeyName();
        auto cell = row.find(keyName);
        const std::string* keyText = cell == row.end() ? nullptr : &cell->second;
        TKey key{};
        if constexpr (std::is_same_v<TKey, std::string>) {
            if (!keyText) {
                failure = "The key column \"" + keyName + "\" of " + TypeName<TValue>() + " is missing";
                return false;
            }
            key = *keyText;
        } else if constexpr (std::is_same_v<TKey, int32_t>) {
            key = keyText ? ParseInt32(*keyText).value_or(0) : 0;
        } else if constexpr (NamedEnum<TKey>) {
            auto value = keyText ? EnumFromTextIgnoreCase<TKey>(*keyText) : std::nullopt;
            if (!value) {
                failure = "The key \"" + (keyText ? *keyText : std::string()) + "\" of " +
                          TypeName<TValue>() + " is not a member of " + TypeName<TKey>();
                return false;
            }
            key = *value;
        }
        const bool loaded = record->LoadByLine(row, line);
        RefBase::lineValue.clear();
        if (!loaded) {
            failure = TypeName<TValue>() + " row " + std::to_string(line) + ": " + record->LoadFailure();
            return false;
        }
        cacheMap.Set(key, std::move(record));
        return true;
    }
};

}  // namespace fry
