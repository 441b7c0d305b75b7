// Music and sound effects.
#include "framework/assets/SoundMgr.h"

#include "framework/assets/LocalAssetMgr.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameTime.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {
namespace {

// Plays one looping music track and one-shot effects, with clips supplied by LocalAssetMgr.
// Sources and output are made on demand: play and volume calls first ensure the sources, and the
// device is opened only after a clip has loaded. Repeats of an effect are thinned out by name
// through playRecord, timed by Now().
const GameTime*& ChosenTime() {
    static const GameTime* time = nullptr;
    return time;
}

}  // namespace

SoundMgr::SoundMgr() = default;
// The device it opened closes with it. Its sources sit on its child objects, which go first, so they let go
// of their voices while it is still open; any left behind find no device and fall silent.
SoundMgr::~SoundMgr() = default;

void SoundMgr::SetTimeSource(const GameTime* time) {
    ChosenTime() = time;
}

double SoundMgr::Now() const {
    // A clock that was set wins over the engine of this scene, which wins over the current engine.
    if (const GameTime* chosen = ChosenTime()) return chosen->Time();
    if (Engine* engine = scene().GetEngine()) return engine->Time().Time();
    if (Engine* engine = Engine::Current()) return engine->Time().Time();
    return 0.0;
}

void SoundMgr::Start() {
    EnsureSources();
}

void SoundMgr::EnsureSources() {
    if (!bgSource) {
        GameObject* music = scene().CreateGameObject("musicBg", &transform());
        bgSource = music->AddComponent<AudioSource>();
        bgSource->SetLoop(true);
    }
    if (!soundSource) {
        GameObject* sound = scene().CreateGameObject("soundGo", &transform());
        soundSource = sound->AddComponent<AudioSource>();
    }
}

void SoundMgr::EnsureDevice() {
    if (!m_device && !AudioDevice::Current()) m_device = std::make_unique<AudioDevice>();
}

void SoundMgr::PlayMusic(const std::string& _name) {
    EnsureSources();
    AudioClipPtr clip = LocalAssetMgr::Instance().Load_Music(_name);
    // Leaves before the source is touched, so the music already playing goes on.
    if (!clip) return;
    EnsureDevice();
    bgSource->SetClip(clip);
    bgSource->Play();
}

void SoundMgr::PlaySound(const std::string& _name) {
    EnsureSources();
    const float now = static_cast<float>(Now());
    if (auto it = playRecord.find(_name); it != playRecord.end()) {
        // With playCD 0.1 and a start at 2.00, a call at 2.05 is dropped and one at 2.12 plays.
        // Dropped calls leave the record alone, so a steady stream of calls is thinned, not
        // silenced.
        if (now - it->second < playCD) return;
        it->second = now;
    } else {
        // Recorded before loading, so a missing sound is also looked up and logged no more than
        // once per gap.
        playRecord.emplace(_name, now);
    }
    AudioClipPtr clip = LocalAssetMgr::Instance().Load_Music(_name);
    if (!clip) return;
    EnsureDevice();
    soundSource->PlayOneShot(clip, 1.f);
}

float SoundMgr::GetMusicLength() const {
    AudioClipPtr clip = bgSource ? bgSource->Clip() : nullptr;
    return clip ? clip->Length() : 0.f;
}

void SoundMgr::SetMusicVol(float vol, bool close) {
    EnsureSources();
    // While closed, vol is ignored and not stored, so reopening needs the wanted volume passed
    // again.
    bgSource->SetVolume(close ? 0.f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    EnsureSources();
    soundSource->SetVolume(close ? 0.f : vol);
}

}  // namespace fry
