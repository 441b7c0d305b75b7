// Ray and sphere queries over a scene: distances, nearest first, layer masks, triggers, inactive colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsTestScene.h"
#include "platform/core/LogCapture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Template.h"

namespace fry {
namespace {

using test::AddBox;
using test::AddSphere;
using test::Placement;
using test::RayFrom;

// Used as the maximum distance where a query should have no length limit.
constexpr float kInf = std::numeric_limits<float>::infinity();
const Vec3 kForward(0, 0, 1);
const Vec3 kDown(0, -1, 0);

// One row of the table below: a single collider, a ray and the expected answer. When hits is
// false, distance and normal are never compared, so those rows carry plain zeros there.
struct RayCase {
    const char* name;
    bool sphere;
    // Braced in the order position, rotation in degrees, scale, layer. Trailing parts may be left
    // out, so {Vec3(0, 0, 5)} is an unturned, unscaled object at z 5.
    Placement placement;
    // Given before the object's scale is applied: size 1 under a scale of 4 in x makes a box 4
    // wide.
    Vec3 sizeOrRadius;  // box size, or radius in x
    // Scaled along with the object. With the object at z 5, scale 2 and centre z 1, the box is
    // centred at 5 + 2 * 1 = 7, and its half depth of 1 puts the near face at 6.
    Vec3 center;        // the collider's local centre
    Ray ray;
    // The limit is inclusive: a face at distance 4 is hit with a limit of 4 and missed with 3.9.
    float maxDistance;
    bool hits;
    // Measured from the ray's origin to the surface, and 0 when the origin is already inside the
    // shape.
    float distance;
    // Expected to have unit length. A ray that starts inside has no entry face, so the reversed
    // ray direction is expected instead.
    Vec3 normal;
};

TEST(PhysicsRaycast, DistancesAndNormalsOfSingleShapes) {
    // A box of size 2 turned 45 degrees reaches sqrt(2), about 1.414, from its centre along x and
    // z. A ray at x 1.3 therefore still meets it, at 5 - 1.414 + 1.3 = 4.886, while one at x 1.45
    // passes by.
    const float r2 = std::sqrt(2.f);
    const Vec3 o(0);
    // Sphere rows follow the same pattern as the boxes. At x 0.6 the unit sphere's surface lies
    // sqrt(1 - 0.36) = 0.8 before its centre, so the hit is at 5 - 0.8 = 4.2 with normal (0.6, 0,
    // -0.8). Under a scale of (1, 3, 0.5) the radius becomes 3 in every direction, so the hit is
    // at 5 - 3 = 2 although z itself is scaled down.
    const RayCase cases[] = {
        {"box ahead",
         false,
         {Vec3(0, 0, 5)},
         Vec3(2),
         Vec3(0),
         RayFrom(o, kForward),
         kInf,
         true,
         4.f,
         Vec3(0, 0, -1)},
        {"box beyond max distance",
         false,
         {Vec3(0, 0, 5)},
         Vec3(2),
         Vec3(0),
         RayFrom(o, kForward),
         3.9f,
         false,
         0,
         Vec3(0)},
        {"box exactly at max distance",
         false,
         {Vec3(0, 0, 5)},
         Vec3(2),
         Vec3(0),
         RayFrom(o, kForward),
         4.f,
         true,
         4.f,
         Vec3(0, 0, -1)},
        {"box behind",
         false,
         {Vec3(0, 0, -5)},
         Vec3(2),
         Vec3(0),
         RayFrom(o, kForward),
         kInf,
         false,
         0,
         Vec3(0)},
        {"box beside",
         false,
         {Vec3(1.5f, 0, 5)},
         Vec3(2),
         Vec3(0),
         RayFrom(o, kForward),
         kInf,
         false,
         0,
         Vec3(0)},
        {"box from inside",
         false,
         {Vec3(0, 0, 0.5f)},
         Vec3(2),
         Vec3(0),
         RayFrom(o, kForward),
         kInf,
         true,
         0.f,
         -kForward},
        {"box from inside, zero max distance",
         false,
         {Vec3(0)},
         Vec3(2),
         Vec3(0),
         RayFrom(o, kDown),
         0.f,
         true,
         0.f,
         -kDown},
        {"box hit on its side face",
         false,
         {Vec3(-10, 0, 5)},
         Vec3(2),
         Vec3(0),
         RayFrom(Vec3(0, 0, 5), {-1, 0, 0}),
         kInf,
         true,
         9.f,
         Vec3(1, 0, 0)},
        // Turned 45 degrees about y: the front edge sits sqrt(2) before the centre; 0.1 to the side meets the
        // face whose normal is (1, 0, -1) / sqrt(2), 0.1 further on.
        {"turned box",
         false,
         {Vec3(0, 0, 5), Vec3(0, 45, 0)},
         Vec3(2),
         Vec3(0),
         RayFrom(Vec3(0.1f, 0, 0), kForward),
         kInf,
         true,
         5.f - r2 + 0.1f,
         Vec3(1, 0, -1) / r2},
        // Near the side corner the turned box lies deeper than its axis-aligned bounds would.
        {"turned box near its side corner",
         false,
         {Vec3(0, 0, 5), Vec3(0, 45, 0)},
         Vec3(2),
         Vec3(0),
         RayFrom(Vec3(1.3f, 0, 0), kForward),
         kInf,
         true,
         5.f - r2 + 1.3f,
         Vec3(1, 0, -1) / r2},
        {"turned box passed by",
         false,
         {Vec3(0, 0, 5), Vec3(0, 45, 0)},
         Vec3(2),
         Vec3(0),
         RayFrom(Vec3(1.45f, 0, 0), kForward),
         kInf,
         false,
         0,
         Vec3(0)},
        {"box stretched by scale",
         false,
         {Vec3(0, 0, 5), Vec3(0), Vec3(4, 1, 1)},
         Vec3(1),
         Vec3(0),
         RayFrom(Vec3(-10, 0, 5), {1, 0, 0}),
         kInf,
         true,
         8.f,
         Vec3(-1, 0, 0)},
        {"box centre offset and scaled",
         false,
         {Vec3(0, 0, 5), Vec3(0), Vec3(2)},
         Vec3(1),
         Vec3(0, 0, 1),
         RayFrom(o, kForward),
         kInf,
         true,
         6.f,
         Vec3(0, 0, -1)},
        {"downward ray on a piece",
         false,
         {Vec3(0, 0.25f, 3)},
         Vec3(0.5f),
         Vec3(0),
         RayFrom(Vec3(0, 3, 3), kDown),
         1000.f,
         true,
         2.5f,
         Vec3(0, 1, 0)},
        {"sphere ahead",
         true,
         {Vec3(0, 0, 5)},
         Vec3(1),
         Vec3(0),
         RayFrom(o, kForward),
         kInf,
         true,
         4.f,
         Vec3(0, 0, -1)},
        {"sphere grazed",
         true,
         {Vec3(0, 0, 5)},
         Vec3(1),
         Vec3(0),
         RayFrom(Vec3(0.6f, 0, 0), kForward),
         kInf,
         true,
         4.2f,
         Vec3(0.6f, 0, -0.8f)},
        {"sphere missed",
         true,
         {Vec3(0, 0, 5)},
         Vec3(1),
         Vec3(0),
         RayFrom(Vec3(1.01f, 0, 0), kForward),
         kInf,
         false,
         0,
         Vec3(0)},
        {"sphere behind",
         true,
         {Vec3(0, 0, -5)},
         Vec3(1),
         Vec3(0),
         RayFrom(o, kForward),
         kInf,
         false,
         0,
         Vec3(0)},
        {"sphere from inside",
         true,
         {Vec3(0, 0, 0.5f)},
         Vec3(1),
         Vec3(0),
         RayFrom(o, kForward),
         kInf,
         true,
         0.f,
         -kForward},
        {"sphere scaled by its largest axis",
         true,
         {Vec3(0, 0, 5), Vec3(0), Vec3(1, 3, 0.5f)},
         Vec3(1),
         Vec3(0),
         RayFrom(o, kForward),
         kInf,
         true,
         2.f,
         Vec3(0, 0, -1)},
        {"sphere centre offset",
         true,
         {Vec3(0, 0, 5)},
         Vec3(1),
         Vec3(0, 0, 2),
         RayFrom(o, kForward),
         kInf,
         true,
         6.f,
         Vec3(0, 0, -1)},
        {"sphere beyond max distance",
         true,
         {Vec3(0, 0, 5)},
         Vec3(1),
         Vec3(0),
         RayFrom(o, kForward),
         3.f,
         false,
         0,
         Vec3(0)},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, so the shape of an earlier row cannot be hit in place of this
        // one.
        Scene scene;
        // The two helpers return different collider types, and the conditional needs one common
        // type, hence the casts to the base pointer.
        Collider* collider =
            c.sphere ? static_cast<Collider*>(AddSphere(scene, "Shape", c.placement, c.sizeOrRadius.x))
                     : static_cast<Collider*>(AddBox(scene, "Shape", c.placement, c.sizeOrRadius));
        // Changed after the collider was added, so the query has to use the field's present value
        // and not one noted at creation.
        collider->center = c.center;
        const auto hit = Physics::Raycast(scene, c.ray, c.maxDistance);
        // A fatal check: a wrong hit or miss ends the whole test here, and the remaining rows do
        // not run. Past this line a missing hit is an expected one, so the row can be skipped.
        ASSERT_EQ(hit.has_value(), c.hits);
        if (!hit) continue;
        EXPECT_EQ(hit->collider, collider);
        EXPECT_EQ(hit->gameObject, &collider->gameObject());
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        // Derived from the expected distance and not the reported one, so an error in the point is
        // not hidden by the same error in the distance.
        const Vec3 expectedPoint = c.ray.GetPoint(c.distance);
        EXPECT_NEAR(glm::distance(hit->point, expectedPoint), 0.f, 1e-4f);
        // The length of the difference covers all three components with one tolerance. The
        // streamed text prints the normal received when the check fails.
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.f, 1e-4f)
            << "normal " << hit->normal.x << "," << hit->normal.y << "," << hit->normal.z;
    }
}

// GoogleTest builds a new fixture object for each test, so every test starts with an empty scene
// and adds its own colliders.
class PhysicsQueryTest : public ::testing::Test {
protected:
    Scene scene;
    // Starts at the world origin and runs along +z, so a size 2 box centred at z 5 is met at
    // distance 4.
    const Ray forward = RayFrom(Vec3(0), kForward);
};

// The colliders are added as far, near, middle, so neither creation order nor its reverse gives
// the expected order by distance. The surfaces lie at 14, 4 and 9.
TEST_F(PhysicsQueryTest, NearestHitWinsWhateverTheCreationOrder) {
    AddBox(scene, "Far", {Vec3(0, 0, 15)});
    BoxCollider* nearBox = AddBox(scene, "Near", {Vec3(0, 0, 5)});
    AddSphere(scene, "Middle", {Vec3(0, 0, 10)});

    const auto hit = Physics::Raycast(scene, forward, kInf);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nearBox);

