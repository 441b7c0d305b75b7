// Fuzz target: a saved list's or map's JSON text read back as the game reads it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzQuiet.h"
#include "framework/save/LocalSaveLists.h"
#include "platform/prefs/PrefStore.h"

namespace {

// Feeds the same input to the list reader, through an in-memory store, and to the map reader
// directly, each with several element types.
template <class K, class V>
void ReadMap(const std::string& text) {
    // With exceptions turned off here, malformed text comes back as a discarded value.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return;
    // Well-formed JSON of the wrong shape throws, which is an accepted outcome; other exception
    // types still escape and stop the fuzzer.
    try {
        j.get<fry::Serialization<K, V>>().ToDictionary();
    } catch (const nlohmann::json::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fry::fuzz::Quiet();
    // Made on the first input and kept for the whole process, because LocalSave is handed this
    // pointer.
    static fry::PrefStore* store = [] {
        auto* s = new fry::PrefStore();
        s->Open(":memory:");
        fry::LocalSave::SetStore(s);
        return s;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    store->SetString("list", text);
    fry::LocalSave::GetList<int>("list");
    fry::LocalSave::GetList<std::string>("list");
    fry::LocalSave::GetList<double>("list");
    ReadMap<int, int>(text);
    ReadMap<std::string, std::string>(text);
    return 0;
}
