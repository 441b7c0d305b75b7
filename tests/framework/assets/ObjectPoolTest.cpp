// Tests of the object pool: first copies, reuse order, placement, names and foreign objects.
#include "framework/assets/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/assets/LocalAssetMgr.h"
#include "framework/core/ISingleton.h"
#include "framework/core/SingletonComponent.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace fry {
namespace {

// Follows objects through the pool, from the first copy of a template to parking and reuse. Two
// maps matter: GODic keeps loaded templates under their template name, and poolDic keeps parked
// objects under the name they bear when recycled, such as "Food(Clone)". Get looks for a parked
// object first and makes a copy only when there is none. The fixture has to set the asset store
// and the scene before Init, which creates the root that parked objects hang under.
void ExpectVec(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalAssetMgr::SetAssetStore(&store);
        SingletonComponentBase::SetScene(&scene);
        Pool().Init();
        belt = scene.CreateGameObject("Belt");
        belt->transform().SetPosition(Vec3(10.f, 0.f, 0.f));
        truck = scene.CreateGameObject("Truck");
    }
    void TearDown() override {
        // The scene and store are members and still exist here, so the static pointers to them are
        // cleared before they are destroyed.
        SingletonComponentBase::SetScene(nullptr);
        LocalAssetMgr::SetAssetStore(nullptr);
        ISingleton::DestroyAllForTests();
    }
    static ObjectPool& Pool() { return ObjectPool::Instance(); }

    // Store and scene both take the registry's address, so it has to be declared before them.
    ComponentRegistry registry;
    AssetStore store{FRYLINE_TEST_DATA, &registry};
    Scene scene{&registry};
    GameObject* belt = nullptr;
    GameObject* truck = nullptr;
};

TEST_F(ObjectPoolTest, InitCreatesThePoolRoot) {
    ASSERT_NE(Pool().PoolTrans(), nullptr);
    EXPECT_EQ(Pool().GetTrans(), Pool().poolTrans);
    EXPECT_EQ(Pool().poolTrans->gameObject().Name(), "Pool");
    EXPECT_EQ(Pool().poolTrans->Parent(), nullptr);
}

TEST_F(ObjectPoolTest, AFirstGetLoadsTheTemplateFromItsFolderAndNamesTheActiveCopy) {
    GameObject* food = Pool().Get("Food", "Food", &belt->transform(), false);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->Name(), "Food(Clone)");
    EXPECT_TRUE(food->ActiveSelf());
    EXPECT_EQ(food->transform().Parent(), &belt->transform());
    // A new copy keeps the template's local placement.
    ExpectVec(food->transform().LocalPosition(), Vec3(0.f, 0.5f, 0.f));
    ExpectVec(food->transform().LocalEulerAngles(), Vec3(0.f, 90.f, 0.f));
    EXPECT_NE(food->transform().Find("Mesh"), nullptr);
    ASSERT_TRUE(Pool().GODic.count("Food"));
    EXPECT_EQ(Pool().GODic["Food"]->path, "Prefab/Food/Food");
}

TEST_F(ObjectPoolTest, TemplatesAreLoadedOnceAndKeptByName) {
    Pool().Get("Food", "Food", false);
    // Without any asset store the template can only come from the pool's own list now.
    LocalAssetMgr::SetAssetStore(nullptr);
    LogCapture cap;
    // The wrong folder does no harm because a known template is found by its name alone. It
    // follows that two templates with the same name in different folders cannot be told apart once
    // one is loaded.
    GameObject* second = Pool().Get("ElsewhereFolder", "Food", false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "Food(Clone)");
    EXPECT_EQ(cap.Lines().size(), 0u);
}