    const auto all = Physics::RaycastAll(scene, forward, kInf);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject->Name(), "Near");
    EXPECT_EQ(all[1].gameObject->Name(), "Middle");
    EXPECT_EQ(all[2].gameObject->Name(), "Far");
    EXPECT_NEAR(all[1].distance, 9.f, 1e-4f);

    // The limit cuts the list, not just the nearest.
    EXPECT_EQ(Physics::RaycastAll(scene, forward, 12.f).size(), 2u);
}

// Both boxes are met at exactly the same distance. The one added first has to win, which keeps the
// answer the same from one query to the next.
TEST_F(PhysicsQueryTest, EquallyNearCollidersKeepTheOldest) {
    BoxCollider* first = AddBox(scene, "First", {Vec3(0, 0, 5)});
    AddBox(scene, "Second", {Vec3(0, 0, 5)});
    const auto hit = Physics::Raycast(scene, forward, kInf);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, first);
}

TEST_F(PhysicsQueryTest, LayerMaskExcludesOtherLayers) {
    // A machine's ray goes down through a piece of another rank before reaching its own.
    const int rank1 = Layers::NameToLayer("FoodRank1");
    const int rank2 = Layers::NameToLayer("FoodRank2");
    const int customer = Layers::NameToLayer("Customer");
    // NameToLayer results are used as layer numbers below. A negative one would mean the name is
    // not known, and the mask checks would then say nothing.
    ASSERT_GE(rank1, 0);
    // Going down from y 5, the ray meets the tops of the three boxes at y 2, -1 and -4, which is
    // at distances 3, 6 and 9. The rank 2 piece is thus the nearest whenever the mask lets it
    // through.
    AddBox(scene, "Rank2Piece", {Vec3(0, 1, 0), Vec3(0), Vec3(1), rank2});
    AddBox(scene, "Rank1Piece", {Vec3(0, -2, 0), Vec3(0), Vec3(1), rank1});
    AddBox(scene, "Floor", {Vec3(0, -5, 0)});
    const Ray down = RayFrom(Vec3(0, 5, 0), kDown);

    const auto own = Physics::Raycast(scene, down, 1000.f, Layers::GetMask({"FoodRank1"}));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->gameObject->Name(), "Rank1Piece");

    const auto either = Physics::Raycast(scene, down, 1000.f, Layers::GetMask({"FoodRank1", "FoodRank2"}));
    ASSERT_TRUE(either);
    EXPECT_EQ(either->gameObject->Name(), "Rank2Piece");

    // No collider in this scene is on the customer layer, so the ray passes through everything.
    EXPECT_FALSE(Physics::Raycast(scene, down, 1000.f, Layers::Bit(customer)));
    // An empty mask selects no layer at all. It does not stand for "no filter".
    EXPECT_FALSE(Physics::Raycast(scene, down, 1000.f, 0u));
    // Inverting one bit leaves every other layer in, so the rank 1 piece and the floor, which was
    // given no layer of its own, remain.
    EXPECT_EQ(Physics::RaycastAll(scene, down, 1000.f, ~Layers::Bit(rank2)).size(), 2u);
}

