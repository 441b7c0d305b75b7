// The saved-state layer over the engine's preference store.
#include "framework/save/LocalSave.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace fry {
namespace {

// Reads and writes saved values through one preference store, looked up anew for each operation. A
// store set with SetStore wins over the current engine's own; with neither, an error is logged,
// reads give their default or nothing, and writes are dropped. GetIntInRange goes further than the
// plain getters: it inspects the kind of the stored value, converts what it can, and logs whatever
// it had to change.
PrefStore*& ChosenStore() {
    static PrefStore* store = nullptr;
    return store;
}

}  // namespace

// Keeps only the pointer and takes no ownership, so the store must stay alive while it is set.
// Passing null goes back to the engine's store.
void LocalSave::SetStore(PrefStore* store) {
    ChosenStore() = store;
}

// Callers must test the result for null. The error is logged on each call that finds no store,
// reads included.
PrefStore* LocalSave::Store() {
    if (PrefStore* chosen = ChosenStore()) return chosen;
    if (Engine* engine = Engine::Current()) return &engine->Prefs();
    Log::Error("LocalSave: no preference store (no engine and none set); the value is not saved");
    return nullptr;
}

// Only logs; giving back the empty list is up to the caller.
void LocalSave::ReportBadList(const std::string& key, const std::string& reason) {
    Log::Error("LocalSave: the list under " + key + " is unreadable (" + reason + "); it reads as empty");
}

int LocalSave::GetInt(const std::string& key, int defaultValue) {
    PrefStore* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void LocalSave::SetInt(const std::string& key, int value) {
    if (PrefStore* store = Store()) store->SetInt(key, value);
}

float LocalSave::GetFloat(const std::string& key, float defaultValue) {
    PrefStore* store = Store();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void LocalSave::SetFloat(const std::string& key, float value) {
    if (PrefStore* store = Store()) store->SetFloat(key, value);
}

std::string LocalSave::GetString(const std::string& key, const std::string& defaultValue) {
    PrefStore* store = Store();
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

void LocalSave::SetString(const std::string& key, const std::string& value) {
    if (PrefStore* store = Store()) store->SetString(key, value);
}

bool LocalSave::GetBool(const std::string& key, bool defaultValue) {
    // 2 or -1 are not true: only the 1 that SetBool writes is.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

// Stored as an integer, 1 or 0, so bools share the integer entries and GetBool can compare with 1.
void LocalSave::SetBool(const std::string& key, bool value) {
    SetInt(key, value ? 1 : 0);
}

// False also when there is no store, so it does not prove that the key was never saved.
bool LocalSave::HasKey(const std::string& key) {
    PrefStore* store = Store();
    return store && store->HasKey(key);
}

std::optional<PrefStore::Value> LocalSave::GetValue(const std::string& key) {
    PrefStore* store = Store();
    return store ? store->Get(key) : std::nullopt;
}

// Words a stored value for log messages and names its kind unless it is an integer: 3 reads "3", a
// float 2.5 "the float 2.5", and a string 3 is quoted as text.
std::string LocalSave::Describe(const PrefStore::Value& value) {
    switch (value.kind) {
        case PrefStore::Kind::Int:
            return std::to_string(value.i);
        case PrefStore::Kind::Float: {
            char buf[32];
            const auto res = std::to_chars(buf, buf + sizeof buf, value.f);
            return "the float " + std::string(buf, res.ptr);
        }
        case PrefStore::Kind::String:
            return "the text \"" + value.s + "\"";
    }
    return "?";
}

void LocalSave::ReportBadValue(const std::string& key, const std::string& stored, const std::string& why,
                               const std::string& used) {
    Log::Error("LocalSave: " + key + " holds " + stored + ", " + why + "; " + used + " is used");
}

// A missing key returns defaultValue silently and without clamping, so the default should itself
// lie in the range. lo must not exceed hi, as std::clamp requires. The stored value is not
// rewritten, so a bad one is reported again on the next read.
int LocalSave::GetIntInRange(const std::string& key, int defaultValue, int lo, int hi) {
    const std::optional<PrefStore::Value> value = GetValue(key);
    if (!value) return defaultValue;
    const std::string stored = Describe(*value);
    long long number = 0;
    bool converted = false;  // read from another kind than an integer
    switch (value->kind) {
        case PrefStore::Kind::Int:
            number = value->i;
            break;
        case PrefStore::Kind::Float:
            // NaN, infinities and fractions such as 2.5 fall back to the default rather than being
            // rounded.
            if (!std::isfinite(value->f) || std::trunc(value->f) != value->f) {
                ReportBadValue(key, stored, "not a whole number", std::to_string(defaultValue));
                return defaultValue;
            }
            // Beyond the int range the clamp below takes it; the cast of a float that far out would not.
            number = std::fabs(value->f) < 1e18f ? static_cast<long long>(value->f)
                                                 : (value->f < 0 ? std::numeric_limits<long long>::min()
                                                                 : std::numeric_limits<long long>::max());
            converted = true;
            break;
        case PrefStore::Kind::String: {
            const char* first = value->s.data();
            const char* last = first + value->s.size();
            // from_chars accepts neither leading blanks nor a plus sign, so " 5" and "+5" end as
            // the default.
            const auto [end, error] = std::from_chars(first, last, number);
            // On overflow from_chars leaves number at 0, so the extreme value of the right sign is
            // put in for the clamp to bring to lo or hi.
            if (error == std::errc::result_out_of_range) {
                number = value->s.front() == '-' ? std::numeric_limits<long long>::min()
                                                 : std::numeric_limits<long long>::max();
            } else if (error != std::errc() || end != last) {
                ReportBadValue(key, stored, "not a whole number", std::to_string(defaultValue));
                return defaultValue;
            }
            converted = true;
            break;
        }
    }
    // With a range of 0 to 100, a stored 250 gives 100 and is reported as outside. A float 3.0 or
    // the text "3" gives 3 but is still reported, because its kind is wrong.
    const long long used = std::clamp<long long>(number, lo, hi);
    if (used != number)
        ReportBadValue(key, stored, "outside " + std::to_string(lo) + " to " + std::to_string(hi),
                       std::to_string(used));
    else if (converted)
        ReportBadValue(key, stored, "not an integer", std::to_string(used));
    // The cast loses nothing, since the clamp has kept the value between two ints.
    return static_cast<int>(used);
}

// Clears the whole store, not just keys written through this class.
void LocalSave::DeleteAll() {
    if (PrefStore* store = Store()) store->DeleteAll();
}

// The setters here do not call Flush themselves; this is the one place that does.
void LocalSave::SaveAll() {
    if (PrefStore* store = Store()) store->Flush();
}

}  // namespace fry
