// Tests of Transform: placement under parents, re-parenting, sibling order, paths and look rotations.
#include "platform/scene/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../core/VecMatchers.h"
#include "platform/scene/Scene.h"

namespace fry {
namespace {

using test::EulerNear;
using test::SameRotation;
using test::VecNear;

// Returns names in list order, so the sibling tests can compare child or root order with plain
// string lists. It copies each name and dereferences every pointer, so the list must hold no null.
std::vector<std::string> ChildNames(const std::vector<Transform*>& list) {
    std::vector<std::string> out;
    for (const Transform* t : list)
        out.push_back(t->gameObject().Name());
    return out;
}

// A parent at (10, 0, 0), turned 90 degrees to the right and twice the size: its +z is the world's +x.
class TransformUnderParent : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test or parameter, so tests may re-parent or
    // rescale freely. The child's local values are left at their defaults, so before a test
    // changes them its world placement is the parent's own.
    void SetUp() override {
        parent = &scene.CreateGameObject("Parent")->transform();
        parent->SetLocalPosition(Vec3(10, 0, 0));
        parent->SetLocalEulerAngles(Vec3(0, 90, 0));
        parent->SetLocalScale(Vec3(2));
        child = &scene.CreateGameObject("Child", parent)->transform();
    }
    // The scene is held by value and the pointers below only borrow from it, so they must not be
    // used after their object is destroyed.
    Scene scene;
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

// The same point twice: in the parent's space and in the world. One row therefore checks the
// conversion in both directions.
struct PointCase {
    Vec3 local;
    Vec3 world;
};

class TransformPositionTable : public TransformUnderParent, public testing::WithParamInterface<PointCase> {};

// Worked row: local (-1.5, 1, -4.5) doubled is (-3, 2, -9). The quarter turn takes z to x and x to
// minus z, giving (-9, 2, 3), and adding (10, 0, 0) gives world (1, 2, 3).
TEST_P(TransformPositionTable, LocalAndWorldPositionAgree) {
    const auto& [local, world] = GetParam();
    child->SetLocalPosition(local);
    EXPECT_THAT(child->Position(), VecNear(world, 1e-5f));
    // Overwrites the local position first. Without this the next check would pass even if
    // SetPosition did nothing, since the right local value would still be there from the line
    // above.
    child->SetLocalPosition(Vec3(99));
    child->SetPosition(world);
    EXPECT_THAT(child->LocalPosition(), VecNear(local, 1e-5f));
    // A child's origin lies at its local position in the parent's space, so the parent's point
    // conversions must give the same pair as the child's position setters.
    EXPECT_THAT(parent->TransformPoint(local), VecNear(world, 1e-5f));
    EXPECT_THAT(parent->InverseTransformPoint(world), VecNear(local, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Table, TransformPositionTable,
                         testing::Values(PointCase{{0, 0, 0}, {10, 0, 0}}, PointCase{{0, 0, 1}, {12, 0, 0}},
                                         PointCase{{1, 0, 0}, {10, 0, -2}}, PointCase{{0, 1, 0}, {10, 2, 0}},
                                         PointCase{{-1.5f, 1, -4.5f}, {1, 2, 3}}));

// The parent's turn is applied outside the child's. Yaw 90 on yaw 90 gives 180, while a local
// pitch of 90 keeps its pitch and only gains the parent's yaw.
TEST_F(TransformUnderParent, WorldRotationComposesWithTheParent) {
    child->SetLocalEulerAngles(Vec3(0, 90, 0));
    EXPECT_THAT(child->EulerAngles(), EulerNear(Vec3(0, 180, 0), 1e-3f));
    EXPECT_THAT(child->Forward(), VecNear(Vec3(0, 0, -1), 1e-5f));
    child->SetLocalEulerAngles(Vec3(90, 0, 0));
    EXPECT_THAT(child->EulerAngles(), EulerNear(Vec3(90, 90, 0), 1e-3f));
    EXPECT_THAT(child->Forward(), VecNear(Vec3(0, -1, 0), 1e-5f));
    EXPECT_THAT(child->Right(), VecNear(Vec3(0, 0, -1), 1e-5f));
    // Pitching by 90 swings the child's up from +y to +z in the parent's space, and the parent's
    // turn then carries +z to the world's +x.
    EXPECT_THAT(child->Up(), VecNear(Vec3(1, 0, 0), 1e-5f));
}

// The local rotation is the parent's inverse times the wanted world rotation. World yaw 0 under a
// parent at 90 is local -90, which reads back as 270.
TEST_F(TransformUnderParent, SettingWorldRotationWorksOutTheLocalOne) {
    child->SetEulerAngles(Vec3(0, 0, 0));
    EXPECT_THAT(child->LocalEulerAngles(), EulerNear(Vec3(0, 270, 0), 1e-3f));
    child->SetRotation(math::QuatFromEuler(Vec3(30, 60, 10)));
    // Yaw is the outermost of the three angles, so the parent's yaw can simply be subtracted: 60 -
    // 90 = -30, with pitch 30 and roll 10 untouched.
    EXPECT_THAT(child->LocalRotation(), SameRotation(math::QuatFromEuler(Vec3(30, -30, 10)), 1e-5f));
}

class TransformEulerRoundTrip : public TransformUnderParent, public testing::WithParamInterface<Vec3> {};

// Angles pass through a quaternion and back, and the world ones also through the turned parent.
// The looser 2e-3 leaves room for the row with pitch 89, where yaw and roll are close to turning
// about the same axis and small errors grow.
TEST_P(TransformEulerRoundTrip, WorldEulerReadsBackAsSet) {
    child->SetEulerAngles(GetParam());
    EXPECT_THAT(child->EulerAngles(), EulerNear(GetParam(), 2e-3f));
    // Compares the rotation itself as well, because different angle triples can describe one
    // rotation. This check does not depend on how angles are read back.
    EXPECT_THAT(child->Rotation(), SameRotation(math::QuatFromEuler(GetParam()), 1e-5f));
    child->SetLocalEulerAngles(GetParam());
    EXPECT_THAT(child->LocalEulerAngles(), EulerNear(GetParam(), 2e-3f));
}

INSTANTIATE_TEST_SUITE_P(Table, TransformEulerRoundTrip,
                         testing::Values(Vec3(0, 0, 0), Vec3(10, 20, 30), Vec3(45, 300, 200),
                                         Vec3(330, 10, 350), Vec3(0, 270, 0), Vec3(89, 120, 5)));

// Scale is a plain product per axis that takes no account of rotation: (2 x 0.5, 3 x 1, 4 x 2) =
// (1, 3, 8), although the parent is turned by 90 degrees.
TEST_F(TransformUnderParent, ScaleMultipliesDownTheHierarchy) {
    parent->SetLocalScale(Vec3(2, 3, 4));
    child->SetLocalScale(Vec3(0.5f, 1, 2));
    EXPECT_THAT(child->LossyScale(), VecNear(Vec3(1, 3, 8), 1e-6f));
}

// The parent sits at x = 10 with scale 2, yet a unit direction comes out as a unit direction. If
// position or scale leaked in, the result would be (12, 0, 0) or (2, 0, 0) instead of (1, 0, 0).
TEST_F(TransformUnderParent, DirectionsIgnorePositionAndScale) {
    EXPECT_THAT(parent->TransformDirection(Vec3(0, 0, 1)), VecNear(Vec3(1, 0, 0), 1e-6f));
    EXPECT_THAT(parent->InverseTransformDirection(Vec3(1, 0, 0)), VecNear(Vec3(0, 0, 1), 1e-6f));
}

// Uneven scale above a turned child shears the combined transform, so one position, rotation and
// scale cannot describe it. The inverse has to undo each level in turn, or invert the whole
// matrix.
TEST_F(TransformUnderParent, InverseTransformPointUndoesTransformPointUnderNonUniformScale) {
    parent->SetLocalScale(Vec3(2, 0.5f, 3));
    child->SetLocalPosition(Vec3(1, -2, 3));
    child->SetLocalEulerAngles(Vec3(20, 40, 60));
    child->SetLocalScale(Vec3(1.5f, 1, 0.25f));
    // The last point reaches 100 on one axis, where float rounding is larger in absolute terms.
    // That is why the tolerance here is 1e-3 and not the 1e-5 used for small points.
    for (const Vec3& p : {Vec3(0), Vec3(1, 2, 3), Vec3(-7, 0.5f, 100)}) {
        EXPECT_THAT(child->InverseTransformPoint(child->TransformPoint(p)), VecNear(p, 1e-3f));
        // The matrix form must agree with the method. The fourth component is 1 because this is a
        // point; with 0 the translation would drop out.
        EXPECT_THAT(Vec3(child->WorldToLocalMatrix() * Vec4(child->TransformPoint(p), 1)), VecNear(p, 1e-3f));
    }
}

// A parent squashed flat on one axis cannot be undone along it: that axis comes out 0, never a NaN that
// would spread to everything placed under it.
TEST_F(TransformUnderParent, APointUnderAFlatParentGetsZeroOnTheFlatAxis) {
    // Worked: (12, 5, 0) minus the parent's position is (2, 5, 0), turned back it is (0, 5, 2).
    // Halving z gives 1, and y becomes 0 where a division would give infinity.
    parent->SetLocalScale(Vec3(2, 0, 2));
    child->SetPosition(Vec3(12, 5, 0));
    const Vec3 local = child->LocalPosition();
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    EXPECT_EQ(local.y, 0.f);
    // The height of 5 is lost for good: the child lands at the nearest thing the flat parent can
    // express, with x and z still as asked.
    EXPECT_THAT(child->Position(), VecNear(Vec3(12, 0, 0), 1e-5f));
}

// Giving the rotation last given changes nothing; any other way of turning it in between (angles, a
// quaternion, a look, a re-parent keeping the world placement) makes the same rotation turn it back.
TEST_F(TransformUnderParent, TheSameRotationAgainOnlyTurnsWhatWasTurnedOtherwise) {
    const Quat turned = math::QuatFromEuler(Vec3(10, 20, 30));
    struct Case {
        const char* name;
        std::function<void(Transform&)> turnOtherwise;
    };
    // Each entry is a different route by which the local rotation can change behind the back of
    // SetLocalRotationIfChanged. A new way of turning a transform belongs in this list too.
    const Case cases[] = {
        {"none", [](Transform&) {}},
        {"angles", [](Transform& t) { t.SetLocalEulerAngles(Vec3(0, 90, 0)); }},
        {"quaternion", [](Transform& t) { t.SetLocalRotation(math::QuatFromEuler(Vec3(0, 90, 0))); }},
        {"position and rotation",
         [](Transform& t) { t.SetLocalPositionAndRotation(Vec3(1), math::QuatFromEuler(Vec3(45, 0, 0))); }},
        {"look", [](Transform& t) { t.LookAt(Vec3(100, 0, 0)); }},
        {"re-parent", [](Transform& t) { t.SetParent(nullptr, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the child back under the parent, since the re-parent case leaves it a root. Local
        // values are kept, and the next line sets the rotation again in any case.
        child->SetParent(parent, false);
        child->SetLocalRotationIfChanged(turned);
        c.turnOtherwise(*child);
        // This is the call under test. If the remembered rotation were not dropped by the change
        // in between, the call would be skipped as a repeat and the child would stay turned the
        // other way.
        child->SetLocalRotationIfChanged(turned);
        EXPECT_THAT(child->LocalRotation(), SameRotation(turned, 1e-5f));
    }
}

// One call must reach both world values: local (0, 0, 1) doubles and turns into +2 on x, giving
// 12, and yaw 90 on the parent's 90 faces -z.
TEST_F(TransformUnderParent, LocalPositionAndRotationTogether) {
    child->SetLocalPositionAndRotation(Vec3(0, 0, 1), math::QuatFromEuler(Vec3(0, 90, 0)));
    EXPECT_THAT(child->Position(), VecNear(Vec3(12, 0, 0), 1e-5f));
    EXPECT_THAT(child->Forward(), VecNear(Vec3(0, 0, -1), 1e-5f));
}

// World values are worked out on demand, so a change above has to mark those below as out of date.
// The steps read different levels between changes to leave the chain partly up to date.
TEST(TransformCache, DeepWorldPlacementFollowsEveryAncestorChange) {
    Scene scene;
    Transform& root = scene.CreateGameObject("Root")->transform();
    Transform& mid = scene.CreateGameObject("Mid", &root)->transform();
    Transform& leaf = scene.CreateGameObject("Leaf", &mid)->transform();
    mid.SetLocalPosition(Vec3(0, 0, 1));
    leaf.SetLocalPosition(Vec3(0, 0, 1));
    EXPECT_THAT(leaf.Position(), VecNear(Vec3(0, 0, 2), 1e-6f));

    root.SetLocalPosition(Vec3(5, 0, 0));
    EXPECT_THAT(mid.Position(), VecNear(Vec3(5, 0, 1), 1e-6f));  // clean the middle only
    root.SetLocalPosition(Vec3(7, 0, 0));                        // dirty again while the leaf is still dirty
    // If marking stopped at the leaf's own stale state, or the middle's read had cleared the
    // leaf's mark as well, x would come out as 5 or 0 here.
    EXPECT_THAT(leaf.Position(), VecNear(Vec3(7, 0, 2), 1e-6f));

    mid.SetLocalEulerAngles(Vec3(0, 90, 0));
    // Turning the middle swings the leaf's offset (0, 0, 1) round to (1, 0, 0), so from the middle
    // at (7, 0, 1) the leaf arrives at (8, 0, 1).
    EXPECT_THAT(leaf.Position(), VecNear(Vec3(8, 0, 1), 1e-5f));
    root.SetLocalScale(Vec3(3));
    // The root's scale stretches offsets below it but not its own position: 7 + 3 x 1 = 10 on x
    // and 3 x 1 = 3 on z.
    EXPECT_THAT(leaf.Position(), VecNear(Vec3(10, 0, 3), 1e-5f));
    // Column 3 of the matrix holds the translation, so it must match Position, with 1 in the last
    // place.
    EXPECT_THAT(leaf.LocalToWorldMatrix()[3], VecNear(Vec4(10, 0, 3, 1), 1e-5f));
}

TEST(TransformCache, ReparentedSubtreeFollowsItsNewParentOnly) {
    Scene scene;
    Transform& oldParent = scene.CreateGameObject("Old")->transform();
    Transform& newParent = scene.CreateGameObject("New")->transform();
    Transform& mid = scene.CreateGameObject("Mid", &oldParent)->transform();
    Transform& leaf = scene.CreateGameObject("Leaf", &mid)->transform();
    leaf.SetLocalPosition(Vec3(1, 0, 0));
    newParent.SetLocalPosition(Vec3(0, 100, 0));
    EXPECT_THAT(leaf.Position(), VecNear(Vec3(1, 0, 0), 1e-6f));
    // Keeping local values means the subtree jumps with its new parent. The leaf was read just
    // before, so its kept position is now wrong although only its grandparent changed.
    mid.SetParent(&newParent, false);
    EXPECT_THAT(leaf.Position(), VecNear(Vec3(1, 100, 0), 1e-6f));
    // The old parent must have let go of the subtree: moving it may neither shift the leaf nor
    // leave a stale link that still reaches it.
    oldParent.SetLocalPosition(Vec3(50, 0, 0));
    EXPECT_THAT(leaf.Position(), VecNear(Vec3(1, 100, 0), 1e-6f));
    newParent.SetLocalPosition(Vec3(0, 200, 0));
    EXPECT_THAT(leaf.Position(), VecNear(Vec3(1, 200, 0), 1e-6f));
}

// What the kept world values must equal: worked out afresh from the local values of every ancestor.
struct FreshWalk {
    // The quaternion takes w first, so this is the identity: no turn to start from.
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
    Vec3 local{0.f};  // a world point taken into the transform's own space
};

// Recomputes without asking for any world value, only Parent and the local getters, so a fault in
// the keeping of world values cannot hide by appearing on both sides of a comparison.
FreshWalk Walk(const Transform& t, const Vec3& worldPoint) {
    FreshWalk w;
    std::vector<const Transform*> chain;
    for (const Transform* a = &t; a; a = a->Parent())
        chain.push_back(a);
    w.local = worldPoint;
    // Goes from the root down. Rotations multiply with the ancestor on the left, and a world point
    // must be brought into the root's space before it can enter the next one.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& a = **it;
        w.rotation = w.rotation * a.LocalRotation();
        w.scale *= a.LocalScale();
        // Undoes placement in reverse order: a local point is scaled, then turned, then moved, so
        // here the move is taken off first, then the turn, then the scale.
        const Vec3 unrotated = glm::inverse(a.LocalRotation()) * (w.local - a.LocalPosition());
        const Vec3 s = a.LocalScale();
        // A zero scale gives 0 on that axis, the same rule the flat parent test holds Transform
        // to. A plain division would turn the comparison into one between infinities or NaNs.
        w.local = Vec3(s.x != 0 ? unrotated.x / s.x : 0.f, s.y != 0 ? unrotated.y / s.y : 0.f,
                       s.z != 0 ? unrotated.z / s.z : 0.f);
    }
    return w;
}

// Changes that must reach the kept world values of everything below: each is made after every value has
// been asked for (so all of it is kept), then the leaf is asked again.
TEST(TransformCache, KeptWorldValuesFollowEveryChangeAbove) {
    struct Case {
        const char* name;
        std::function<void(Transform& root, Transform& mid, Transform& leaf, Transform& other)> change;
    };
    const Case cases[] = {
        {"root moved",
         [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalPosition(Vec3(4, 5, 6)); }},
        {"middle turned",
         [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalEulerAngles(Vec3(30, 0, 70)); }},
        {"middle turned in the world",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetRotation(math::QuatFromEuler(Vec3(0, 10, 0)));
         }},
        {"root scaled unevenly",
         [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalScale(Vec3(3, 0.5f, 2)); }},
        {"middle flattened",
         [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalScale(Vec3(1, 0, 1)); }},
        {"middle flattened and back",
         [](Transform&, Transform& m, Transform& l, Transform&) {
             // The reads that follow make the collapsed values the kept ones. When the scale
             // returns, a zeroed inverse that was kept must be thrown away and not reused.
             m.SetLocalScale(Vec3(0));
             (void)l.Rotation();
             (void)l.LossyScale();
             (void)l.InverseTransformPoint(Vec3(1));
             m.SetLocalScale(Vec3(2, 1, 0.5f));
         }},
        {"middle re-parented keeping world",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, true); }},
        {"middle re-parented keeping local",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
        {"leaf re-parented to a root",
         [](Transform&, Transform&, Transform& l, Transform&) { l.SetParent(nullptr); }},
        {"new parent moved after re-parenting",
         [](Transform&, Transform& m, Transform& l, Transform& o) {
             // Reading the leaf after the re-parent brings it up to date under the new parent. The
             // later changes then test that the new parent knows whom it must reach.
             m.SetParent(&o, false);
             (void)l.Rotation();
             (void)l.InverseTransformPoint(Vec3(1));
             o.SetLocalEulerAngles(Vec3(0, 0, 45));
             o.SetLocalScale(Vec3(0.25f, 4, 1));
         }},
        {"same rotation held",
         [](Transform&, Transform& m, Transform&, Transform&) {
             // The first call is a real change and must reach the leaf; the second gives the same
             // rotation and may be skipped, but it must not undo the effect of the first.
             m.SetLocalRotationIfChanged(math::QuatFromEuler(Vec3(5, 6, 7)));
             m.SetLocalRotationIfChanged(math::QuatFromEuler(Vec3(5, 6, 7)));
         }},
    };
    const Vec3 probe(3, -2, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Transform& root = scene.CreateGameObject("Root")->transform();
        Transform& mid = scene.CreateGameObject("Mid", &root)->transform();
        Transform& leaf = scene.CreateGameObject("Leaf", &mid)->transform();
        Transform& other = scene.CreateGameObject("Other")->transform();
        root.SetLocalPosition(Vec3(1, 2, 3));
        root.SetLocalEulerAngles(Vec3(0, 90, 0));
        root.SetLocalScale(Vec3(2));
        mid.SetLocalPosition(Vec3(0, 1, 0));
        mid.SetLocalEulerAngles(Vec3(20, 0, 0));
        leaf.SetLocalPosition(Vec3(1, 0, 1));
        leaf.SetLocalScale(Vec3(1, 2, 3));
        other.SetLocalPosition(Vec3(-8, 0, 0));
        other.SetLocalEulerAngles(Vec3(0, -30, 0));
        other.SetLocalScale(Vec3(1.5f));
        // The other root is read too, so when it becomes a parent it already holds kept values and
        // has nothing pending that could hide a missed update.
        for (Transform* t : {&root, &mid, &leaf, &other}) {
            (void)t->Rotation();
            (void)t->LossyScale();
            (void)t->InverseTransformPoint(probe);
        }
        // Taken after the reads, so a difference later comes from the change and not from the
        // first working out of the values.
        const uint64_t before = leaf.WorldVersion();

        c.change(root, mid, leaf, other);

        // Walks the hierarchy as it stands after the change, so the re-parent cases are judged
        // under the new ancestors.
        const FreshWalk fresh = Walk(leaf, probe);
        EXPECT_THAT(leaf.Rotation(), SameRotation(fresh.rotation, 1e-5f));
        EXPECT_THAT(leaf.LossyScale(), VecNear(fresh.scale, 1e-5f));
        EXPECT_THAT(leaf.InverseTransformPoint(probe), VecNear(fresh.local, 1e-4f));
        // With a flattened ancestor the inverse has dropped one axis and cannot lead back to the
        // probe, so the round trip is asked for only when the total scale has no zero.
        if (fresh.scale.x * fresh.scale.y * fresh.scale.z != 0.f) {
            EXPECT_THAT(leaf.TransformPoint(leaf.InverseTransformPoint(probe)), VecNear(probe, 1e-4f));
        }
        // Anything derived from the placement and stored against this number would go stale if a
        // change above left it the same. Only inequality is asked for; the size of the step is not
        // part of the rule.
        EXPECT_NE(leaf.WorldVersion(), before);
        const Transform* parent = leaf.Parent();
        if (parent) {
            // A child placed by world position lands there, through the kept inverse of its parent.
            leaf.SetPosition(probe);
            // Under the flattened middle this still holds, because both sides give 0 on the lost
            // axis. The leaf that became a root has no parent space to check and is left out.
            EXPECT_THAT(leaf.LocalPosition(), VecNear(Walk(*parent, probe).local, 1e-4f));
        }
    }
}

// A move reaches every child whose world values were asked for, however the children were shuffled,
// taken away, destroyed or brought back since: a parent with several children, some asked for (by world
// matrix or by inverse only) and some never, each case changing the family after everything was asked for,
// then asking some again, then moving the root.
TEST(TransformCache, MovesReachAskedChildrenWhateverHappenedToTheFamily) {
    struct Family {
        Scene scene;
        Transform* root;
        // Entries stay in the list even when a case destroys the object or moves it away, so an
        // index means the same child throughout, but its pointer may no longer be usable.
        std::vector<Transform*> kids;  // under root; kids[0] has a child of its own
        Transform* grandchild;
        Transform* elsewhere;
    };
    struct Case {
        const char* name;
        std::function<void(Family&)> change;
    };
    const Case cases[] = {
        {"nothing", [](Family&) {}},
        {"an asked child moved first among its siblings", [](Family& f) { f.kids[2]->SetSiblingIndex(0); }},
        {"an asked child moved last", [](Family& f) { f.kids[0]->SetAsLastSibling(); }},
        {"a sibling destroyed", [](Family& f) { f.scene.DestroyImmediate(&f.kids[1]->gameObject()); }},
        {"the grandchild's parent destroyed, the grandchild kept",
         [](Family& f) {
             // Moves the grandchild out before its parent goes, then reads its inverse, so it now
             // depends on the root directly and its former parent's place must not matter.
             f.grandchild->SetParent(f.root);
             (void)f.grandchild->InverseTransformPoint(Vec3(1));
             f.scene.DestroyImmediate(&f.kids[0]->gameObject());
         }},
        {"a child taken away and brought back",
         [](Family& f) {
             f.kids[2]->SetParent(f.elsewhere);
             (void)f.kids[2]->Position();
             // Returns with local values kept, so it does not come back where it was. Its kept
             // values from the other parent are wrong in two ways: a different parent and a
             // different world position.
             f.kids[2]->SetParent(f.root, false);
             (void)f.kids[2]->Rotation();
         }},
        {"a child taken away for good",
         [](Family& f) {
             f.kids[3]->SetParent(f.elsewhere);
             (void)f.kids[3]->Position();
         }},
        {"a new child asked for",
         [](Family& f) {
             // A child that joins after the others were read starts with no kept values. Asking
             // for the inverse alone must be enough for later moves of the root to reach it.
             Transform& late = f.scene.CreateGameObject("Late", f.root)->transform();
             (void)late.InverseTransformPoint(Vec3(1));
             f.kids.push_back(&late);
         }},
    };
    const Vec3 probe(-1, 4, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Family f;
        f.root = &f.scene.CreateGameObject("Root")->transform();
        f.root->SetLocalEulerAngles(Vec3(0, 30, 0));
        for (int i = 0; i < 5; ++i) {
            Transform& kid = f.scene.CreateGameObject("Kid", f.root)->transform();
            kid.SetLocalPosition(Vec3(static_cast<float>(i), 1, 0));
            // Scale y runs from 1 to 5, which makes each child's inverse different, so a result
            // taken from the wrong sibling shows. None is 0, so each inverse can lead back to the
            // probe.
            kid.SetLocalScale(Vec3(1, 1 + static_cast<float>(i), 1));
            f.kids.push_back(&kid);
        }
        f.grandchild = &f.scene.CreateGameObject("Grandchild", f.kids[0])->transform();
        f.grandchild->SetLocalPosition(Vec3(0, 0, 3));
        f.elsewhere = &f.scene.CreateGameObject("Elsewhere")->transform();
        f.elsewhere->SetLocalPosition(Vec3(50, 0, 0));
        // Asked for: the grandchild (and so its parent) by matrix, kid 2 by inverse only, kid 3 by both;
        // kids 1 and 4 never.
        (void)f.grandchild->Position();
        (void)f.kids[2]->InverseTransformPoint(probe);
        (void)f.kids[3]->Rotation();
        (void)f.kids[3]->InverseTransformPoint(probe);

        // The handle is taken while the object surely exists. After the change it tells whether
        // the grandchild is still there without touching the pointer.
        const ObjectHandle grandchild = f.grandchild->gameObject().Handle();
        std::vector<const Transform*> asked = {f.grandchild, f.kids[0], f.kids[2], f.kids[3]};
        c.change(f);
        // The list only outgrows five in the case that creates a late child, and that case has
        // read its inverse, so it counts as asked for.
        if (f.kids.size() > 5) asked.push_back(f.kids.back());
        // Everything under the root now (pointers to destroyed objects are only compared, never used).
        std::vector<Transform*> all = f.root->Children();
        // The grandchild is usually one level below the root and so missing from the list of
        // children. When a case has put it directly under the root it is already there and must
        // not be checked twice.
        if (Transform* g = f.scene.Get(grandchild) ? f.grandchild : nullptr; g && g->Parent() != f.root)
            all.push_back(g);
        // Versions are taken after the change to the family and right before the root moves, so a
        // difference can only be due to the move and not to the shuffling.
        std::vector<uint64_t> before;
        for (Transform* t : all)
            before.push_back(t->WorldVersion());

        // Both the position and the rotation change, so rotation, inverse and matrix all go out of
        // date. A move alone would leave the rotations right even where the news did not arrive.
        f.root->SetLocalPosition(Vec3(9, -3, 2));
        f.root->SetLocalEulerAngles(Vec3(10, 200, -5));

        for (size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(all[i]->Path());
            const FreshWalk fresh = Walk(*all[i], probe);
            EXPECT_THAT(all[i]->Rotation(), SameRotation(fresh.rotation, 1e-5f));
            EXPECT_THAT(all[i]->InverseTransformPoint(probe), VecNear(fresh.local, 1e-4f));
            // The inverse was checked against the fresh walk just above; this leads the same fresh
            // point back out through the world matrix, which may be kept apart from the inverse.
            EXPECT_THAT(all[i]->TransformPoint(fresh.local), VecNear(probe, 1e-3f));
            // Values must be right for all of them, but a new version is demanded only of those
            // read before. For one that was not, nobody can hold anything worked out from the old
            // number.
            if (std::find(asked.begin(), asked.end(), all[i]) != asked.end()) {
                EXPECT_NE(all[i]->WorldVersion(), before[i]);
            }
        }
    }
}

// What is worked out from a placement is kept against its world version: asking changes nothing, a sibling
// moving changes nothing, and any move above after the last look is seen, however many came before it.
TEST(TransformCache, WorldVersionMovesOnlyWithThePlacement) {
    Scene scene;
    Transform& root = scene.CreateGameObject("Root")->transform();
    Transform& leaf = scene.CreateGameObject("Leaf", &root)->transform();
    Transform& sibling = scene.CreateGameObject("Sibling", &root)->transform();
    // Later rounds start from a transform that has been through it all before and move the root
    // more often, so a version that came back to an earlier value after several moves would be
    // caught.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        (void)leaf.Position();
        const uint64_t seen = leaf.WorldVersion();
        (void)leaf.Rotation();
        (void)leaf.InverseTransformPoint(Vec3(1));
        // Shares a parent with the leaf but is not above it, so this must leave the leaf's version
        // alone.
        sibling.SetLocalPosition(Vec3(static_cast<float>(round)));
        leaf.SetLocalRotationIfChanged(Quat(1, 0, 0, 0));
        leaf.SetLocalRotationIfChanged(Quat(1, 0, 0, 0));
        // In round 0 nothing is held yet, so giving the rotation counts as a change even though
        // the leaf was not turned. Later rounds may already hold it, so nothing is claimed for
        // them.
        if (round == 0) {
            EXPECT_NE(leaf.WorldVersion(), seen) << "the first held rotation is a change";
        }
        (void)leaf.Position();
        const uint64_t still = leaf.WorldVersion();
        // The rotation is held and the leaf has just been read, so this repeat must leave no
        // trace, not even a new version.
        leaf.SetLocalRotationIfChanged(Quat(1, 0, 0, 0));
        EXPECT_EQ(leaf.WorldVersion(), still);
        // Round 0 moves once, round 1 twice and round 2 three times, with no read in between. The
        // single move of round 0 sets (0, 0, 0), where the root already is, so even an equal
        // position counts as a change.
        for (int moves = 0; moves <= round; ++moves)
            root.SetLocalPosition(Vec3(static_cast<float>(moves + 10 * round)));
        EXPECT_NE(leaf.WorldVersion(), still);
    }
}

// A transform that only moved since its world values were last worked out (under parents that neither
// turned nor scaled) redoes only its position; every kept value must still be, to the bit, what a full
// recompute gives. Each case runs steps on two families alike; before each look the plain one has every
// transform's scale set again, which makes each of them work everything out afresh.
TEST(TransformCache, OnlyMovedTransformsKeepEveryValueAFullRecomputeGives) {
    struct Family {
        Scene scene;
        std::vector<Transform*> t;  // root, mid (under root), leaf (under mid), twin (under mid), other root
        Transform& Root() { return *t[0]; }
        Transform& Mid() { return *t[1]; }
        Transform& Leaf() { return *t[2]; }
        Transform& Twin() { return *t[3]; }
        Transform& Other() { return *t[4]; }
    };
    // The constructor is not explicit so that steps can be written as bare lambdas in braces. The
    // flag defaults to false: most steps only change or read something and are not followed by a
    // comparison.
    struct Step {
        Step(std::function<void(Family&)> r, bool l = false) : run(std::move(r)), look(l) {}
        std::function<void(Family&)> run;
        bool look;  // compare the families after it
    };
    // The index follows the order of Family::t: 0 root, 1 mid, 2 leaf, 3 twin, 4 other root.
    const auto move = [](int i, Vec3 p) { return Step{[=](Family& f) { f.t[i]->SetLocalPosition(p); }}; };
    // One transform asked for its world matrix, and the whole families compared.
    const auto look = [](int i) {
        return Step{[=](Family& f) { (void)f.t[i]->LocalToWorldMatrix(); }, true};
    };
    const Step lookAll{[](Family&) {}, true};
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    std::vector<Step> mixed;  // every kind of step, in an order fixed by a small generator
    // A fixed seed makes the run the same each time, so a failing step number points at the same
    // step again.
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        // Unsigned arithmetic wraps, which is well defined and is the generator's modulus. The low
        // bits of such a generator repeat after short cycles, so the lowest eight are shifted out
        // before the remainder is taken.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int i = 0; i < 400; ++i) {
        const int who = static_cast<int>(next(5));
        // Gives values from -10 to 9.99 in steps of 0.01; a draw of 1500 becomes 15 - 10 = 5. Who
        // and how much are drawn before the kind of step, so adding a kind changes all later
        // steps.
        const float v = static_cast<float>(next(2000)) / 100.f - 10.f;
        // Plain moves take three of the eight outcomes, so runs of moves without a turn or scale,
        // the ones the shortcut is for, come up often between the other steps.
        switch (next(8)) {
            case 0:
            case 1:
            case 2:
                mixed.push_back(move(who, Vec3(v, -v * 0.5f, 0.25f * v)));
                break;
            case 3:
                mixed.push_back(
                    Step{[=](Family& f) { f.t[who]->SetLocalEulerAngles(Vec3(v * 9.f, 3.f * v, 0.f)); }});
                break;
            case 4:
                // Scale x is 1 + 0.1 v, so it lies between about 0 and 2, and draws near -10 give
                // an almost or fully flattened transform.
                mixed.push_back(
                    {[=](Family& f) { f.t[who]->SetLocalScale(Vec3(1.f + 0.1f * v, 0.5f, 2.f)); }});
                break;
            case 5:
                mixed.push_back({[=](Family& f) { f.t[who]->SetPosition(Vec3(v, 1.f, -v)); }});
                break;
            case 6:
                // One in four of these compares the families; the others only read one position,
                // which brings some transforms up to date and leaves the rest waiting.
                mixed.push_back(next(4) == 0 ? look(who)
                                             : Step{[=](Family& f) { (void)f.t[who]->Position(); }});
                break;
            default:
                // Only leaf and twin change parents, so the chain of root and mid stays whole. The
                // sign of v decides whether world or local values are kept, and the others get a
                // rotation read instead.
                if (who == 2 || who == 3)
                    mixed.push_back({[=](Family& f) { f.t[who]->SetParent(&f.Other(), v > 0.f); }});
                else
                    mixed.push_back({[=](Family& f) { (void)f.t[who]->Rotation(); }});
                break;
        }
    }
    // The named cases each mix a move with one thing that forbids redoing the position alone: a
    // turn, a scale, a turned parent, a flat parent or another parent. The random run then covers
    // orders not listed.
    const Case cases[] = {
        {"moves only, looked at every step",
         {move(2, Vec3(1, 2, 3)), lookAll, move(1, Vec3(0, 4, 0)), lookAll, move(0, Vec3(-3, 0, 1)), lookAll,
          move(2, Vec3(0.1f, 0, 0)), move(2, Vec3(0.2f, 0, 0)), lookAll}},
        {"moved, looked at, moved and turned before the next look",
         {move(1, Vec3(1, 0, 0)), look(2), move(1, Vec3(2, 0, 0)),
          Step{[](Family& f) { f.Mid().SetLocalEulerAngles(Vec3(0, 45, 10)); }}, look(2), look(3)}},
        {"moved, then scaled before the next look",
         {lookAll, move(0, Vec3(5, 5, 5)), Step{[](Family& f) { f.Root().SetLocalScale(Vec3(1, 3, 0.5f)); }},
          look(2)}},
        {"a child moved under a parent that turned",
         {lookAll, Step{[](Family& f) { f.Mid().Rotate(Vec3(0, 30, 0)); }}, move(2, Vec3(0, 0, 4)), look(2)}},
        {"moved by world position under a flattened parent",
         {Step{[](Family& f) { f.Mid().SetLocalScale(Vec3(1, 0, 1)); }}, lookAll,
          Step{[](Family& f) { f.Leaf().SetPosition(Vec3(3, 3, 3)); }}, look(2)}},
        {"moved, then given another parent",
         {lookAll, move(2, Vec3(1, 1, 1)), Step{[](Family& f) { f.Leaf().SetParent(&f.Other(), true); }},
          look(2), move(2, Vec3(2, 2, 2)), Step{[](Family& f) { f.Leaf().SetParent(&f.Mid(), false); }},
          look(2)}},
        {"placed with position and rotation together",
         {lookAll,
          Step{[](Family& f) { f.Mid().SetLocalPositionAndRotation(Vec3(1), math::QuatFromEuler(Vec3(5))); }},
          look(3)}},
        {"a mixed run", mixed},
    };
    // Builds both families by the same calls in the same order, which the comparison to the bit
    // rests on. Uneven and negative scale on mid makes rounding differ between ways of computing
    // the same thing.
    const auto make = [](Family& f) {
        Transform& root = f.scene.CreateGameObject("Root")->transform();
        Transform& mid = f.scene.CreateGameObject("Mid", &root)->transform();
        Transform& leaf = f.scene.CreateGameObject("Leaf", &mid)->transform();
        Transform& twin = f.scene.CreateGameObject("Twin", &mid)->transform();
        Transform& other = f.scene.CreateGameObject("Other")->transform();
        f.t = {&root, &mid, &leaf, &twin, &other};
        root.SetLocalPosition(Vec3(1, 2, 3));
        root.SetLocalEulerAngles(Vec3(0, 90, 0));
        root.SetLocalScale(Vec3(2));
        mid.SetLocalPosition(Vec3(0, 1, 0));
        mid.SetLocalEulerAngles(Vec3(20, 0, 33));
        mid.SetLocalScale(Vec3(1, -1.5f, 0.7f));
        leaf.SetLocalPosition(Vec3(1, 0, 1));
        leaf.SetLocalScale(Vec3(1, 2, 3));
        twin.SetLocalEulerAngles(Vec3(0, 0, 17));
        other.SetLocalPosition(Vec3(-8, 0, 0));
        other.SetLocalEulerAngles(Vec3(0, -30, 0));
    };
    // Compares bytes, not values: a zero of the other sign counts as different, and a NaN equals
    // itself if its bits agree. No tolerance could hide a slightly different order of arithmetic.
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Family cheap, plain;
        make(cheap);
        make(plain);
        // Runs one turn past the last step, where no step is made, so the families are compared at
        // the end even if the last step did not ask for it.
        for (size_t i = 0; i <= c.steps.size(); ++i) {
            if (i < c.steps.size()) {
                c.steps[i].run(cheap);
                c.steps[i].run(plain);
                if (!c.steps[i].look) continue;
            }
            // Gives back the value already there, so the placement stays the same and only the
            // kept values are dropped. This works because an equal scale still counts as a change.
            for (Transform* x : plain.t)
                x->SetLocalScale(x->LocalScale());
            for (size_t k = 0; k < cheap.t.size(); ++k) {
                SCOPED_TRACE("step " + std::to_string(i) + ", " + plain.t[k]->Path());
                const Transform& a = *cheap.t[k];
                const Transform& b = *plain.t[k];
                // ASSERT ends the whole test at the first difference. One wrong value would
                // otherwise be carried along and reported again at each later comparison.
                ASSERT_TRUE(same(a.LocalToWorldMatrix(), b.LocalToWorldMatrix()));
                ASSERT_TRUE(same(a.Rotation(), b.Rotation()));
                ASSERT_TRUE(same(a.LossyScale(), b.LossyScale()));
                // Local positions are compared too, because placing by world position and
                // re-parenting work them out through the parent's kept inverse.
                ASSERT_TRUE(same(a.LocalPosition(), b.LocalPosition()));
            }
        }
    }
}

// Under the parent, world (1, 2, 3) becomes local (-1.5, 1, -4.5), yaw 45 - 90 = -45 reads as 315,
// and scale 1 over 2 is 0.5, while the world values stay as they were.
TEST_F(TransformUnderParent, SetParentKeepingWorldPlacement) {
    Transform& t = scene.CreateGameObject("Loose")->transform();
    t.SetLocalPosition(Vec3(1, 2, 3));
    t.SetLocalEulerAngles(Vec3(0, 45, 0));
    t.SetParent(parent, true);
    EXPECT_EQ(t.Parent(), parent);
    EXPECT_THAT(t.Position(), VecNear(Vec3(1, 2, 3), 1e-5f));
    EXPECT_THAT(t.EulerAngles(), EulerNear(Vec3(0, 45, 0), 1e-3f));
    EXPECT_THAT(t.LossyScale(), VecNear(Vec3(1), 1e-6f));
    EXPECT_THAT(t.LocalPosition(), VecNear(Vec3(-1.5f, 1, -4.5f), 1e-5f));
    EXPECT_THAT(t.LocalEulerAngles(), EulerNear(Vec3(0, 315, 0), 1e-3f));
    EXPECT_THAT(t.LocalScale(), VecNear(Vec3(0.5f), 1e-6f));

    // Without a parent, local and world are the same, so the local values must come back to what
    // they were before the first call.
    t.SetParent(nullptr, true);
    EXPECT_EQ(t.Parent(), nullptr);
    EXPECT_THAT(t.LocalPosition(), VecNear(Vec3(1, 2, 3), 1e-5f));
    EXPECT_THAT(t.LocalEulerAngles(), EulerNear(Vec3(0, 45, 0), 1e-3f));
    EXPECT_THAT(t.LocalScale(), VecNear(Vec3(1), 1e-5f));
}

// The other mode: local numbers stay and the object moves. (1, 2, 3) doubled is (2, 4, 6), turned
// it is (6, 4, -2), and from x = 10 that gives (16, 4, -2).
TEST_F(TransformUnderParent, SetParentKeepingLocalValues) {
    Transform& t = scene.CreateGameObject("Loose")->transform();
    t.SetLocalPosition(Vec3(1, 2, 3));
    t.SetLocalEulerAngles(Vec3(0, 45, 0));
    t.SetParent(parent, false);
    EXPECT_THAT(t.LocalPosition(), VecNear(Vec3(1, 2, 3), 1e-6f));
    EXPECT_THAT(t.LocalEulerAngles(), EulerNear(Vec3(0, 45, 0), 1e-3f));
    EXPECT_THAT(t.LocalScale(), VecNear(Vec3(1), 1e-6f));
    EXPECT_THAT(t.Position(), VecNear(Vec3(16, 4, -2), 1e-5f));
    EXPECT_THAT(t.EulerAngles(), EulerNear(Vec3(0, 135, 0), 1e-3f));
    EXPECT_THAT(t.LossyScale(), VecNear(Vec3(2), 1e-6f));
}

TEST_F(TransformUnderParent, SetParentRefusesCyclesAndPutsTheObjectLast) {
    Transform& grandchild = scene.CreateGameObject("Grandchild", child)->transform();
    // Hanging an object under its own descendant, or under itself, would close a loop, and any
    // walk up to the root would not end. Both calls are ignored and leave the hierarchy as it was.
    parent->SetParent(&grandchild);
    parent->SetParent(parent);
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_EQ(grandchild.Parent(), child);
    EXPECT_TRUE(grandchild.IsChildOf(*parent));
    EXPECT_FALSE(parent->IsChildOf(grandchild));
    EXPECT_EQ(grandchild.Root(), parent);

    Transform& other = scene.CreateGameObject("Other", parent)->transform();
    // Moves up one level and joins behind the existing children, although its former parent stands
    // first in the list.
    grandchild.SetParent(parent);
    EXPECT_THAT(ChildNames(parent->Children()), testing::ElementsAre("Child", "Other", "Grandchild"));
    EXPECT_EQ(child->ChildCount(), 0);
    // Leaving for no parent follows the same rule: it joins the end of the list of roots.
    other.SetParent(nullptr);
    EXPECT_THAT(ChildNames(scene.Roots()), testing::ElementsAre("Parent", "Other"));
}

TEST(TransformParentChange, TellsTheMovedObjectsComponents) {
    // Counts calls, so that both a missed and a doubled notification show.
    struct Watcher : Component {
        int changes = 0;
        void OnTransformParentChanged() override { ++changes; }
    };
    Scene scene;
    Transform& a = scene.CreateGameObject("A")->transform();
    auto* w = scene.CreateGameObject("W")->AddComponent<Watcher>();
    w->transform().SetParent(&a);
    w->transform().SetParent(&a);  // same parent: nothing happens
    w->transform().SetParent(nullptr, false);
    // One call for joining A and one for leaving it, in whichever mode; the repeated parent in
    // between adds none.
    EXPECT_EQ(w->changes, 2);
}

TEST(TransformParentChange, CallbackMayAddComponents) {
    struct Plain : Component {};
    struct Grower : Component {
        void OnTransformParentChanged() override {
            // Grows the component list from 2 to 10 entries in the middle of the notification, so
            // a walk holding iterators or references into the list could be left pointing at old
            // storage.
            for (int i = 0; i < 8; ++i)
                gameObject().AddComponent<Plain>();
        }
    };
    struct Watcher : Component {
        int changes = 0;
        void OnTransformParentChanged() override { ++changes; }
    };
    Scene scene;
    Transform& a = scene.CreateGameObject("A")->transform();
    GameObject* go = scene.CreateGameObject("G");
    go->AddComponent<Grower>();
    // Added after the grower, so its turn comes after the list has grown. That makes it the one to
    // show whether the walk still finds its way.
    auto* w = go->AddComponent<Watcher>();
    go->transform().SetParent(&a);  // the list grows while it is being walked
    EXPECT_EQ(w->changes, 1);
    // The grower, the watcher and eight added ones make 10, so the transform itself is not counted
    // among the components.
    EXPECT_EQ(go->Components().size(), 10u);
}

class TransformSiblings : public testing::Test {
protected:
    void SetUp() override {
        parent = &scene.CreateGameObject("P")->transform();
        for (const char* n : {"a", "b", "c", "d"})
            scene.CreateGameObject(n, parent);
    }
    // Looks the child up by name each time, so tests do not depend on its current index. The name
    // must exist, since the result is dereferenced unchecked.
    Transform& Named(const char* n) { return *parent->Find(n); }
    std::vector<std::string> Order() const { return ChildNames(parent->Children()); }
    Scene scene;
    Transform* parent = nullptr;
};

TEST_F(TransformSiblings, MovesWithinTheParent) {
    Named("c").SetSiblingIndex(0);
    EXPECT_THAT(Order(), testing::ElementsAre("c", "a", "b", "d"));
    // The index is the final place, counted after the object has been taken out: c, a, b, d
    // without c is a, b, d, and putting c in at 2 gives a, b, c, d.
    Named("c").SetSiblingIndex(2);
    EXPECT_THAT(Order(), testing::ElementsAre("a", "b", "c", "d"));
    Named("a").SetAsLastSibling();
    EXPECT_THAT(Order(), testing::ElementsAre("b", "c", "d", "a"));
    Named("d").SetAsFirstSibling();
    EXPECT_THAT(Order(), testing::ElementsAre("d", "b", "c", "a"));
    EXPECT_EQ(Named("c").GetSiblingIndex(), 2);
    EXPECT_EQ(parent->GetChild(3)->gameObject().Name(), "a");
    // GetChild answers an index outside the list with null, unlike SetSiblingIndex, which clamps
    // it.
    EXPECT_EQ(parent->GetChild(4), nullptr);
    EXPECT_EQ(parent->GetChild(-1), nullptr);
}

TEST_F(TransformSiblings, OutOfRangeIndicesClamp) {
    Named("b").SetSiblingIndex(99);
    EXPECT_THAT(Order(), testing::ElementsAre("a", "c", "d", "b"));
    Named("d").SetSiblingIndex(-5);
    EXPECT_THAT(Order(), testing::ElementsAre("d", "a", "c", "b"));
    // Already last, so the order must stay as it is.
    Named("b").SetAsLastSibling();
    EXPECT_THAT(Order(), testing::ElementsAre("d", "a", "c", "b"));
}

// Roots have no parent to keep their order, so the scene's list of roots takes that part, with the
// same index rules.
TEST_F(TransformSiblings, RootsMoveToo) {
    Transform& r2 = scene.CreateGameObject("R2")->transform();
    Transform& r3 = scene.CreateGameObject("R3")->transform();
    r3.SetAsFirstSibling();
    EXPECT_THAT(ChildNames(scene.Roots()), testing::ElementsAre("R3", "P", "R2"));
    EXPECT_EQ(parent->GetSiblingIndex(), 1);
    r3.SetAsLastSibling();
    EXPECT_THAT(ChildNames(scene.Roots()), testing::ElementsAre("P", "R2", "R3"));
    r2.SetSiblingIndex(0);
    EXPECT_THAT(ChildNames(scene.Roots()), testing::ElementsAre("R2", "P", "R3"));
}

// Root
//   a
//     b  (first "b": holds c)
//       c
//     b  (second "b": holds d)
//       d
//     hidden (inactive)
//       deep
class TransformFind : public testing::Test {
protected:
    void SetUp() override {
        root = &scene.CreateGameObject("Root")->transform();
        a = &scene.CreateGameObject("a", root)->transform();
        b1 = &scene.CreateGameObject("b", a)->transform();
        c = &scene.CreateGameObject("c", b1)->transform();
        b2 = &scene.CreateGameObject("b", a)->transform();
        d = &scene.CreateGameObject("d", b2)->transform();
        // Switched off only after its child exists. The find tests use it to show that inactive
        // objects are still found by path.
        GameObject* hidden = scene.CreateGameObject("hidden", a);
        deep = &scene.CreateGameObject("deep", &hidden->transform())->transform();
        hidden->SetActive(false);
    }
    Scene scene;
    Transform *root, *a, *b1, *c, *b2, *d, *deep;
};

struct FindCase {
    const char* path;
    const char* found;  // name path of the expected result from Root, or nullptr for none
};

class TransformFindTable : public TransformFind, public testing::WithParamInterface<FindCase> {};

// The result is compared by its full path, which tells where in the tree it was found. It cannot
// tell the two objects named b apart; the pointer checks in the later tests do that.
TEST_P(TransformFindTable, FollowsThePathFirstNameWins) {
    const Transform* t = root->Find(GetParam().path);
    if (!GetParam().found) {
        // The message is built only when the check fails, and then the pointer is not null, so
        // reading its path is sound.
        EXPECT_EQ(t, nullptr) << "found " << t->Path();
    } else {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Path(), GetParam().found);
    }
}

