// GPU copies of the interface's textures, uploaded on first use and again when their pixels change.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace fry {

class TextureSource;

class GlTextureCache {
public:
    // Textures unused for this many frames are dropped; a source that comes back is uploaded again.
    static constexpr int64_t kIdleFrames = 300;

    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Makes the 1x1 white texture that plain-colour triangles sample.
    void Init();
    void Release();
    // The texture for the source (white for nullptr), uploading it when it is new or its version changed.
    GLuint Get(const TextureSource* source, int64_t frame);
    // Drops textures not used since `frame - kIdleFrames`.
    void Collect(int64_t frame);
    int Size() const { return static_cast<int>(m_entries.size()); }
    // Uploads so far, counting re-uploads after a change.
    int64_t Uploads() const { return m_uploads; }

private:
    struct Entry {
        GLuint texture = 0;
        uint64_t uid = 0;  // which source the texture holds: a new one may take a freed one's address
        uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::string name;
        bool linear = true;
        int64_t lastUsed = 0;
    };
    void Upload(Entry& e, const TextureSource& source);

    std::unordered_map<const TextureSource*, Entry> m_entries;
    GLuint m_white = 0;
    int64_t m_uploads = 0;
};

}  // namespace fry
