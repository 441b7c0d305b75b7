// Audio sources over the shared audio device.
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"

namespace fry {

AudioSource::~AudioSource() {
    // The device may already be gone at the end of a run; then so are the voices.
    if (m_group != 0)
        if (AudioDevice* device = AudioDevice::Current()) device->RemoveGroup(m_group);
}

uint64_t AudioSource::Group(AudioDevice& device) {
    if (m_group == 0) m_group = device.AddGroup(m_volume);
    return m_group;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // A new clip takes the place of the old one; like a changed record, it waits for the next Play.
    if (clip != m_clip) Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (m_voice != 0)
        if (AudioDevice* device = AudioDevice::Current()) device->SetLoop(m_voice, loop);
}

void AudioSource::SetVolume(float volume) {
    m_volume = volume < 0.f ? 0.f : (volume > 1.f ? 1.f : volume);
    if (m_group != 0)
        if (AudioDevice* device = AudioDevice::Current()) device->SetGroupVolume(m_group, m_volume);
}

void AudioSource::Play() {
    Stop();
    if (!m_clip) return;
    ++m_playCount;
    if (AudioDevice* device = AudioDevice::Current())
        m_voice = device->Start(m_clip, Group(*device), 1.f, m_loop);
}

void AudioSource::Stop() {
    if (m_voice == 0) return;
    if (AudioDevice* device = AudioDevice::Current()) device->Stop(m_voice);
    m_voice = 0;
}

bool AudioSource::IsPlaying() const {
    if (m_voice == 0) return false;
    AudioDevice* device = AudioDevice::Current();
    return device && device->IsPlaying(m_voice);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) return;
    ++m_oneShotCount;
    if (AudioDevice* device = AudioDevice::Current())
        device->Start(std::move(clip), Group(*device), volumeScale, false);
}

void AudioSource::OnDisable() {
    Stop();
    if (m_group != 0)
        if (AudioDevice* device = AudioDevice::Current()) device->StopGroup(m_group);
}

}  // namespace fry