// "a/b/d" finds nothing: the first b is taken and has no d, and the search does not go back to try
// the second. Empty parts between or after slashes are skipped, an empty path is the start itself,
// and case matters.
INSTANTIATE_TEST_SUITE_P(Table, TransformFindTable,
                         testing::Values(FindCase{"a/b/c", "Root/a/b/c"}, FindCase{"a", "Root/a"},
                                         FindCase{"", "Root"}, FindCase{"a/b/d", nullptr},
                                         FindCase{"a/x/c", nullptr}, FindCase{"a/b/c/e", nullptr},
                                         FindCase{"x", nullptr}, FindCase{"b", nullptr},
                                         FindCase{"a/hidden/deep", "Root/a/hidden/deep"},
                                         FindCase{"a/b/", "Root/a/b"}, FindCase{"a//b", "Root/a/b"},
                                         FindCase{"A/b", nullptr}));

TEST_F(TransformFind, FirstOfTwoSameNamesIsTheEarlierSibling) {
    EXPECT_EQ(a->Find("b"), b1);
    // Order among siblings decides, not age: once the second b stands first, its child d becomes
    // reachable by the path that failed in the table.
    b2->SetAsFirstSibling();
    EXPECT_EQ(a->Find("b"), b2);
    EXPECT_EQ(root->Find("a/b/d"), d);
}