TEST_F(ObjectPoolTest, AMissingTemplateGivesNothingAfterTheLoadersError) {
    LogCapture cap;
    EXPECT_EQ(Pool().Get("Food", "Nope", &belt->transform(), true), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Failed Load_UIPrefab from Prefab/Food/Nope"));
    // Without a folder argument the template is looked for directly under "Prefab/".
    EXPECT_EQ(Pool().Get("Lonely", false), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Failed Load_UIPrefab from Prefab/Lonely"));
    // A failed load leaves no entry in the template list.
    EXPECT_FALSE(Pool().GODic.count("Nope"));
}

TEST_F(ObjectPoolTest, ARecycledObjectIsParkedInactiveAndHandedOutAgainReparented) {
    GameObject* food = Pool().Get("Food", "Food", &belt->transform(), false);
    EXPECT_EQ(Pool().Recycle(food, true), food);
    EXPECT_FALSE(food->ActiveSelf());
    EXPECT_EQ(food->transform().Parent(), Pool().poolTrans);
    ASSERT_EQ(Pool().poolDic["Food(Clone)"].size(), 1u);

    GameObject* again = Pool().Get("Food", "Food", &truck->transform(), false);
    EXPECT_EQ(again, food);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->transform().Parent(), &truck->transform());
    // Handing the object out also takes it off the list; otherwise a second Get could give the
    // same object to two users.
    EXPECT_TRUE(Pool().poolDic["Food(Clone)"].empty());
}

TEST_F(ObjectPoolTest, RecyclingWithoutResettingTheParentLeavesTheObjectWhereItIs) {
    GameObject* food = Pool().Get("Food", "Food", &belt->transform(), false);
    // With false the object is only switched off. It stays a child of the belt and so shares the
    // belt's fate while parked.
    Pool().Recycle(food, false);
    EXPECT_FALSE(food->ActiveSelf());
    EXPECT_EQ(food->transform().Parent(), &belt->transform());
}

TEST_F(ObjectPoolTest, RecycledObjectsAreHandedOutOldestFirst) {
    GameObject* a = Pool().Get("Food", "Food", false);
    GameObject* b = Pool().Get("Food", "Food", false);
    ASSERT_NE(a, b);
    // The order of recycling decides the order of reuse, so a comes back before b. Once both are
    // out, the third Get has to make a new copy.
    Pool().Recycle(a, true);
    Pool().Recycle(b, true);
    EXPECT_EQ(Pool().Get("Food", "Food", false), a);
    EXPECT_EQ(Pool().Get("Food", "Food", false), b);
    GameObject* c = Pool().Get("Food", "Food", false);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST_F(ObjectPoolTest, ResettingPlacementZeroesTheLocalValuesOfAReusedObjectOtherwiseTheyStay) {
    GameObject* food = Pool().Get("Food", "Food", &belt->transform(), false);
    food->transform().SetLocalPosition(Vec3(3.f, 4.f, 5.f));
    food->transform().SetLocalEulerAngles(Vec3(0.f, 45.f, 0.f));
    Pool().Recycle(food, true);
    // Neither parking nor a new parent touches the local values. A caller passing false therefore
    // gets whatever the last user left, here (3, 4, 5) and a turn of 45 degrees.
    GameObject* kept = Pool().Get("Food", "Food", &truck->transform(), false);
    ExpectVec(kept->transform().LocalPosition(), Vec3(3.f, 4.f, 5.f));
    ExpectVec(kept->transform().LocalEulerAngles(), Vec3(0.f, 45.f, 0.f));

    Pool().Recycle(kept, true);
    GameObject* reset = Pool().Get("Food", "Food", &belt->transform(), true);
    ASSERT_EQ(reset, food);
    ExpectVec(reset->transform().LocalPosition(), Vec3(0.f));
    ExpectVec(reset->transform().LocalEulerAngles(), Vec3(0.f));
    // A local position of zero under the belt, which stands at x = 10, gives the world position
    // (10, 0, 0).
    ExpectVec(reset->transform().Position(), Vec3(10.f, 0.f, 0.f));
}

TEST_F(ObjectPoolTest, AnObjectGivenAnotherNameIsParkedUnderItAndNeverHandedOutForItsTemplate) {
    GameObject* food = Pool().Get("Food", "Food", false);
    // Recycle files an object by its current name. Renamed to "Snack", it is no longer under
    // "Food(Clone)", where Get looks for this template.
    food->SetName("Snack");
    Pool().Recycle(food, true);
    ASSERT_EQ(Pool().poolDic["Snack"].size(), 1u);
    GameObject* fresh = Pool().Get("Food", "Food", false);
    EXPECT_NE(fresh, food);
    EXPECT_FALSE(food->ActiveSelf());
    EXPECT_EQ(Pool().poolDic["Snack"].size(), 1u);
}

TEST_F(ObjectPoolTest, FormsWithoutAParentPlaceObjectsUnderThePoolRoot) {
    GameObject* worker = Pool().Get("NPC", "NPC_worker", true);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->Name(), "NPC_worker(Clone)");
    EXPECT_EQ(worker->transform().Parent(), Pool().poolTrans);
    ExpectVec(worker->transform().LocalPosition(), Vec3(0.f));
    // An explicit null parent differs from leaving the parent out: the copy becomes a root of the
    // scene instead of a child of the pool. With false it also keeps the template's own place (1,
    // 0, 2), which the call above had set to zero.
    GameObject* rootCopy = Pool().Get("NPC", "NPC_worker", nullptr, false);
    EXPECT_EQ(rootCopy->transform().Parent(), nullptr);
    ExpectVec(rootCopy->transform().LocalPosition(), Vec3(1.f, 0.f, 2.f));
}

TEST_F(ObjectPoolTest, AParkedObjectDestroyedMeanwhileIsSkipped) {
    GameObject* a = Pool().Get("Food", "Food", false);
    GameObject* b = Pool().Get("Food", "Food", false);
    Pool().Recycle(a, true);
    Pool().Recycle(b, true);
    // The destroyed object is the oldest in the list, so Get meets it first and has to pass over
    // it to reach b.
    scene.DestroyImmediate(a);
    EXPECT_EQ(Pool().Get("Food", "Food", false), b);
}

TEST_F(ObjectPoolTest, NumbersNameTemplatesByTheirDecimalForm) {
    LogCapture cap;
    EXPECT_EQ(Pool().Get("Floor", 3, false), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Failed Load_UIPrefab from Prefab/Floor/3"));
}

TEST_F(ObjectPoolTest, PlainObjectsAreReusedByClass) {
    struct Ticket {
        int number = 0;
    };
    std::shared_ptr<Ticket> first = Pool().GetObj<Ticket>();
    first->number = 7;
    Pool().RecycleObj(first);
    EXPECT_EQ(Pool().GetObj<Ticket>(), first);
    // The list for this class was emptied by the call before, so a new object is made. Since first
    // is still held, the new one cannot share its address.
    EXPECT_NE(Pool().GetObj<Ticket>(), first);
}

}  // namespace
}  // namespace fry