// The trigger stands in front of the wall, at distance 4 against 9. It would be the nearest hit in
// both queries if triggers were not filtered out by default.
TEST_F(PhysicsQueryTest, TriggersAreSkippedUnlessAskedFor) {
    AddBox(scene, "Area", {Vec3(0, 0, 5)}, Vec3(2), true);
    AddBox(scene, "Wall", {Vec3(0, 0, 10)});

    const auto solid = Physics::Raycast(scene, forward, kInf);
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->gameObject->Name(), "Wall");
    // The trigger flag comes after the mask, so the mask has to be spelled out even when it lets
    // all layers through.
    const auto withTriggers = Physics::Raycast(scene, forward, kInf, Physics::kAllLayers, true);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->gameObject->Name(), "Area");
    EXPECT_EQ(Physics::RaycastAll(scene, forward, kInf).size(), 1u);
}

// Five ways to take a collider out of the queries, each tried in its own scene. A second box
// stands behind the hidden one, so a correct query still returns a hit and a ray that found
// nothing would fail the test.
TEST_F(PhysicsQueryTest, InactiveDisabledAndDestroyedCollidersAreIgnored) {
    enum class Off { ObjectInactive, ParentInactive, ColliderDisabled, ColliderDestroyed, ObjectDestroyed };
    for (Off off : {Off::ObjectInactive, Off::ParentInactive, Off::ColliderDisabled, Off::ColliderDestroyed,
                    Off::ObjectDestroyed}) {
        SCOPED_TRACE(static_cast<int>(off));
        Scene s;
        GameObject* parent = s.CreateGameObject("Parent");
        // Placed under a parent, so that switching off the parent alone can be tested while the
        // object's own active flag stays set.
        GameObject* go = test::Place(s, "Hidden", {Vec3(0, 0, 5)}, &parent->transform());
        auto* box = go->AddComponent<BoxCollider>();
        AddBox(s, "Behind", {Vec3(0, 0, 10)});
        switch (off) {
            case Off::ObjectInactive:
                go->SetActive(false);
                break;
            case Off::ParentInactive:
                parent->SetActive(false);
                break;
            case Off::ColliderDisabled:
                box->SetEnabled(false);
                break;
            case Off::ColliderDestroyed:
                s.Destroy(box);
                break;
            case Off::ObjectDestroyed:
                s.Destroy(go);
                break;
        }
        // Asks for all layers and for triggers too, so neither of those filters can be the reason
        // the hidden box is left out.
        const auto hit = Physics::Raycast(s, forward, kInf, Physics::kAllLayers, true);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject->Name(), "Behind");
        // Centred on the hidden box. The box behind begins well beyond the radius of 0.5, so any
        // result would have to be the hidden one.
        EXPECT_EQ(Physics::OverlapSphere(s, Vec3(0, 0, 5), 0.5f).size(), 0u);
        // Destroyed objects wait for this flush. The queries above ran before it and had to ignore
        // them already; the one below checks that the removal itself leaves the scene usable.
        s.FlushDestroyed();
        EXPECT_EQ(Physics::Raycast(s, forward, kInf)->gameObject->Name(), "Behind");
    }
}

