// Tests of the sound player: its two sources, the gap between starts of one sound, music and volumes.
#include "framework/assets/SoundMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/assets/LocalAssetMgr.h"
#include "framework/core/ISingleton.h"
#include "platform/assets/AssetStore.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameTime.h"
#include "platform/core/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace fry {
namespace {

// Checks the sound player without any sound output, reading counters on its two sources instead of
// listening. Music goes to a looping source, while effects are one-shots on the other, limited per
// name by a minimum gap in game time. The store, the scene and the clock are static pointers that
// must be set before the manager is first used. Time moves only when a test starts a new frame on
// the clock.
class SoundMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A driver that does not exist: the machine has no sound, as on a build server.
        setenv("SDL_AUDIODRIVER", "fryline-no-such-driver", 1);
        LocalAssetMgr::SetAssetStore(&store);
        SingletonComponentBase::SetScene(&scene);
        SoundMgr::SetTimeSource(&time);
    }
    void TearDown() override {
        // These pointers lead to members of the fixture, so they are taken back before those are
        // destroyed.
        SoundMgr::SetTimeSource(nullptr);
        SingletonComponentBase::SetScene(nullptr);
        LocalAssetMgr::SetAssetStore(nullptr);
        ISingleton::DestroyAllForTests();
        unsetenv("SDL_AUDIODRIVER");
    }
    // The manager after its first frame.
    SoundMgr& Started() {
        SoundMgr* mgr = SoundMgr::Instance();
        // Runs the manager's first frame; tests that need calls before that frame use Instance
        // directly.
        scene.UpdateComponents();
        return *mgr;
    }

    ComponentRegistry registry;
    AssetStore store{FRYLINE_TEST_DATA, &registry};
    Scene scene{&registry};
    GameTime time;
};

TEST_F(SoundMgrTest, TheFirstFrameMakesALoopingMusicSourceAndAnEffectSourceOnChildren) {
    SoundMgr& mgr = Started();
    ASSERT_NE(mgr.bgSource, nullptr);
    ASSERT_NE(mgr.soundSource, nullptr);
    EXPECT_EQ(mgr.bgSource->gameObject().Name(), "musicBg");
    EXPECT_EQ(mgr.soundSource->gameObject().Name(), "soundGo");
    EXPECT_EQ(mgr.bgSource->transform().Parent(), &mgr.transform());
    EXPECT_EQ(mgr.soundSource->transform().Parent(), &mgr.transform());
    EXPECT_TRUE(mgr.bgSource->Loop());
    EXPECT_FALSE(mgr.soundSource->Loop());
    EXPECT_FLOAT_EQ(mgr.playCD, 0.1f);
}

TEST_F(SoundMgrTest, TheSameSoundStartsAgainOnlyAfterTheGap) {
    SoundMgr& mgr = Started();
    struct Step {
        float advance;
        const char* name;
        int shots;  // one-shots started so far
    };
    // The clicks start at 0 s, 0.1 s and 0.25 s. The one at 0.05 s must not move the recorded
    // time, or the one at 0.1 s would be only 0.05 s after it and be skipped too. The theme at
    // 0.15 s is allowed because the record is kept per name.
    const Step steps[] = {
        {0.f, "click", 1},    // first start
        {0.05f, "click", 1},  // 0.05 s after it: skipped
        {0.05f, "click", 2},  // 0.1 s after the first start (the skipped one does not count)
        {0.05f, "click", 2},  // 0.05 s after the second
        {0.f, "theme", 3},    // another name has its own gap
        {0.1f, "click", 4},
    };
    for (const Step& s : steps) {
        // A step of zero stays in the same frame, so no new one is begun.
        if (s.advance > 0.f) time.BeginFrame(s.advance);
        mgr.PlaySound(s.name);
        EXPECT_EQ(mgr.soundSource->OneShotCount(), s.shots) << "at " << time.Time() << " " << s.name;
    }
    EXPECT_FLOAT_EQ(mgr.playRecord["click"], static_cast<float>(time.Time()));
}

TEST_F(SoundMgrTest, AMissingSoundIsLoggedAndPlaysNothing) {
    SoundMgr& mgr = Started();
    LogCapture cap;
    mgr.PlaySound("none");
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Failed Load_Music from Sound/none"));
    EXPECT_EQ(mgr.soundSource->OneShotCount(), 0);
    // The time is recorded even though nothing could be played, so the gap applies to a missing
    // sound as well.
    EXPECT_TRUE(mgr.playRecord.count("none"));
}

