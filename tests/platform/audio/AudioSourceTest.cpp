// Audio sources over the open audio device: silent without one, heard through one, safe when it closes first.
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/LogCapture.h"
#include "platform/host/SdlLibrary.h"
#include "platform/scene/Scene.h"

namespace fry {
namespace {

// 4800 frames is a tenth of a second at 48000 Hz, so the tests that check for lasting play turn
// the loop on.
AudioClipPtr Tone() {
    return std::make_shared<const AudioClip>("tone", std::vector<float>(2 * 4800, 0.25f));
}

// SDL's "dummy" output takes the sound and plays it nowhere: a device that opens on any machine.
class AudioSourceTest : public ::testing::Test {
protected:
    // SDL picks its driver when audio is initialised, so this has to be set before a test
    // constructs its AudioDevice.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    AudioSource* MakeSource() { return scene.CreateGameObject("Speaker")->AddComponent<AudioSource>(); }

    // As a fixture member the scene outlives the devices declared inside the test bodies, so
    // sources have to cope with a device that goes before them.
    Scene scene;
};

TEST_F(AudioSourceTest, WithoutAnOpenDeviceItCountsWhatItIsAskedAndStaysSilent) {
    // A device left open elsewhere would make the silence checks below meaningless.
    ASSERT_EQ(AudioDevice::Current(), nullptr);
    AudioSource* source = MakeSource();
    source->SetClip(Tone());
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(Tone(), 0.5f);
    // Requests are counted even though nothing sounds, and one-shots are counted apart from Play.
    EXPECT_EQ(source->PlayCount(), 1);
    EXPECT_EQ(source->OneShotCount(), 1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);

    // A device opened later is used by the next play.
    AudioDevice device;
    if (device.IsSilent()) GTEST_SKIP() << "this SDL has no dummy audio output";
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The silent Play from before the device opened is included in the two.
    EXPECT_EQ(source->PlayCount(), 2);
}

TEST_F(AudioSourceTest, WithoutSdlTheDeviceIsSilentSaysWhyOnceAndDropsSounds) {
    SdlLibrary missing("libfryline-no-such-sdl.so.0");
    // The capture has to exist before the device, which reports its failure while being
    // constructed.
    LogCapture cap;
    AudioDevice device(missing);
    EXPECT_TRUE(device.IsSilent());
    // A silent device still registers as the current one, so the source calls below run with a
    // device present, unlike in the test without any.
    EXPECT_EQ(AudioDevice::Current(), &device);
    EXPECT_TRUE(cap.ContainsSubstring("No audio output (libfryline-no-such-sdl.so.0")) << cap.Lines().size();
    EXPECT_EQ(cap.Count(LogLevel::Error), 1) << "the library's own failure, once";
    AudioSource* source = MakeSource();
    source->SetClip(Tone());
    source->SetLoop(true);
    source->Play();
    source->SetVolume(0.3f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device.Start(Tone(), 0, 1.f, false), 0u);
    // Starting, changing and stopping sounds on the silent device adds no further errors to the
    // one from opening it.
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

TEST_F(AudioSourceTest, ADeviceClosingFirstLeavesSourcesSilentAndSafe) {
    // The source is made outside the block so that the device is destroyed first, at the closing
    // brace.
    AudioSource* source = MakeSource();
    {
        AudioDevice device;
        if (device.IsSilent()) GTEST_SKIP() << "this SDL has no dummy audio output";
        ASSERT_EQ(AudioDevice::Current(), &device);
        source->SetClip(Tone());
        source->SetLoop(true);
        source->Play();
        ASSERT_TRUE(source->IsPlaying());
        source->SetEnabled(false);
        EXPECT_FALSE(source->IsPlaying()) << "a disabled source falls silent";
        source->SetEnabled(true);
        // Play is called again so that a voice is still running when the device closes.
        source->Play();
        ASSERT_TRUE(source->IsPlaying());
    }
    EXPECT_EQ(AudioDevice::Current(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
    // The source's voice belonged to the device that is now gone; these calls and the teardown
    // below must work without it.
    source->SetVolume(0.2f);
    source->SetLoop(false);
    source->Stop();
    scene.Destroy(&source->gameObject());
    scene.FlushDestroyed();
}

}  // namespace
}  // namespace fry