// Switching an object off must not drop its collider for good: setting it active again is enough,
// without adding the component anew.
TEST_F(PhysicsQueryTest, ReactivatedColliderCountsAgain) {
    BoxCollider* box = AddBox(scene, "Box", {Vec3(0, 0, 5)});
    box->gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(scene, forward, kInf));
    box->gameObject().SetActive(true);
    EXPECT_TRUE(Physics::Raycast(scene, forward, kInf));
}

// Nothing is called between a move and the next query, so the query itself has to pick up the new
// transform. At z 20 the near face is at 19. At x 3 the box spans x 2 to 4, and the ray along x 0
// misses it.
TEST_F(PhysicsQueryTest, CollidersMovedSinceLastQueryAreSeenWhereTheyAreNow) {
    BoxCollider* box = AddBox(scene, "Box", {Vec3(0, 0, 5)});
    EXPECT_NEAR(Physics::Raycast(scene, forward, kInf)->distance, 4.f, 1e-4f);
    box->transform().SetPosition(Vec3(0, 0, 20));
    EXPECT_NEAR(Physics::Raycast(scene, forward, kInf)->distance, 19.f, 1e-4f);
    box->transform().SetPosition(Vec3(3, 0, 20));
    EXPECT_FALSE(Physics::Raycast(scene, forward, kInf));
}

