// Reading the world's layout numbers.
#include "simulation/views/WorldLayout.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetStore.h"
#include "platform/core/Log.h"

namespace fry {

namespace {
using Json = nlohmann::json;

// Turns the text of the layout JSON into a WorldLayout, one named key at a time. Load fetches the
// text through the asset store and hands it to Parse, which checks the root and then sends each
// field through ReadNumber or ReadVec3. Both readers write their out parameter only once the value
// has passed its checks, so a failed key keeps the zero the struct started with, and one bad key
// does not stop the rest from being read.
void Bad(std::string_view file, std::string_view key, std::string_view why) {
    Log::Error("World layout " + std::string(file) + ": " + std::string(key) + " " + std::string(why) +
               "; 0 is used");
}

void ReadNumber(const Json& root, std::string_view file, const char* key, float& out) {
    const auto it = root.find(key);
    if (it == root.end())
        Bad(file, key, "is missing");
    else if (!it->is_number())
        Bad(file, key, "is not a number: " + it->dump());
    else
        out = it->get<float>();
}

void ReadVec3(const Json& root, std::string_view file, const char* key, Vec3& out) {
    const auto it = root.find(key);
    if (it == root.end()) {
        Bad(file, key, "is missing");
        return;
    }
    // The size is tested before any element, because operator[] on a const JSON array does not
    // check its bounds. [1, 2] is refused by its size, [1, "2", 3] by is_number.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        Bad(file, key, "is not [x, y, z]: " + it->dump());
        return;
    }
    out = Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}
}  // namespace

WorldLayout WorldLayout::Parse(std::string_view text, std::string_view file) {
    WorldLayout layout;
    // The false turns exceptions off: malformed or empty text comes back as a discarded value,
    // which the next line tests.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("World layout " + std::string(file) + " is not a JSON object; every number is 0");
        return layout;
    }
    ReadNumber(root, file, "floorStep", layout.floorStep);
    ReadNumber(root, file, "floorRootZ", layout.floorRootZ);
    ReadNumber(root, file, "beltEndZ", layout.beltEndZ);
    ReadNumber(root, file, "yardZ", layout.yardZ);
    ReadNumber(root, file, "truckStep", layout.truckStep);
    ReadVec3(root, file, "startMachine", layout.startMachine);
    ReadVec3(root, file, "createPoint", layout.createPoint);
    ReadVec3(root, file, "startLockPanel", layout.startLockPanel);
    ReadVec3(root, file, "floorLockPanel", layout.floorLockPanel);
    return layout;
}

WorldLayout WorldLayout::Load(AssetStore& assets) {
    // The prefixed name is for the log only; the store is asked for kPath without "assets/".
    const std::string file = "assets/" + std::string(kPath);
    const std::optional<std::string> text = assets.LoadText(kPath);
    if (!text) {
        Log::Error("World layout " + file + " could not be read; every number is 0");
        return WorldLayout{};
    }
    return Parse(*text, file);
}

}  // namespace fry
