// The game's saved-state layer: typed keys over the preference store, with bools, enum keys and JSON lists.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/core/EnumName.h"
#include "platform/prefs/PrefStore.h"

namespace fry {

// Every value is written through to the store at once; an absent key, or one that holds another kind, reads
// as the caller's default. A key given as an enumeration value is that value's name.
class LocalSave {
public:
    // The store to use instead of the engine's (tests and tools without an engine); null goes back to it.
    static void SetStore(PrefStore* store);

    static int GetInt(const std::string& key, int defaultValue);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    // Stored as 1 or 0; only a stored 1 reads as true.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    static bool HasKey(const std::string& key);

    // An integer that must lie in [lo, hi], for the records' load paths. A value stored as text or as a float
    // reads as the whole number it holds, a value out of range is clamped into it; each such read logs an
    // error naming the key, the stored value and the value used. Absent gives defaultValue.
    static int GetIntInRange(const std::string& key, int defaultValue, int lo, int hi);
    // The stored value whatever its kind, for readers that check it themselves; nothing when absent.
    static std::optional<PrefStore::Value> GetValue(const std::string& key);
    // Logs a stored value that cannot be used as it stands: "LocalSave: <key> holds <stored>, <why>; <used>
    // is used".
    static void ReportBadValue(const std::string& key, const std::string& stored, const std::string& why,
                               const std::string& used);
    // The text form of a stored value for such messages (text in quotes).
    static std::string Describe(const PrefStore::Value& value);
    static void DeleteAll();
    // Writes the store out to its file now.
    static void SaveAll();

    template <NamedEnum E>
    static int GetInt(E key, int defaultValue) {
        return GetInt(EnumName(key), defaultValue);
    }
    template <NamedEnum E>
    static void SetInt(E key, int value) {
        SetInt(EnumName(key), value);
    }

    // The list stored under key as {"target":[...]}; empty when absent, empty or unreadable (logged).
    // Defined in LocalSaveLists.h, which the few users of saved lists include: JSON stays out of this header,
    // which every record that saves a value includes.
    template <class T>
    static std::vector<T> GetList(const std::string& key);
    template <class T>
    static void SetList(const std::string& key, const std::vector<T>& list);

private:
    static PrefStore* Store();
    static void ReportBadList(const std::string& key, const std::string& reason);
};

}  // namespace fry
