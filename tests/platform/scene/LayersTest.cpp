// Tests of the named layers and their masks.
#include "platform/scene/Layers.h"

#include <gtest/gtest.h>

namespace fry {
namespace {

// Checks the fixed table that ties layer names to numbers from 0 to 31, and the masks that give
// each layer one bit. Lookups that find nothing do not throw: an unknown name gives -1, an unnamed
// or out-of-range number an empty name, and neither adds a bit to a mask.
struct LayerCase {
    const char* name;
    int layer;
};

class LayerNames : public testing::TestWithParam<LayerCase> {};

TEST_P(LayerNames, NameAndNumberMapBothWays) {
    EXPECT_EQ(Layers::NameToLayer(GetParam().name), GetParam().layer);
    EXPECT_EQ(Layers::LayerToName(GetParam().layer), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Table, LayerNames,
                         testing::Values(LayerCase{"Default", 0}, LayerCase{"TransparentFX", 1},
                                         LayerCase{"Ignore Raycast", 2}, LayerCase{"Water", 4},
                                         LayerCase{"UI", 5}, LayerCase{"FoodRank1", 8},
                                         LayerCase{"FoodRank4", 11}, LayerCase{"Customer", 12},
                                         LayerCase{"Ground", 13}, LayerCase{"Agent", 14}));

TEST(Layers, ConstantsMatchTheNames) {
    EXPECT_EQ(Layers::NameToLayer("Default"), Layers::Default);
    EXPECT_EQ(Layers::NameToLayer("UI"), Layers::UI);
}

TEST(Layers, UnknownNamesAndUnnamedLayers) {
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);  // unnamed slots must not match the empty name
    EXPECT_EQ(Layers::NameToLayer("ui"), -1);
    // 3 and 31 are valid layers without a name, while -1 and 32 lie just outside the range;
    // callers get the same empty answer for both.
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(31), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
}

TEST(Layers, MasksCombineNamedLayers) {
    EXPECT_EQ(Layers::GetMask({"UI"}), 1u << 5);
    EXPECT_EQ(Layers::GetMask({"Default", "Ground", "Customer"}), (1u << 0) | (1u << 13) | (1u << 12));
    // Unknown names are skipped, and the known ones still count.
    EXPECT_EQ(Layers::GetMask({"Ground", "Nope", ""}), 1u << 13);
    EXPECT_EQ(Layers::GetMask({}), 0u);
    // Bits are combined with OR, so a repeated name changes nothing; adding them would give 1u <<
    // 15.
    EXPECT_EQ(Layers::GetMask({"Agent", "Agent"}), 1u << 14);
}

TEST(Layers, BitCoversAllThirtyTwoAndNothingElse) {
    EXPECT_EQ(Layers::Bit(0), 1u);
    EXPECT_EQ(Layers::Bit(31), 0x80000000u);
    // Shifting a 32-bit value by 32 or by a negative count is undefined in C++, so Bit has to
    // answer these without shifting.
    EXPECT_EQ(Layers::Bit(32), 0u);
    EXPECT_EQ(Layers::Bit(-1), 0u);
}

}  // namespace
}  // namespace fry
