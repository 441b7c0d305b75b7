// Tests of CachedHandle: the kept object while the scene destroys nothing, null once its object goes.
#include "platform/scene/CachedHandle.h"

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"

namespace fry {
namespace {

// Resolves handles against a scene before and after an object is destroyed, in three ways: marked
// for the end of the frame, freed at once, or taken along with its parent. The first Get happens
// while the target is alive, so the later ones must notice that a pointer already found is no
// longer valid. A handle to an unrelated object has to keep working through the same destruction,
// and an empty handle gives null.
TEST(CachedHandleTest, ResolvesToTheLiveObjectAndToNullOnceItIsDestroyed) {
    enum class Ending { MarkedForTheEndOfTheFrame, FreedAtOnce, WithItsParent };
    for (const Ending ending :
         {Ending::MarkedForTheEndOfTheFrame, Ending::FreedAtOnce, Ending::WithItsParent}) {
        SCOPED_TRACE(static_cast<int>(ending));
        Scene scene;
        GameObject* parent = scene.CreateGameObject("Parent");
        GameObject* target = scene.CreateGameObject("Target", &parent->transform());
        GameObject* bystander = scene.CreateGameObject("Bystander");
        CachedHandle handle(target->Handle());
        CachedHandle other(bystander->Handle());
        EXPECT_EQ(handle.Get(scene), target);
        EXPECT_EQ(other.Get(scene), bystander);
        switch (ending) {
            case Ending::MarkedForTheEndOfTheFrame:
                scene.Destroy(target);
                break;
            case Ending::FreedAtOnce:
                scene.DestroyImmediate(target);
                break;
            case Ending::WithItsParent:
                scene.Destroy(parent);
                break;
        }
        // Null is expected before the flush, when a marked object has not been freed yet.
        EXPECT_EQ(handle.Get(scene), nullptr);
        scene.FlushDestroyed();
        EXPECT_EQ(handle.Get(scene), nullptr);
        // Another object's going does not lose the ones still there.
        EXPECT_EQ(other.Get(scene), bystander);
    }
}

TEST(CachedHandleTest, AnEmptyHandleResolvesToNothing) {
    Scene scene;
    // An object exists, so the null below is not merely due to an empty scene.
    scene.CreateGameObject("Someone");
    CachedHandle empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Get(scene), nullptr);
}

}  // namespace
}  // namespace fry