TEST_F(SoundMgrTest, MusicBecomesTheLoopingClipAndAMissingOneChangesNothing) {
    SoundMgr& mgr = Started();
    // Without a clip the length is 0, so it can be asked for before any music is chosen.
    EXPECT_EQ(mgr.GetMusicLength(), 0.f);
    mgr.PlayMusic("theme");
    ASSERT_NE(mgr.bgSource->Clip(), nullptr);
    EXPECT_EQ(mgr.bgSource->Clip()->Name(), "theme");
    EXPECT_EQ(mgr.bgSource->PlayCount(), 1);
    EXPECT_NEAR(mgr.GetMusicLength(), 0.05f, 0.002f);
    LogCapture cap;
    mgr.PlayMusic("none");
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Failed Load_Music from Sound/none"));
    EXPECT_EQ(mgr.bgSource->Clip()->Name(), "theme");
    // The count shows that the running clip was neither replaced nor started again.
    EXPECT_EQ(mgr.bgSource->PlayCount(), 1);
}

TEST_F(SoundMgrTest, VolumesAreSetOrClosed) {
    SoundMgr& mgr = Started();
    mgr.SetMusicVol(0.4f, false);
    mgr.SetSoundVo(0.7f, false);
    EXPECT_FLOAT_EQ(mgr.bgSource->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(mgr.soundSource->Volume(), 0.7f);
    // The second argument closes the source: the volume becomes 0 whatever number is passed with
    // it.
    mgr.SetMusicVol(0.4f, true);
    mgr.SetSoundVo(0.7f, true);
    EXPECT_FLOAT_EQ(mgr.bgSource->Volume(), 0.f);
    EXPECT_FLOAT_EQ(mgr.soundSource->Volume(), 0.f);
}

TEST_F(SoundMgrTest, AMachineWithoutSoundSaysSoOnceAndCarriesOnSilently) {
    // The capture has to come before Started, so that a note written while the manager sets up its
    // sources is counted too.
    LogCapture cap;
    SoundMgr& mgr = Started();
    mgr.PlayMusic("theme");
    time.BeginFrame(0.2f);
    mgr.PlaySound("click");
    ASSERT_NE(AudioDevice::Current(), nullptr);
    EXPECT_TRUE(AudioDevice::Current()->IsSilent());
    int notes = 0;
    for (const LogCapture::Line& l : cap.Lines())
        if (l.level == LogLevel::Info && l.text.rfind("No audio output (", 0) == 0) ++notes;
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    EXPECT_FALSE(mgr.bgSource->IsPlaying());
    // A one-shot is counted even on a silent device, which is what lets the other tests count
    // starts without sound.
    EXPECT_EQ(mgr.soundSource->OneShotCount(), 1);
}

TEST_F(SoundMgrTest, CallsBeforeTheFirstFrameFindTheSourcesReady) {
    SoundMgr* mgr = SoundMgr::Instance();
    // This call comes before any frame, so it has to create the sources itself. The first frame
    // must then keep them: exactly two children and the volume of 0.5 still in place.
    mgr->SetSoundVo(0.5f, false);
    ASSERT_NE(mgr->soundSource, nullptr);
    scene.UpdateComponents();
    EXPECT_EQ(mgr->transform().ChildCount(), 2);
    EXPECT_FLOAT_EQ(mgr->soundSource->Volume(), 0.5f);
}

TEST(SoundMgrEngineTest, TheGapIsMeasuredInTheEnginesGameTime) {
    setenv("SDL_AUDIODRIVER", "fryline-no-such-driver", 1);
    {
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        cfg.assetRoot = FRYLINE_TEST_DATA;
        Engine engine(cfg);
        SoundMgr* mgr = SoundMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        // No clock is set by hand here; the gap must run on the engine's time. Clicks come at 0.05
        // s, 0.1 s and 0.15 s, so the second is too early and the third is 0.1 s after the first.
        engine.Frame(0.05f);
        ASSERT_NE(mgr->soundSource, nullptr);
        mgr->PlaySound("click");
        engine.Frame(0.05f);
        mgr->PlaySound("click");
        EXPECT_EQ(mgr->soundSource->OneShotCount(), 1);
        engine.Frame(0.05f);
        mgr->PlaySound("click");
        EXPECT_EQ(mgr->soundSource->OneShotCount(), 2);
    }
    // The block above has ended, so the engine is already gone when the singletons are destroyed.
    ISingleton::DestroyAllForTests();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace fry
