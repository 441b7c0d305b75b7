// The music and sound-effect player on the launch object: one looping music source and one for effects.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "framework/core/SingletonComponent.h"

namespace fry {

class AudioDevice;
class AudioSource;
class GameTime;

class SoundMgr : public SingletonComponent<SoundMgr> {
public:
    SoundMgr();
    ~SoundMgr() override;

    // Plays sound effects, one shot each.
    AudioSource* soundSource = nullptr;
    // Plays the looping background music.
    AudioSource* bgSource = nullptr;
    // Game time (seconds) at which each sound name last started.
    std::unordered_map<std::string, float> playRecord;
    // Shortest gap between two starts of the same sound: a burst of identical events is heard once.
    float playCD = 0.1f;

    // The clock to use instead of the engine's (tests and tools without an engine); null goes back to it.
    static void SetTimeSource(const GameTime* time);

    // "Sound/" + _name as the music, looping; nothing changes when it is missing (logged).
    void PlayMusic(const std::string& _name);
    // Plays "Sound/" + _name once over other sounds, unless the same name started less than playCD ago.
    void PlaySound(const std::string& _name);
    // Seconds of the music's clip; 0 without one.
    float GetMusicLength() const;
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);

protected:
    // The two sources are made on the first frame, on child objects "musicBg" and "soundGo".
    void Start() override;

private:
    // Makes the sources if the first frame has not come yet, so early calls find them.
    void EnsureSources();
    // Opens the sound output before the first sound (unless one is open already); it stays while this lives.
    void EnsureDevice();
    double Now() const;

    std::unique_ptr<AudioDevice> m_device;
};

}  // namespace fry
