// A scene component that plays sound clips: one main clip (music, optionally looping) and one-shot sounds.
#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace fry {

class AudioDevice;

// It plays through the open audio device (AudioDevice::Current()); with none open it is silent but still
// counts what it was asked to play. Its volume applies to everything it plays, one-shots included, and it
// falls silent when disabled.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClipPtr Clip() const { return m_clip; }
    void SetClip(AudioClipPtr clip);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    float Volume() const { return m_volume; }
    void SetVolume(float volume);

    // Plays the clip from its start, replacing the clip's earlier play.
    void Play();
    void Stop();
    // The main clip is being heard (never on a silent device).
    bool IsPlaying() const;
    // Plays the clip once at volumeScale times the source's volume, over whatever else plays.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.f);

    // Sounds started through Play and PlayOneShot so far, heard or not: what the game asked to play.
    int PlayCount() const { return m_playCount; }
    int OneShotCount() const { return m_oneShotCount; }

protected:
    void OnDisable() override;

private:
    uint64_t Group(AudioDevice& device);

    AudioClipPtr m_clip;
    bool m_loop = false;
    float m_volume = 1.f;
    uint64_t m_group = 0;  // made on the first sound
    uint64_t m_voice = 0;  // the main clip's voice
    int m_playCount = 0;
    int m_oneShotCount = 0;
};

}  // namespace fry
