// A decoded sound: interleaved stereo float samples at the mixer's rate, ready to mix.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fry {

class AudioClip {
public:
    // The mixer's format: every clip is converted to it once, when it is loaded.
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;

    AudioClip(std::string name, std::vector<float> samples);

    // A clip from the bytes of a WAV file (any rate, channel count and sample format SDL reads); nothing,
    // with the reason in error, when the bytes are not a readable WAV.
    static std::shared_ptr<const AudioClip> FromWav(const std::string& bytes, const std::string& name,
                                                    std::string& error);

    const std::string& Name() const { return m_name; }
    const std::vector<float>& Samples() const { return m_samples; }
    int Frames() const { return static_cast<int>(m_samples.size() / kChannels); }
    // Seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(kRate); }

private:
    std::string m_name;
    std::vector<float> m_samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace fry
