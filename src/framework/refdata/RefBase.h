// The base of every reference record: its row ordinal, the row being read, and the typed column readers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/EnumName.h"
#include "framework/core/TypeName.h"
#include "framework/refdata/D2Table.h"
#include "framework/refdata/OrderedMap.h"
#include "framework/refdata/TableText.h"
#include "platform/core/Log.h"

namespace fry {

// The loaded records of one record class, by key, in table order.
template <class K, class V>
using RefMap = OrderedMap<K, std::shared_ptr<V>>;

// The table (asset) name of a record class: the class name without "Ref", lower-cased ("RefFloor" ->
// "floor").
std::string RefTableName(std::string_view className);
template <class T>
std::string RefTableName() {
    return RefTableName(TypeName<T>());
}

// The record under id in a record class's map, or nothing after logging errorText followed by the id.
template <class V>
std::shared_ptr<const V> LookupRef(const RefMap<int32_t, V>& cacheMap, int32_t id,
                                   std::string_view errorText) {
    if (const std::shared_ptr<V>* record = cacheMap.Find(id)) return *record;
    Log::Error(std::string(errorText) + std::to_string(id));
    return nullptr;
}

class RefBase {
public:
    // The record's row ordinal in its table: 3 for the first row, then 4, 5, ... (used in messages).
    int line = 0;
    // The row being read: set by LoadByLine and cleared once the record is loaded.
    static inline D2Row lineValue;

    RefBase() = default;
    virtual ~RefBase() = default;
    RefBase(const RefBase&) = delete;
    RefBase& operator=(const RefBase&) = delete;

    // The name of the key column.
    virtual std::string GetFirstKeyName() const { return "refbase"; }
    // Keeps the row and its ordinal; record classes call this first and then read their columns. False when a
    // column could not be converted: the record is to be dropped, and LoadFailure() says why.
    virtual bool LoadByLine(const D2Row& row, int lineNumber);
    const std::string& LoadFailure() const { return m_failure; }

    // Column readers on lineValue. A missing column logs the column error and gives the default; a cell that
    // does not convert gives the default too (GetBool logs it).
    int32_t GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    std::string GetString(const std::string& key) const;

    // The member named in the cell in any letter case, or with that number; the 0 value for an empty cell,
    // and (logged) for a missing column or an unknown name.
    template <NamedEnum E>
    E GetEnum(const std::string& key) const {
        const std::string* cell = Cell(key);
        if (!cell) {
            ReportUnknownEnum(key, TypeName<E>(), "");
            return static_cast<E>(0);
        }
        if (cell->empty()) return static_cast<E>(0);
        if (auto value = EnumFromTextIgnoreCase<E>(*cell)) return *value;
        ReportUnknownEnum(key, TypeName<E>(), *cell);
        return static_cast<E>(0);
    }

    // The cell split at ";", each part converted; a part that does not convert is logged and left out.
    template <class T>
    std::vector<T> GetList(const std::string& key) const {
        std::vector<T> list;
        const std::string* cell = Cell(key);
        if (!cell) return list;
        for (std::string_view part : SplitText(*cell, ';')) {
            if (auto value = ParseValue<T>(std::string(part)))
                list.push_back(std::move(*value));
            else
                ReportColumn(key, std::string(part));
        }
        return list;
    }

    // The same on a given text and separator.
    template <class T>
    std::vector<T> GetList(const std::string& orgi, char separator) const {
        std::vector<T> list;
        if (orgi.empty()) {
            Log::Error("原字符串" + orgi + "：为空");
            return list;
        }
        for (std::string_view part : SplitText(orgi, separator)) {
            if (auto value = ParseValue<T>(std::string(part)))
                list.push_back(std::move(*value));
            else
                Log::Error("字符串转换失败,原字符串为" + orgi);
        }
        return list;
    }

    // One value of type T from text: an empty text gives T's empty value; otherwise the trimmed text as an
    // enumeration member (any letter case), a string, a float, an int, a bool or a 64-bit integer. A text
    // that does not convert is logged and gives nothing.
    template <class T>
    static std::optional<T> ParseValue(const std::string& text) {
        if (text.empty()) return T{};
        const std::string_view trimmed = TrimSpace(text);
        std::optional<T> value;
        if constexpr (NamedEnum<T>) {
            value = EnumFromTextIgnoreCase<T>(trimmed);
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = std::string(trimmed);
        } else if constexpr (std::is_same_v<T, float>) {
            if (trimmed.empty() || trimmed == "0")
                value = 0.f;
            else if (auto number = ParseNumber(trimmed))
                value = static_cast<float>(*number);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            value = trimmed.empty() ? std::optional<int32_t>(0) : ParseInt32(trimmed);
        } else if constexpr (std::is_same_v<T, bool>) {
            value = ParseBoolText(trimmed);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            value = ParseInt64(trimmed);
        } else {
            static_assert(!sizeof(T*),
                          "ParseValue reads enumerations, strings, float, int, bool and int64_t");
        }
        if (!value) ReportParseValue(ValueTypeName<T>(), text, "cannot be read as " + ValueTypeName<T>());
        return value;
    }

protected:
    // Conversions whose failure drops the record (the exact-name enumeration columns and the double columns).
    bool ReadNumber(const std::string& column, const std::string& text, double& out);
    template <NamedEnum E>
    bool ReadExactEnum(const std::string& column, const std::string& text, E& out) {
        if (auto value = EnumFromExactText<E>(text)) {
            out = *value;
            return true;
        }
        return Fail("column \"" + column + "\": \"" + text + "\" is not a member of " + TypeName<E>() +
                    " (the exact name or number is needed)");
    }
    // Notes why the record cannot be loaded; returns false for the caller to pass on.
    bool Fail(std::string reason);

private:
    // The cell of the current row, or nullptr after logging the column error.
    const std::string* Cell(const std::string& key) const;
    // "表"RefFloor"：第3行第BaseGain列数据填写错误: abc"
    void ReportColumn(const std::string& key, const std::string& value) const;
    static void ReportUnknownEnum(const std::string& key, const std::string& enumName,
                                  const std::string& text);
    static void ReportParseValue(const std::string& typeName, const std::string& text,
                                 const std::string& reason);

    template <class T>
    static std::string ValueTypeName() {
        if constexpr (NamedEnum<T>) return TypeName<T>();
        if constexpr (std::is_same_v<T, std::string>) return "string";
        if constexpr (std::is_same_v<T, float>) return "float";
        if constexpr (std::is_same_v<T, int32_t>) return "int";
        if constexpr (std::is_same_v<T, bool>) return "bool";
        if constexpr (std::is_same_v<T, int64_t>) return "long";
        return "value";
    }

    std::string m_failure;
};

}  // namespace fry