TEST_F(TransformFind, DestroyedChildrenAreSkipped) {
    // Destroy is enough to hide the object from path lookups at once, with nothing else run in
    // between. The second b then takes over the name.
    scene.Destroy(&b1->gameObject());
    EXPECT_EQ(root->Find("a/b"), b2);
    EXPECT_EQ(root->Find("a/b/d"), d);
    EXPECT_EQ(root->Find("a/b/c"), nullptr);
}

TEST_F(TransformFind, SceneFindPathStartsAtARoot) {
    EXPECT_EQ(scene.FindPath("Root/a/b/c"), c);
    EXPECT_EQ(scene.FindPath("/Root/a/b/c"), c);
    EXPECT_EQ(scene.FindPath("Root"), root);
    EXPECT_EQ(scene.FindPath("Root/a/hidden/deep"), deep);
    EXPECT_EQ(scene.FindPath("a/b/c"), nullptr);  // "a" is not a root
    EXPECT_EQ(scene.FindPath("Nope"), nullptr);
    Transform& second = scene.CreateGameObject("Root")->transform();
    scene.CreateGameObject("z", &second);
    // The choice of root is final too: the first Root has no z, and the second is not tried.
    EXPECT_EQ(scene.FindPath("Root/z"), nullptr);  // the first root named Root wins
    // Once the first is marked for destruction, the name leads to the second root, the same rule
    // as for children.
    scene.Destroy(&root->gameObject());
    EXPECT_EQ(scene.FindPath("Root/z"), second.Find("z"));
}

