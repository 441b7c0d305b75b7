// The sound mixer: playing voices of clips, summed into the output with their source's volume.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace fry {

// Not locked: the audio device calls it from its output thread with the device locked, and the game's calls
// go through the device, which takes the same lock.
class AudioMixer {
public:
    // A group is the voices of one audio source: its volume applies to all of them, and it stops them
    // together.
    uint64_t AddGroup(float volume);
    void RemoveGroup(uint64_t group);
    void SetGroupVolume(uint64_t group, float volume);

    // Starts the clip from its beginning; a looping voice starts again at its end, another ends there. The
    // voice is heard at scale times its group's volume. Returns the voice id (0 for no clip or no such
    // group).
    uint64_t Start(AudioClipPtr clip, uint64_t group, float scale, bool loop);
    void Stop(uint64_t voice);
    void StopGroup(uint64_t group);
    void SetLoop(uint64_t voice, bool loop);
    bool IsPlaying(uint64_t voice) const;
    int VoiceCount() const { return static_cast<int>(m_voices.size()); }

    // Writes frames of interleaved stereo output (the sum of every voice, clipped to [-1, 1]) and moves the
    // voices on by as much.
    void Mix(float* out, int frames);

private:
    struct Voice {
        uint64_t id;
        uint64_t group;
        AudioClipPtr clip;
        int position;  // next frame to play
        float scale;
        bool loop;
    };

    Voice* FindVoice(uint64_t voice);
    const Voice* FindVoice(uint64_t voice) const;

    std::vector<Voice> m_voices;
    std::unordered_map<uint64_t, float> m_groupVolume;
    uint64_t m_nextVoice = 1;
    uint64_t m_nextGroup = 1;
};

}  // namespace fry