TEST_F(PhysicsQueryTest, DirectionIsNormalisedAndUnusableRaysAreRefused) {
    AddBox(scene, "Box", {Vec3(0, 0, 5)});
    // The direction has length 3. Without normalising, the near face would come out at 4 / 3
    // instead of 4 world units.
    EXPECT_NEAR(Physics::Raycast(scene, RayFrom(Vec3(0), Vec3(0, 0, 3)), kInf)->distance, 4.f, 1e-4f);

    // Captures the log from here on, so the warnings looked for below come from the refused rays.
    LogCapture cap;
    EXPECT_FALSE(Physics::Raycast(scene, RayFrom(Vec3(0), Vec3(0)), kInf));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning,
                             "Physics.Raycast: the ray has no usable direction or origin; no hit"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN in the origin is enough to refuse the ray. RaycastAll reports it under its own name
    // and returns an empty list.
    EXPECT_TRUE(Physics::RaycastAll(scene, RayFrom(Vec3(nan, 0, 0), kForward), kInf).empty());
    EXPECT_TRUE(cap.Contains(LogLevel::Warning,
                             "Physics.RaycastAll: the ray has no usable direction or origin; no hit"));
    EXPECT_FALSE(Physics::Raycast(scene, forward, -1.f)) << "a negative length reaches nothing";
    // A NaN limit is treated like a negative one and reaches nothing, unlike infinity, which is
    // accepted as no limit.
    EXPECT_FALSE(Physics::Raycast(scene, forward, nan));
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsTouchingCollidersOnTheMask) {
    const int customer = Layers::NameToLayer("Customer");
    AddBox(scene, "Crate", {Vec3(0)});                                                // faces at +-1
    AddBox(scene, "CornerCrate", {Vec3(3, 3, 0)});                                    // corner at (2, 2, 0)
    AddSphere(scene, "Guest", {Vec3(-2.5f, 0, 0), Vec3(0), Vec3(1), customer}, 1.f);  // reaches -1.5
    AddBox(scene, "Zone", {Vec3(0, 0, 1.5f)}, Vec3(1), true);

    // Keeps the order of the result, so the expected lists below check order too. They follow
    // creation order and not distance: CornerCrate comes before Guest although the guest is
    // nearer.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs)
            out.push_back(c->gameObject().Name());
        return out;
    };
    using V = std::vector<std::string>;
    // The small sphere lies wholly inside the crate and touches none of its faces. Being inside
    // counts as overlapping.
    EXPECT_EQ(names(Physics::OverlapSphere(scene, Vec3(0), 0.1f)), V({"Crate"}));
    // Reaches 1.6 along the diagonal: clear of the corner at distance 2.83, into the guest at -1.5.
    EXPECT_EQ(names(Physics::OverlapSphere(scene, Vec3(0), 1.6f)), V({"Crate", "Guest"}));
    // The zone is 1 deep around z 1.5, so its near face is at z 1, within the radius. Only the
    // trigger flag kept it out of the result above.
    EXPECT_EQ(names(Physics::OverlapSphere(scene, Vec3(0), 1.6f, Physics::kAllLayers, true)),
              V({"Crate", "Guest", "Zone"}));
    // The corner at (2, 2, 0) is sqrt(8), about 2.83, away, so a radius of 3 takes it in.
    EXPECT_EQ(names(Physics::OverlapSphere(scene, Vec3(0), 3.f)), V({"Crate", "CornerCrate", "Guest"}));
    EXPECT_EQ(names(Physics::OverlapSphere(scene, Vec3(0), 3.f, Layers::Bit(customer))), V({"Guest"}));

    LogCapture cap;
    EXPECT_TRUE(Physics::OverlapSphere(scene, Vec3(0), -1.f).empty());
    EXPECT_TRUE(cap.ContainsSubstring("Physics.OverlapSphere"));
}