TEST_F(TransformFind, PathNamesEveryAncestor) {
    EXPECT_EQ(deep->Path(), "Root/a/hidden/deep");
    EXPECT_EQ(root->Path(), "Root");
}

// Both the forward direction and the angles are given, because forward alone would not notice a
// roll about the line of sight.
struct LookCase {
    Vec3 from;
    Vec3 target;
    Vec3 forward;
    Vec3 euler;
};

class TransformLookAt : public testing::TestWithParam<LookCase> {};

TEST_P(TransformLookAt, PointsForwardAtTheTarget) {
    Scene scene;
    Transform& t = scene.CreateGameObject("Eye")->transform();
    t.SetPosition(GetParam().from);
    t.LookAt(GetParam().target);
    EXPECT_THAT(t.Forward(), VecNear(GetParam().forward, 1e-5f));
    EXPECT_THAT(t.EulerAngles(), EulerNear(GetParam().euler, 1e-3f));
    // Looking only turns: the position must survive it.
    EXPECT_THAT(t.Position(), VecNear(GetParam().from, 1e-6f));
}

// Positive pitch points down: from (0, 10, -10) to the origin the direction is (0, -10, 10), which
// is 45 degrees. In the last row the direction is parallel to up and leaves the heading open; yaw
// and roll must come out 0.
INSTANTIATE_TEST_SUITE_P(
    Table, TransformLookAt,
    testing::Values(LookCase{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 90, 0}},
                    LookCase{{0, 0, 0}, {0, 0, 5}, {0, 0, 1}, {0, 0, 0}},
                    LookCase{{0, 0, 0}, {0, 0, -1}, {0, 0, -1}, {0, 180, 0}},
                    LookCase{{1, 0, 1}, {2, 0, 2}, {0.70710678f, 0, 0.70710678f}, {0, 45, 0}},
                    LookCase{{0, 10, -10}, {0, 0, 0}, {0, -0.70710678f, 0.70710678f}, {45, 0, 0}},
                    LookCase{{0, 10, 0}, {0, 0, 0}, {0, -1, 0}, {90, 0, 0}}));

