// Decoding WAV bytes into mixer-ready clips.
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>

#include "platform/host/SdlLibrary.h"

namespace fry {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : m_name(std::move(name)), m_samples(std::move(samples)) {
    // A stray odd sample would be half a frame: drop it so frames stay whole.
    if (m_samples.size() % kChannels) m_samples.resize(m_samples.size() - m_samples.size() % kChannels);
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(const std::string& bytes, const std::string& name,
                                                    std::string& error) {
    const SdlApi* sdl = SdlLibrary::Get();
    if (!sdl) {
        error = SdlLibrary::LastError();
        return nullptr;
    }
    SDL_RWops* rw = sdl->RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = sdl->GetError();
        return nullptr;
    }
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!sdl->LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length)) {
        error = sdl->GetError();
        return nullptr;
    }
    // One conversion of the whole clip (format, channels and rate) to the mixer's format; a streaming
    // conversion would hold back the last few hundred frames of a short clip.
    std::vector<float> samples;
    SDL_AudioCVT cvt;
    const int built = sdl->BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq,
                                         AUDIO_F32SYS, kChannels, kRate);
    bool ok = built >= 0;
    if (ok) {
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
        std::copy(buffer, buffer + length, work.begin());
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        ok = built == 0 || sdl->ConvertAudio(&cvt) == 0;
        if (ok) {
            const int converted = built == 0 ? static_cast<int>(length) : cvt.len_cvt;
            samples.resize(static_cast<size_t>(converted) / sizeof(float));
            std::copy(work.data(), work.data() + samples.size() * sizeof(float),
                      reinterpret_cast<Uint8*>(samples.data()));
        }
    }
    if (!ok) error = sdl->GetError();
    sdl->FreeWAV(buffer);
    if (!ok) return nullptr;
    return std::make_shared<const AudioClip>(name, std::move(samples));
}

}  // namespace fry
