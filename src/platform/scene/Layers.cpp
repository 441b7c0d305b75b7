// The named layers of scene objects.
#include "platform/scene/Layers.h"

#include <array>

namespace fry {

namespace {
// Fixed at build time: saved templates refer to layers by name, the engine by number.
constexpr std::array<std::string_view, Layers::kCount> kNames = {"Default",
                                                                 "TransparentFX",
                                                                 "Ignore Raycast",
                                                                 "",
                                                                 "Water",
                                                                 "UI",
                                                                 "",
                                                                 "",
                                                                 "FoodRank1",
                                                                 "FoodRank2",
                                                                 "FoodRank3",
                                                                 "FoodRank4",
                                                                 "Customer",
                                                                 "Ground",
                                                                 "Agent",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 ""};
}  // namespace

// A layer's number is its position in kNames, so moving an entry renumbers that layer for every
// caller; the constants Default (0) and UI (5) in the header have to agree with the table. The
// match is exact, including case and spaces: "Water" gives 4, "water" gives -1.
int Layers::NameToLayer(std::string_view name) {
    // Turned away before the search, so an empty name can never match a blank entry in the table.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

// The reverse of NameToLayer. The range check comes before the index is used, so the -1 of a
// failed look-up can be passed straight in and gives an empty string. The result is the caller's
// own copy.
std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return std::string(kNames[static_cast<size_t>(layer)]);
}

// Looks up each name and joins the single bits: {"Water", "UI"} gives layers 4 and 5, so 16 | 32 =
// 48. Repeating a name changes nothing, and an empty list gives 0.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name comes back as -1, which Bit turns into 0 instead of shifting by a negative
    // amount. No error is raised, so a mistyped name simply leaves its layer out of the mask.
    for (auto n : names)
        mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace fry
