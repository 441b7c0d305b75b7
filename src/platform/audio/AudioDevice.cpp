// Opening the SDL audio output, or falling back to silence.
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/host/SdlLibrary.h"

namespace fry {
namespace {

// Told once, when the device is made (once per run in the game); the sounds asked for later say nothing.
void ReportSilence(const std::string& reason) {
    Log::Info("No audio output (" + reason + "): sounds are silent");
}

}  // namespace

AudioDevice::AudioDevice() : AudioDevice(SdlLibrary::Shared()) {}

AudioDevice::AudioDevice(SdlLibrary& library) {
    // Set before anything can fail, so a silent device is still the current one and sources can go
    // on calling it.
    m_current = this;
    m_sdl = library.Api();
    if (!m_sdl) {
        ReportSilence(library.Failure());
        return;
    }
    const SdlApi& sdl = *m_sdl;
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportSilence(sdl.GetError());
        return;
    }
    m_subsystem = true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kChannels;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    // The callback gets this object back as its self pointer, so the device must stay at one
    // address; copying is deleted.
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes, so the mixer keeps one format.
    m_device = sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        ReportSilence(sdl.GetError());
        // The audio part is given back here and the flag cleared, so the destructor does not quit
        // it a second time.
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
        return;
    }
    // SDL opens a device paused; the callback only starts to run from here, when the mixer and the
    // members it needs are ready.
    sdl.PauseAudioDevice(m_device, 0);
}

// Closing comes first because it ends the callback, which uses m_mixer; the mixer itself is
// destroyed after this body. When SDL could not be loaded both conditions are false, so the null
// m_sdl is never used.
AudioDevice::~AudioDevice() {
    if (m_device != 0) m_sdl->CloseAudioDevice(m_device);
    if (m_subsystem) m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
    // A device made later may have taken the place; then its pointer is left alone.
    if (m_current == this) m_current = nullptr;
}

void AudioDevice::Callback(void* self, uint8_t* stream, int length) {
    // SDL gives the length in bytes, and a stereo float frame takes 8: 8192 bytes are 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * AudioClip::kChannels);
    static_cast<AudioDevice*>(self)->m_mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

// While the lock is held SDL keeps the callback from running. On a silent device there is no
// callback to hold off, and m_sdl may be null, so nothing is locked.
AudioDevice::Lock::Lock(const SdlApi* sdl, uint32_t device) : m_sdl(sdl), m_device(device) {
    if (m_device != 0) m_sdl->LockAudioDevice(m_device);
}

AudioDevice::Lock::~Lock() {
    if (m_device != 0) m_sdl->UnlockAudioDevice(m_device);
}

uint64_t AudioDevice::AddGroup(float volume) {
    Lock lock(m_sdl, m_device);
    return m_mixer.AddGroup(volume);
}

void AudioDevice::RemoveGroup(uint64_t group) {
    Lock lock(m_sdl, m_device);
    m_mixer.RemoveGroup(group);
}

void AudioDevice::SetGroupVolume(uint64_t group, float volume) {
    Lock lock(m_sdl, m_device);
    m_mixer.SetGroupVolume(group, volume);
}

uint64_t AudioDevice::Start(AudioClipPtr clip, uint64_t group, float scale, bool loop) {
    // Without a callback nothing would move a voice on, so one kept here would count as playing
    // until it was stopped.
    if (IsSilent()) return 0;
    Lock lock(m_sdl, m_device);
    return m_mixer.Start(std::move(clip), group, scale, loop);
}

void AudioDevice::Stop(uint64_t voice) {
    Lock lock(m_sdl, m_device);
    m_mixer.Stop(voice);
}

void AudioDevice::StopGroup(uint64_t group) {
    Lock lock(m_sdl, m_device);
    m_mixer.StopGroup(group);
}

void AudioDevice::SetLoop(uint64_t voice, bool loop) {
    Lock lock(m_sdl, m_device);
    m_mixer.SetLoop(voice, loop);
}

bool AudioDevice::IsPlaying(uint64_t voice) const {
    Lock lock(m_sdl, m_device);
    return m_mixer.IsPlaying(voice);
}

}  // namespace fry