TEST(PhysicsRegistration, TemplatesSetColliderFields) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    // The scene is given a pointer to the registry. Declaring the registry first means it is
    // destroyed last and outlives the scene.
    Scene scene(&registry);

    Template t;
    t.root.name = "Truck";
    t.root.position = Vec3(0, 0, 10);
    TemplateComponent box;
    box.type = registry.Find("BoxCollider");
    ASSERT_NE(box.type, nullptr);
    // Fields are set by name with loosely typed values. The numbers have to arrive as a vector's
    // components and the boolean as a flag, which the checks after Instantiate compare one by one.
    box.fields = {{"size", {4, 2, 2}}, {"center", {0, 0, -1}}, {"isTrigger", false}};
    TemplateComponent sphere;
    sphere.type = registry.Find("SphereCollider");
    ASSERT_NE(sphere.type, nullptr);
    sphere.fields = {{"radius", 3.5}, {"isTrigger", true}, {"center", {1, 2, 3}}};
    t.root.components = {box, sphere};

    GameObject* truck = scene.Instantiate(t);
    auto* b = truck->GetComponent<BoxCollider>();
    auto* s = truck->GetComponent<SphereCollider>();
    ASSERT_TRUE(b && s);
    EXPECT_EQ(b->size, Vec3(4, 2, 2));
    EXPECT_EQ(b->center, Vec3(0, 0, -1));
    EXPECT_FALSE(b->isTrigger);
    EXPECT_FLOAT_EQ(s->radius, 3.5f);
    EXPECT_TRUE(s->isTrigger);
    EXPECT_EQ(s->center, Vec3(1, 2, 3));
    // The box's near face: centre z 9, half depth 1.
    EXPECT_NEAR(Physics::Raycast(scene, RayFrom(Vec3(0), kForward), kInf)->distance, 8.f, 1e-4f);

    // And back out: a copy of the live object carries the same fields.
    GameObject* copy = scene.Instantiate(*truck);
    // Values that differ from the ones a plain AddBox or AddSphere collider would have, so a copy
    // built with defaults would be noticed.
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->size, Vec3(4, 2, 2));
    EXPECT_FLOAT_EQ(copy->GetComponent<SphereCollider>()->radius, 3.5f);
}

}  // namespace
}  // namespace fry
