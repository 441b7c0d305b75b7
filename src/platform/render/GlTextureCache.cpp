// GPU copies of the interface's textures.
#include "platform/render/GlTextureCache.h"

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace fry {

GlTextureCache::~GlTextureCache() {
    Release();
}

void GlTextureCache::Init() {
    if (m_white) return;
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GlTextureCache::Release() {
    for (auto& [source, e] : m_entries)
        glDeleteTextures(1, &e.texture);
    m_entries.clear();
    if (m_white) glDeleteTextures(1, &m_white);
    m_white = 0;
}

void GlTextureCache::Upload(Entry& e, const TextureSource& source) {
    const Image& img = source.GetImage();
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    const bool coverage = img.channels == 1;
    const bool usable = !img.Empty() && (coverage || img.channels == 4) &&
                        img.rgba.size() >= static_cast<size_t>(img.width) * img.height * img.channels;
    // White with the coverage as alpha, as the shader reads it; plain pictures as they are.
    const GLint swizzle[4] = {usable && coverage ? GL_ONE : GL_RED, usable && coverage ? GL_ONE : GL_GREEN,
                              usable && coverage ? GL_ONE : GL_BLUE, usable && coverage ? GL_RED : GL_ALPHA};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    if (usable) {
        // The image's first row is its top, and v = 0 is the top of the texture: rows go up as they are.
        glPixelStorei(GL_UNPACK_ALIGNMENT, coverage ? 1 : 4);
        if (coverage)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, img.width, img.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                         img.rgba.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         img.rgba.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    } else {
        Log::Warning("Texture '" + source.Name() + "' has no usable pixels; drawn white");
        const uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    const GLint filter = source.linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.uid = source.Uid();
    e.version = source.Version();
    e.width = img.width;
    e.height = img.height;
    e.name = source.Name();
    e.linear = source.linearFilter;
    ++m_uploads;
    // The GPU has them now; a sprite decodes its PNG again should it be uploaded once more.
    source.DropPixels();
}

GLuint GlTextureCache::Get(const TextureSource* source, int64_t frame) {
    if (!source) return m_white;
    Entry& e = m_entries[source];
    // Pixels dropped after their upload have not changed since: only pixels in memory can have.
    const bool resized =
        source->HasPixels() && (e.width != source->GetImage().width || e.height != source->GetImage().height);
    if (!e.texture || e.uid != source->Uid() || e.version != source->Version() || resized ||
        e.name != source->Name() || e.linear != source->linearFilter)
        Upload(e, *source);
    e.lastUsed = frame;
    return e.texture;
}

void GlTextureCache::Collect(int64_t frame) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (frame - it->second.lastUsed > kIdleFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace fry
