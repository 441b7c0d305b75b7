// Tests of the mesh renderer and light components: template fields, sizes per shape and fading.
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "../core/VecMatchers.h"
#include "platform/render/Light.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry::test {
namespace {

// Checks the render components as plain data, with no window or GL context. The constructor fills
// the registry; tests then create a component in the scene, feed it JSON through Read as a
// template would, and look at its members. MeshSizeTest builds on the same fixture to run one
// matrix test over a table of shapes, and the remaining tests cover the light's fallback direction
// and fading.
class MeshRendererTest : public ::testing::Test {
protected:
    MeshRendererTest() { RegisterRenderComponents(registry); }

    // Reads one template field into the component; the error text when it is refused.
    std::string Read(Component& c, const char* type, const char* field, const nlohmann::json& value) {
        const ComponentTypeInfo* info = registry.Find(type);
        // A type or field missing from the registry gets its own text, so a failed comparison
        // tells it apart from a refused value.
        if (!info) return "no type";
        const FieldInfo* f = info->FindField(field);
        if (!f) return "no field";
        std::string error;
        // Success is the empty string and not a bool, so a failing EXPECT_EQ prints why the value
        // was refused.
        return f->read(c, value, error) ? "" : error;
    }

    // Must stay above the scene, which is given its address: it is built first and destroyed last.
    // The types are registered in the constructor body, when both members already exist.
    ComponentRegistry registry;
    Scene scene{&registry};
};

TEST_F(MeshRendererTest, TemplatesSetEveryField) {
    MeshRenderer* mr = scene.CreateGameObject("m")->AddComponent<MeshRenderer>();
    EXPECT_EQ(Read(*mr, "MeshRenderer", "mesh", "Capsule"), "");
    // The braces become a JSON array of three numbers, and the whole number 2 has to be accepted
    // beside the fractions.
    EXPECT_EQ(Read(*mr, "MeshRenderer", "size", {0.5, 2, 0.5}), "");
    EXPECT_EQ(Read(*mr, "MeshRenderer", "offset", {0, 1, 0}), "");
    EXPECT_EQ(Read(*mr, "MeshRenderer", "color", "#FF8000"), "");
    EXPECT_EQ(Read(*mr, "MeshRenderer", "alpha", 0.5), "");
    EXPECT_EQ(Read(*mr, "MeshRenderer", "unlit", true), "");
    EXPECT_EQ(Read(*mr, "MeshRenderer", "segments", 8), "");
    EXPECT_EQ(Read(*mr, "MeshRenderer", "castShadow", true), "");
    EXPECT_EQ(mr->mesh, Primitive::Capsule);
    EXPECT_EQ(mr->size, Vec3(0.5f, 2.f, 0.5f));
    EXPECT_EQ(mr->offset, Vec3(0.f, 1.f, 0.f));
    // FF is 255/255 = 1, 80 is 128/255 and 00 is 0; with no alpha digits in the text, alpha must
    // come out as 1.
    EXPECT_THAT(mr->color, VecNear(Color(1.f, 128.f / 255.f, 0.f, 1.f), 1e-6f));
    EXPECT_FLOAT_EQ(mr->alpha, 0.5f);
    EXPECT_TRUE(mr->unlit);
    EXPECT_EQ(mr->segments, 8);
    EXPECT_TRUE(mr->castShadow);
}

TEST_F(MeshRendererTest, UnknownShapeNameIsRefusedWithTheName) {
    MeshRenderer* mr = scene.CreateGameObject("m")->AddComponent<MeshRenderer>();
    // Set to a known shape first, so the last check shows that a refused read leaves the old value
    // alone.
    mr->mesh = Primitive::Cone;
    const std::string error = Read(*mr, "MeshRenderer", "mesh", "Cube");
    EXPECT_NE(error.find("not a mesh shape: \"Cube\""), std::string::npos) << error;
    EXPECT_EQ(mr->mesh, Primitive::Cone);
}

TEST_F(MeshRendererTest, LightAndCameraAreRegisteredToo) {
    Light* light = scene.CreateGameObject("l")->AddComponent<Light>();
    EXPECT_EQ(Read(*light, "Light", "direction", {0, -1, 0}), "");
    EXPECT_EQ(Read(*light, "Light", "intensity", 0.8), "");
    EXPECT_EQ(Read(*light, "Light", "ambient", "#404040"), "");
    EXPECT_EQ(Read(*light, "Light", "color", "#FFFFFF"), "");
    // The direction read above already has length 1, so an exact comparison holds.
    EXPECT_EQ(light->NormalizedDirection(), Vec3(0, -1, 0));
    EXPECT_NE(registry.Find("Camera"), nullptr);
}

TEST_F(MeshRendererTest, ZeroLightDirectionFallsBackToTheDefault) {
    Light light;
    // A zero vector has no direction, and normalizing it would divide by its zero length.
    light.direction = Vec3(0.f);
    EXPECT_THAT(light.NormalizedDirection(), VecNear(glm::normalize(Light::kDefaultDirection), 1e-6f));
}

// One row of the table below. Size and extents differ where a shape ignores part of its size: the
// sphere row expects 0.6 on every axis from {0.6, 5, 5}, and the plane row drops its height of 9
// to 0.
struct SizeCase {
    Primitive shape;
    Vec3 size;
    Vec3 extents;  // what the unit shape is stretched to
};

// Adds only the parameter interface, because TestWithParam would bring in a second ::testing::Test
// base beside the fixture's.
class MeshSizeTest : public MeshRendererTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MeshSizeTest, ModelMatrixStretchesTheUnitShapeToTheSize) {
    const SizeCase& c = GetParam();
    GameObject* go = scene.CreateGameObject("m");
    go->transform().SetPosition({1, 2, 3});
    go->transform().SetLocalScale({2, 2, 2});
    MeshRenderer* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = c.shape;
    mr->size = c.size;
    mr->offset = {0, 0.5f, 0};
    EXPECT_THAT(mr->Extents(), VecNear(c.extents, 1e-5f));
    const Mat4 m = mr->ModelMatrix();
    // The unit shape's top, scaled by the object and placed with the offset.
    const float unitTop = c.shape == Primitive::Capsule ? mr->CapsuleAspect() * 0.5f : 0.5f;
    const Vec3 top = Vec3(m * Vec4(0.f, unitTop, 0.f, 1.f));
    // Object height 2, then scale 2 applied to the offset plus half the extent: a box 2 high gives
    // 2 + 2 * (0.5 + 1) = 5.
    const float expectedTop = 2.f + 2.f * (0.5f + c.extents.y * 0.5f);
    // A plane is flat, so the point at 0.5 is not on it; only its side is checked.
    if (c.shape != Primitive::Plane) {
        EXPECT_NEAR(top.y, expectedTop, 1e-4f);
    }
    const Vec3 side = Vec3(m * Vec4(0.5f, 0.f, 0.f, 1.f));
    // The offset has no x part, so only position and scale count: the plane 4 wide gives 1 + 2 * 4
    // * 0.5 = 5.
    EXPECT_NEAR(side.x, 1.f + 2.f * c.extents.x * 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshSizeTest,
                         ::testing::Values(SizeCase{Primitive::Box, {1, 2, 3}, {1, 2, 3}},
                                           SizeCase{Primitive::Sphere, {0.6f, 5, 5}, {0.6f, 0.6f, 0.6f}},
                                           SizeCase{Primitive::Cylinder, {0.5f, 2, 0.5f}, {0.5f, 2, 0.5f}},
                                           SizeCase{Primitive::Capsule, {0.5f, 2, 0.5f}, {0.5f, 2, 0.5f}},
                                           // Never shorter than wide: the ends meet.
                                           SizeCase{Primitive::Capsule, {1, 0.5f, 1}, {1, 1, 1}},
                                           SizeCase{Primitive::Plane, {4, 9, 6}, {4, 0, 6}}),
                         [](const auto& p) {
                             // Test names must be unique and Capsule is listed twice, so the index
                             // is added: Capsule3 and Capsule4.
                             return std::string(PrimitiveName(p.param.shape)) + std::to_string(p.index);
                         });

TEST_F(MeshRendererTest, AlphaFadesIntoTheTransparentPass) {
    MeshRenderer* mr = scene.CreateGameObject("m")->AddComponent<MeshRenderer>();
    mr->color = Color(1.f, 0.f, 0.f, 0.8f);
    EXPECT_TRUE(mr->IsTransparent());
    // Made opaque again, so that the fade below is the only thing that can make it transparent.
    mr->color.a = 1.f;
    EXPECT_FALSE(mr->IsTransparent());
    IFadeTarget& fade = *mr;  // what fade tweens see
    fade.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(fade.GetAlpha(), 0.5f);
    EXPECT_TRUE(mr->IsTransparent());
    EXPECT_FLOAT_EQ(mr->FinalColor().a, 0.5f);
}

}  // namespace
}  // namespace fry::test
