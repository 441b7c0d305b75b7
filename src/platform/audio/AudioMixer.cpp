// Mixing voices into the output.
#include "platform/audio/AudioMixer.h"

#include <algorithm>

namespace fry {

uint64_t AudioMixer::AddGroup(float volume) {
    // Numbers count up from 1 and are not handed out again, which leaves 0 free to mean no group.
    const uint64_t group = m_nextGroup++;
    m_groupVolume[group] = volume;
    return group;
}

void AudioMixer::RemoveGroup(uint64_t group) {
    // The voices go first: Mix looks up the volume of each voice's group, and a voice left behind
    // would put the erased entry back with volume 0.
    StopGroup(group);
    m_groupVolume.erase(group);
}

void AudioMixer::SetGroupVolume(uint64_t group, float volume) {
    if (auto it = m_groupVolume.find(group); it != m_groupVolume.end()) it->second = volume;
}

uint64_t AudioMixer::Start(AudioClipPtr clip, uint64_t group, float scale, bool loop) {
    // Checking the group here lets Mix rely on every voice having a volume entry.
    if (!clip || clip->Frames() == 0 || !m_groupVolume.count(group)) return 0;
    const uint64_t id = m_nextVoice++;
    m_voices.push_back(Voice{id, group, std::move(clip), 0, scale, loop});
    return id;
}

void AudioMixer::Stop(uint64_t voice) {
    std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopGroup(uint64_t group) {
    std::erase_if(m_voices, [group](const Voice& v) { return v.group == group; });
}

void AudioMixer::SetLoop(uint64_t voice, bool loop) {
    // Turning the loop off does not cut the sound: the voice plays on to the end of its clip and
    // is then dropped by Mix.
    if (Voice* v = FindVoice(voice)) v->loop = loop;
}

bool AudioMixer::IsPlaying(uint64_t voice) const {
    // Mix removes finished voices, so a voice that is still in the list is playing.
    return FindVoice(voice) != nullptr;
}

AudioMixer::Voice* AudioMixer::FindVoice(uint64_t voice) {
    for (Voice& v : m_voices)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::FindVoice(uint64_t voice) const {
    for (const Voice& v : m_voices)
        if (v.id == voice) return &v;
    return nullptr;
}

void AudioMixer::Mix(float* out, int frames) {
    constexpr int kCh = AudioClip::kChannels;
    std::fill(out, out + static_cast<size_t>(frames) * kCh, 0.f);
    for (Voice& v : m_voices) {
        const float gain = v.scale * m_groupVolume[v.group];
        const std::vector<float>& samples = v.clip->Samples();
        const int clipFrames = v.clip->Frames();
        int written = 0;
        // Each pass copies up to the end of the output or of the clip, whichever is nearer. With
        // 1024 frames wanted, a looping clip of 700 gives 700, wraps to 0 and gives 324 more;
        // without the loop the last 324 frames get nothing from it.
        while (written < frames && v.position < clipFrames) {
            const int count = std::min(frames - written, clipFrames - v.position);
            const float* src = samples.data() + static_cast<size_t>(v.position) * kCh;
            float* dst = out + static_cast<size_t>(written) * kCh;
            for (int i = 0; i < count * kCh; ++i)
                dst[i] += src[i] * gain;
            written += count;
            v.position += count;
            if (v.position >= clipFrames && v.loop) v.position = 0;
        }
    }
    // Looping voices were wrapped to 0 above, so only those that have played out are at their end
    // here.
    std::erase_if(m_voices, [](const Voice& v) { return v.position >= v.clip->Frames(); });
    // Clipped after all voices are summed, so that two at 0.8 give 1 rather than 1.6.
    for (int i = 0; i < frames * kCh; ++i)
        out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace fry
