// The named layers of scene objects and the bit masks that physics queries and cameras filter by.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fry {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;
    static constexpr int UI = 5;

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static uint32_t Bit(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
};

}  // namespace fry