TEST(TransformLookAtMore, WorksThroughARotatedParentAndIgnoresItsOwnPosition) {
    Scene scene;
    Transform& parent = scene.CreateGameObject("Parent")->transform();
    parent.SetLocalEulerAngles(Vec3(0, 90, 0));
    Transform& t = scene.CreateGameObject("Eye", &parent)->transform();
    // The target is given in the world. The parent already faces +x, so the local rotation that
    // looks there is none at all; treating the target as a local point would give a quarter turn.
    t.LookAt(Vec3(1, 0, 0));
    EXPECT_THAT(t.Forward(), VecNear(Vec3(1, 0, 0), 1e-5f));
    EXPECT_THAT(t.LocalEulerAngles(), EulerNear(Vec3(0, 0, 0), 1e-3f));

    Transform& target = scene.CreateGameObject("Target")->transform();
    target.SetPosition(Vec3(0, 0, -3));
    // The overload for a transform must aim at the target's world position, here straight behind
    // along -z.
    t.LookAt(target);
    EXPECT_THAT(t.Forward(), VecNear(Vec3(0, 0, -1), 1e-5f));
    t.LookAt(t.Position());  // no direction: stays as it was
    EXPECT_THAT(t.Forward(), VecNear(Vec3(0, 0, -1), 1e-5f));
}

