// Tests of the sound mixer and clip decoding: levels, ends, loops, groups and conversion to the mixer's
// format.
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fry {
namespace {

// A clip whose every sample is value, frames long.
AudioClipPtr Flat(float value, int frames) {
    // Samples are interleaved stereo, hence two floats per frame: frame n has its left sample at
    // index 2n and its right one at 2n + 1. The tests below index the mixed output the same way.
    return std::make_shared<const AudioClip>("flat",
                                             std::vector<float>(static_cast<size_t>(frames) * 2, value));
}

std::vector<float> Mix(AudioMixer& mixer, int frames) {
    // The buffer starts at 7, a level the clipped output cannot have, so a sample that Mix skipped
    // or merely added to would fail the level checks.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 7.f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, VoicesAddUpWithTheirScaleAndGroupVolumeAndAreClipped) {
    AudioMixer mixer;
    const uint64_t group = mixer.AddGroup(0.5f);
    mixer.Start(Flat(0.4f, 8), group, 1.f, false);
    mixer.Start(Flat(0.2f, 8), group, 0.5f, false);
    // 0.4 * 1 * 0.5 from the first voice plus 0.2 * 0.5 * 0.5 from the second: 0.2 + 0.05 = 0.25.
    EXPECT_FLOAT_EQ(Mix(mixer, 2)[0], 0.25f);
    mixer.SetGroupVolume(group, 1.f);
    // A new group volume reaches voices that are already playing: 0.4 + 0.2 * 0.5 = 0.5. Index 3
    // is the right channel of the second frame.
    EXPECT_FLOAT_EQ(Mix(mixer, 2)[3], 0.5f);
    mixer.Start(Flat(0.9f, 8), group, 1.f, false);
    // The older voices have used 4 of their 8 frames and still sound, so the sum is 0.4 + 0.1 +
    // 0.9 = 1.4, which is clipped to 1.
    EXPECT_FLOAT_EQ(Mix(mixer, 2)[0], 1.f);
}

TEST(AudioMixerTest, AOneShotEndsWithItsClipAndSilenceFollows) {
    AudioMixer mixer;
    const uint64_t group = mixer.AddGroup(1.f);
    const uint64_t voice = mixer.Start(Flat(0.5f, 3), group, 1.f, false);
    // Five frames are asked of a three-frame clip, so the end falls inside a single Mix call.
    const std::vector<float> out = Mix(mixer, 5);
    EXPECT_FLOAT_EQ(out[4], 0.5f);  // frame 2
    EXPECT_FLOAT_EQ(out[6], 0.f);   // frame 3: the clip is over
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(AudioMixerTest, ALoopingVoiceStartsAgainAtItsEndUntilItsLoopIsTurnedOff) {
    AudioMixer mixer;
    const uint64_t group = mixer.AddGroup(1.f);
    std::vector<float> ramp = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f};
    const uint64_t voice = mixer.Start(std::make_shared<const AudioClip>("ramp", ramp), group, 1.f, true);
    // Seven frames of a three-frame clip play 0 1 2 0 1 2 0, which leaves the voice at frame 1 for
    // the next call.
    const std::vector<float> out = Mix(mixer, 7);
    EXPECT_FLOAT_EQ(out[6], 0.1f);   // frame 3 is the clip's frame 0 again
    EXPECT_FLOAT_EQ(out[12], 0.1f);  // frame 6
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetLoop(voice, false);
    const std::vector<float> tail = Mix(mixer, 3);
    // Turning the loop off does not cut the voice; it finishes the current pass. The tail is frame
    // 1 (0.2), frame 2 (0.3), then silence.
    EXPECT_FLOAT_EQ(tail[2], 0.3f);
    EXPECT_FLOAT_EQ(tail[4], 0.f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(AudioMixerTest, GroupsStopTogetherAndRemovedGroupsTakeNoVoices) {
    AudioMixer mixer;
    const uint64_t music = mixer.AddGroup(1.f);
    const uint64_t effects = mixer.AddGroup(1.f);
    mixer.Start(Flat(0.1f, 100), music, 1.f, true);
    mixer.Start(Flat(0.2f, 100), effects, 1.f, false);
    mixer.Start(Flat(0.2f, 100), effects, 1.f, false);
    mixer.StopGroup(effects);
    EXPECT_EQ(mixer.VoiceCount(), 1);
    mixer.RemoveGroup(music);
    EXPECT_EQ(mixer.VoiceCount(), 0);
    // Id 0 means that no voice was started. The effects group was stopped but not removed, so in
    // the next check only the null clip is the cause.
    EXPECT_EQ(mixer.Start(Flat(0.1f, 10), music, 1.f, false), 0u);
    EXPECT_EQ(mixer.Start(nullptr, effects, 1.f, false), 0u);
}

TEST(AudioClipTest, WavBytesAreConvertedToStereoAtTheMixerRate) {
    // 100 frames of 8-bit mono at 8000 Hz, all at the top of the range.
    std::string wav = "RIFF";
    // WAV numbers are little-endian, so the lowest byte goes first.
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&](uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xFF));
        wav.push_back(static_cast<char>(v >> 8));
    };
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 8 + 16 for the format chunk, 8 for
    // the data header, then 100 sample bytes.
    u32(36 + 100);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    wav += "data";
    u32(100);
    // 8-bit WAV samples are unsigned with silence at 128, so 0xFF is close to +1.
    wav.append(100, static_cast<char>(0xFF));
    std::string error;
    AudioClipPtr clip = AudioClip::FromWav(wav, "beep", error);
    ASSERT_NE(clip, nullptr) << error;
    // 100 frames at 8000 Hz last 12.5 ms, which is 600 frames at 48000 Hz; the margin allows for
    // the resampler's ends.
    EXPECT_NEAR(clip->Frames(), 600, 8);
    EXPECT_NEAR(clip->Length(), 100.f / 8000.f, 0.0005f);
    // The middle of the clip is well away from the resampler's edges.
    const size_t mid = static_cast<size_t>(clip->Frames() / 2) * 2;
    // Halving before doubling keeps mid even, so it is a left sample and mid + 1 its right
    // partner. A mono source must give both the same value.
    EXPECT_NEAR(clip->Samples()[mid], clip->Samples()[mid + 1], 1e-6f);
    EXPECT_GT(clip->Samples()[mid], 0.9f);

    EXPECT_EQ(AudioClip::FromWav("RIFF....WAVEjunk", "bad", error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace fry
