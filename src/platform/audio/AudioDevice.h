// The game's sound output: one SDL audio device fed by the mixer, or silence where the machine has none.
#pragma once

#include <cstdint>

#include "platform/audio/AudioMixer.h"

namespace fry {

struct SdlApi;
class SdlLibrary;

// Opened when made; its owner (the game's sound player) makes it before the first sound. Where no output can
// be opened (no sound card, a build machine) it stays silent: that is logged once, as information, when it is
// made, and sounds asked for are dropped at once, so nothing waits on them. The same holds when SDL itself
// cannot be loaded.
class AudioDevice {
public:
    AudioDevice();
    // On the given SDL (tests give one that cannot be loaded); the plain form takes the game's own.
    explicit AudioDevice(SdlLibrary& library);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The device while it exists, or null: audio sources play and let go of their voices through it.
    static AudioDevice* Current() { return m_current; }

    bool IsSilent() const { return m_device == 0; }

    // The mixer's operations, taken under the device lock.
    uint64_t AddGroup(float volume);
    void RemoveGroup(uint64_t group);
    void SetGroupVolume(uint64_t group, float volume);
    // 0 on a silent device: the sound is not kept.
    uint64_t Start(AudioClipPtr clip, uint64_t group, float scale, bool loop);
    void Stop(uint64_t voice);
    void StopGroup(uint64_t group);
    void SetLoop(uint64_t voice, bool loop);
    bool IsPlaying(uint64_t voice) const;

private:
    static void Callback(void* self, uint8_t* stream, int length);

    class Lock {
    public:
        Lock(const SdlApi* sdl, uint32_t device);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        const SdlApi* m_sdl;
        uint32_t m_device;
    };

    static inline AudioDevice* m_current = nullptr;
    AudioMixer m_mixer;
    const SdlApi* m_sdl = nullptr;  // SDL, opened by the first device of the process
    uint32_t m_device = 0;
    bool m_subsystem = false;  // this device started SDL's audio part and stops it again
};

}  // namespace fry