// The turn to +x makes the two spaces easy to tell apart: a step of (0, 0, 1) goes along x in its
// own space and along z in the world's.
TEST(TransformMove, TranslateAndRotateInSelfOrWorldSpace) {
    Scene scene;
    Transform& t = scene.CreateGameObject("Mover")->transform();
    t.SetEulerAngles(Vec3(0, 90, 0));
    t.Translate(Vec3(0, 0, 1));
    EXPECT_THAT(t.Position(), VecNear(Vec3(1, 0, 0), 1e-6f));
    t.Translate(Vec3(0, 0, 1), true);
    EXPECT_THAT(t.Position(), VecNear(Vec3(1, 0, 1), 1e-6f));

    t.Rotate(Vec3(90, 0, 0));  // pitch about its own right axis: the nose goes down
    EXPECT_THAT(t.Forward(), VecNear(Vec3(0, -1, 0), 1e-5f));
    // Starts again from the same heading, so the same 90 degrees can be compared in both spaces.
    t.SetEulerAngles(Vec3(0, 90, 0));
    t.Rotate(Vec3(90, 0, 0), true);  // about the world x axis, which is its forward: it rolls
    EXPECT_THAT(t.Forward(), VecNear(Vec3(1, 0, 0), 1e-5f));
    // A quarter roll about +x carries up from +y to +z. In the transform's own space the same call
    // tipped the nose down instead.
    EXPECT_THAT(t.Up(), VecNear(Vec3(0, 0, 1), 1e-5f));
}

}  // namespace
}  // namespace fry
