// The saved-state layer over the engine's preference store.
#include "framework/save/LocalSave.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace fry {
namespace {

PrefStore*& ChosenStore() {
    static PrefStore* store = nullptr;
    return store;
}

}  // namespace

void LocalSave::SetStore(PrefStore* store) {
    ChosenStore() = store;
}

PrefStore* LocalSave::Store() {
    if (PrefStore* chosen = ChosenStore()) return chosen;
    if (Engine* engine = Engine::Current()) return &engine->Prefs();
    Log::Error("LocalSave: no preference store (no engine and none set); the value is not saved");
    return nullptr;
}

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

void LocalSave::SetBool(const std::string& key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool LocalSave::HasKey(const std::string& key) {
    PrefStore* store = Store();
    return store && store->HasKey(key);
}

void LocalSave::DeleteAll() {
    if (PrefStore* store = Store()) store->DeleteAll();
}

void LocalSave::SaveAll() {
    if (PrefStore* store = Store()) store->Flush();
}

}  // namespace fry
