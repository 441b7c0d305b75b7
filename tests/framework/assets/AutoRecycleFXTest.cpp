// Tests of effects that return to the pool by themselves, run in the engine with its asset store and scene.
#include "framework/assets/AutoRecycleFX.h"

#include <gtest/gtest.h>

#include "framework/assets/ObjectPool.h"
#include "framework/core/ISingleton.h"
#include "platform/engine/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace fry {
namespace {

// Takes effects from the object pool, runs engine frames and checks which of them go back by
// themselves. The fixture registers AutoRecycleFX and sets up the pool before the first Get; from
// then on Frame alone moves an effect forward. A finished effect is switched off and parked under
// its copy name, ready for the next Get.
EngineConfig TestConfig() {
    EngineConfig cfg;
    cfg.savePath = ":memory:";
    cfg.assetRoot = FRYLINE_TEST_DATA;
    return cfg;
}

class AutoRecycleFXTest : public ::testing::Test {
protected:
    void SetUp() override {
        AutoRecycleFX::Register(engine.Registry());
        ObjectPool::Instance().Init();
    }
    // Runs before the engine member is destroyed, so the singletons go while the scene still
    // exists.
    void TearDown() override { ISingleton::DestroyAllForTests(); }

    Engine engine{TestConfig()};
};

TEST_F(AutoRecycleFXTest, AFinishedEffectGoesBackToThePoolAndPlaysAgainWhenReused) {
    GameObject* anchor = engine.GetScene().CreateGameObject("Anchor");
    GameObject* fx = ObjectPool::Instance().Get("Particle", "FxPuff", &anchor->transform(), true);
    ASSERT_NE(fx, nullptr);
    ParticleSystem* effect = fx->GetComponent<ParticleSystem>();
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(fx->GetComponent<AutoRecycleFX>(), nullptr);

    engine.Frame(0.05f);
    EXPECT_TRUE(fx->ActiveSelf()) << "still playing";
    // The limit of 20 frames, one second in all, makes an effect that does not end fail the test
    // instead of hanging it.
    for (int i = 0; i < 20 && fx->ActiveSelf(); ++i)
        engine.Frame(0.05f);
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(fx->transform().Parent(), ObjectPool::Instance().PoolTrans());
    EXPECT_EQ(ObjectPool::Instance().poolDic["FxPuff(Clone)"].size(), 1u);

    GameObject* again = ObjectPool::Instance().Get("Particle", "FxPuff", &anchor->transform(), true);
    EXPECT_EQ(again, fx);
    // The effect had stopped when it was parked, so reuse has to start it again.
    EXPECT_TRUE(effect->IsPlaying());
    engine.Frame(0.05f);
    EXPECT_TRUE(fx->ActiveSelf());
}

TEST_F(AutoRecycleFXTest, AnObjectWithoutAnEffectIsLeftAlone) {
    GameObject* fx = ObjectPool::Instance().Get("Particle", "FxNoEffect", true);
    ASSERT_NE(fx, nullptr);
    for (int i = 0; i < 5; ++i)
        engine.Frame(0.1f);
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_TRUE(ObjectPool::Instance().poolDic["FxNoEffect(Clone)"].empty());
}

}  // namespace
}  // namespace fry
