// The OpenGL ES 3.0 renderer.
#include "platform/render/GlRenderer.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

namespace fry {

namespace {

static_assert(sizeof(UIVertex) == 36, "interface vertices are uploaded as they are");
static_assert(sizeof(MeshVertex) == 28, "mesh vertices are uploaded as they are");

// Shape keys: the kind in the low byte, then segments, then a capsule's height over width in sixteenths.
constexpr uint64_t kShadowDisc = 10;
constexpr uint64_t kPuffDisc = 11;
constexpr uint64_t kMirroredBit = uint64_t(1) << 63;
constexpr int kShadowSegments = 20;
constexpr int kPuffSegments = 12;
constexpr int kParticleSphereSegments = 8;
// Marks an interface vertex as plain colour: the shader leaves the texture out.
constexpr Vec2 kPlainUv{-2.f, -2.f};

uint64_t MakeKey(uint64_t kind, int segments, int aspect16 = 0) {
    return kind | (uint64_t(segments) << 8) | (uint64_t(aspect16) << 16);
}

bool IsRound(Primitive p) {
    return p == Primitive::Cylinder || p == Primitive::Sphere || p == Primitive::Capsule ||
           p == Primitive::Cone;
}

uint64_t KeyFor(const MeshRenderer& mr, int segments) {
    const auto kind = static_cast<uint64_t>(mr.mesh);
    switch (mr.mesh) {
        case Primitive::Box:
        case Primitive::Plane:
        case Primitive::Quad:
            return MakeKey(kind, 0);
        case Primitive::Capsule: {
            const int aspect16 =
                std::clamp(static_cast<int>(std::lround(mr.CapsuleAspect() * 16.f)), 16, 1024);
            return MakeKey(kind, segments, aspect16);
        }
        default:
            return MakeKey(kind, segments);
    }
}

// Round shapes small on screen use fewer sides: a shape 15 pixels across looks the same with a quarter of
// them, and vertex work is most of a frame on a software GPU. Three steps keep shapes batched together.
int SegmentsOnScreen(int segments, float pixelsAcross) {
    const int full = PrimitiveMesh::ClampSegments(segments);
    if (pixelsAcross < 16.f) return std::min(full, std::max(6, full / 4));
    if (pixelsAcross < 48.f) return std::min(full, std::max(8, full / 2));
    return full;
}

// Blob shadows and smoke puffs are soft-rimmed discs: their edge fades out, so fewer sides show far sooner
// than on a hard shape. Their three rings of triangles were a third of a busy frame's vertices.
int DiscSegmentsOnScreen(int segments, float pixelsAcross) {
    if (pixelsAcross < 24.f) return std::min(segments, 6);
    if (pixelsAcross < 64.f) return std::min(segments, std::max(8, segments / 2));
    return segments;
}

// The view's six bounding planes (inward normals, unit length), from the view-projection matrix.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
            r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) {
            const float len = glm::length(Vec3(raw[i]));
            planes[i] = len > 1e-12f ? raw[i] / len : Vec4(0.f, 0.f, 0.f, 1.f);
        }
    }
    bool SeesSphere(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// The view's four corner rays, from the near plane to the far one, in the world.
struct ViewCorners {
    Vec3 nearPoint[4];
    Vec3 farPoint[4];
    explicit ViewCorners(const Mat4& viewProj) {
        const Mat4 inverse = glm::inverse(viewProj);
        for (int i = 0; i < 4; ++i) {
            const float x = i & 1 ? 1.f : -1.f, y = i & 2 ? 1.f : -1.f;
            const Vec4 n = inverse * Vec4(x, y, -1.f, 1.f), f = inverse * Vec4(x, y, 1.f, 1.f);
            nearPoint[i] = Vec3(n) / n.w;
            farPoint[i] = Vec3(f) / f.w;
        }
    }
};

// Whether a drawn plane's front face fills the whole view short of the far plane: then the depth test turns
// away every pixel of the sky behind it (most of a frame over the factory's ground), and it need not be
// drawn. The screen's pixels all lie between its corners, and a plane's part of the view is convex, so the
// corners decide; they must hit well inside its edges and well before the far plane.
bool PlaneFillsView(const Mat4& model, const ViewCorners& view) {
    if (!(glm::determinant(Mat3(model)) > 0.f)) return false;  // mirrored: leave it to the sky
    const Vec3 origin(model[3]), u(model[0]), v(model[2]);
    // The plane's upward face, the one drawn: the model's x and z columns turned as its mesh's triangles are.
    const Vec3 up = glm::cross(v, u);
    const float uu = glm::dot(u, u), uv = glm::dot(u, v), vv = glm::dot(v, v);
    const float det = uu * vv - uv * uv;
    if (!(det > 1e-12f)) return false;
    constexpr float kEdge = 0.5f - 1e-3f;  // the plane's mesh spans -0.5 to 0.5 in its x and z
    constexpr float kFar = 0.95f;          // of the way from the near plane to the far one
    for (int i = 0; i < 4; ++i) {
        const Vec3 ray = view.farPoint[i] - view.nearPoint[i];
        const float facing = glm::dot(ray, up);
        if (!(facing < 0.f)) return false;  // edge on, or seen from behind: culled
        const float t = glm::dot(origin - view.nearPoint[i], up) / facing;
        if (!(t > 0.f && t < kFar)) return false;
        const Vec3 q = view.nearPoint[i] + ray * t - origin;
        const float qu = glm::dot(q, u), qv = glm::dot(q, v);
        const float a = (qu * vv - qv * uv) / det, b = (qv * uu - qu * uv) / det;
        if (!(std::abs(a) < kEdge && std::abs(b) < kEdge)) return false;
    }
    return true;
}

const char* kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aAlpha;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProj;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
    // The cofactor matrix is the inverse transpose times the determinant: right for any scale.
    mat3 m = mat3(model);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = cof * aNormal * sign(dot(m[0], cof[0]));
    float len = length(n);
    n = len > 1e-12 ? n / len : vec3(0.0, 1.0, 0.0);
    float diffuse = max(dot(n, uToLight), 0.0);
    // A little more fill from the sky than from the ground keeps the shaded sides from looking flat.
    vec3 light = uAmbient * (0.86 + 0.14 * n.y) + uLightColor * diffuse;
    vec3 rgb = mix(iColor.rgb * light, iColor.rgb, iParams.x);
    vColor = vec4(min(rgb, vec3(1.0)), iColor.a * aAlpha);
}
)";

const char* kColorFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

const char* kUiVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
uniform float uUseZ;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition.xy, aPosition.z * uUseZ, 1.0);
}
)";

const char* kUiFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
    // Texture coordinates far left of the texture mark plain-colour triangles.
    vec4 texel = vUv.x < -1.0 ? vec4(1.0) : texture(uTexture, vUv);
    oColor = texel * vColor;
}
)";

// Screen pixels a run of plain triangles must cover to be drawn on its own, without the texture: below it the
// draw call costs more than the fetches it saves.
constexpr float kSolidRunPixels = 64.f * 64.f;

float TriangleArea(const UIVertex* v) {
    const Vec3 a = v[1].position - v[0].position, b = v[2].position - v[0].position;
    return 0.5f * std::abs(a.x * b.y - a.y * b.x);
}

// Whether a triangle reads one texel of white everywhere: its three corners at the same point of the texture,
// where every texel the filter reaches is fully white (so the fetch gives exactly 1). Only pixels in memory
// are looked at: a sprite whose pixels were dropped after upload is taken as textured.
bool ReadsWhite(const TextureSource& texture, const UIVertex* v) {
    if (v[0].uv != v[1].uv || v[0].uv != v[2].uv || !texture.HasPixels()) return false;
    const Image& img = texture.GetImage();
    if (img.Empty() || (img.channels != 1 && img.channels != 4) ||
        img.rgba.size() < static_cast<size_t>(img.width) * img.height * img.channels)
        return false;
    const Vec2 at = v[0].uv * Vec2(float(img.width), float(img.height));
    if (!(std::abs(at.x) < 1e6f && std::abs(at.y) < 1e6f)) return false;
    // The texels the filter reads, clamped to the edge as the texture is.
    const int x0 = texture.linearFilter ? static_cast<int>(std::floor(at.x - 0.5f)) : static_cast<int>(at.x);
    const int y0 = texture.linearFilter ? static_cast<int>(std::floor(at.y - 0.5f)) : static_cast<int>(at.y);
    const int reach = texture.linearFilter ? 1 : 0;
    for (int y = y0; y <= y0 + reach; ++y)
        for (int x = x0; x <= x0 + reach; ++x) {
            const uint8_t* p = img.Pixel(std::clamp(x, 0, img.width - 1), std::clamp(y, 0, img.height - 1));
            for (int c = 0; c < img.channels; ++c)
                if (p[c] != 255) return false;
        }
    return true;
}

void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

void SetUiAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UIVertex, color)));
}

void StandardBlend() {
    glEnable(GL_BLEND);
    // Colour blends by alpha; the picture's own alpha builds toward opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

GlRenderer::GlRenderer() : GlRenderer(GlRendererOptions{}) {}

GlRenderer::GlRenderer(const GlRendererOptions& options) : m_options(options) {}

GlRenderer::~GlRenderer() {
    if (!m_ready) return;
    ReleaseTargets();
    for (auto& [key, mesh] : m_meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
    }
    m_meshes.clear();
    glDeleteBuffers(1, &m_instanceVbo);
    glDeleteVertexArrays(1, &m_uiVao);
    glDeleteBuffers(1, &m_uiVbo);
    glDeleteVertexArrays(1, &m_worldVao);
    glDeleteBuffers(1, &m_worldVbo);
    glDeleteVertexArrays(1, &m_backVao);
    glDeleteBuffers(1, &m_backVbo);
    m_textures.Release();
    m_frameCopy.Release();
    m_meshProgram.Release();
    m_uiProgram.Release();
    m_uiPlainProgram.Release();
}

bool GlRenderer::Init() {
    if (m_ready) return true;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        Log::Error("The renderer needs a current OpenGL ES 3.0 context");
        return false;
    }
    if (!m_meshProgram.Build("mesh", kMeshVertexShader, kColorFragmentShader) ||
        !m_uiProgram.Build("interface", kUiVertexShader, kUiFragmentShader)) {
        m_meshProgram.Release();
        m_uiProgram.Release();
        return false;
    }
    m_uViewProj = m_meshProgram.Uniform("uViewProj");
    m_uToLight = m_meshProgram.Uniform("uToLight");
    m_uLightColor = m_meshProgram.Uniform("uLightColor");
    m_uAmbient = m_meshProgram.Uniform("uAmbient");
    m_uUiMatrix = m_uiProgram.Uniform("uMatrix");
    m_uUiUseZ = m_uiProgram.Uniform("uUseZ");
    m_uUiTexture = m_uiProgram.Uniform("uTexture");
    glUseProgram(m_uiProgram.Id());
    glUniform1i(m_uUiTexture, 0);

    m_textures.Init();
    if (m_options.copyByShader) m_frameCopy.Init();
    glGenBuffers(1, &m_instanceVbo);

    glGenVertexArrays(1, &m_uiVao);
    glGenBuffers(1, &m_uiVbo);
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    SetUiAttributes();

    glGenVertexArrays(1, &m_worldVao);
    glGenBuffers(1, &m_worldVbo);
    glBindVertexArray(m_worldVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_worldVbo);
    SetUiAttributes();

    glGenVertexArrays(1, &m_backVao);
    glGenBuffers(1, &m_backVbo);
    glBindVertexArray(m_backVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_backVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(UIVertex) * 6, nullptr, GL_DYNAMIC_DRAW);
    SetUiAttributes();
    glBindVertexArray(0);

    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        Log::Error("The renderer could not set up its buffers (GL error " + std::to_string(err) + ")");
        return false;
    }
    m_ready = true;
    return true;
}

void GlRenderer::ReleaseTarget(GLuint& fbo, GLuint& color, GLuint& depth, bool& colorTexture) {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (color && colorTexture) glDeleteTextures(1, &color);
    if (color && !colorTexture) glDeleteRenderbuffers(1, &color);
    fbo = color = depth = 0;
    colorTexture = false;
}

void GlRenderer::ReleaseTargets() {
    ReleaseTarget(m_msFbo, m_msColor, m_msDepth, m_msColorTexture);
    ReleaseTarget(m_fbo, m_color, m_depth, m_colorTexture);
    m_targetWidth = m_targetHeight = 0;
}

bool GlRenderer::MakeTarget(GLuint& fbo, GLuint& color, GLuint& depth, int samples, bool withDepth,
                            bool colorTexture) {
    const int width = m_targetWidth, height = m_targetHeight;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (colorTexture) {
        glGenTextures(1, &color);
        const GLenum target = samples ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
        glBindTexture(target, color);
        if (samples) {
            // Fixed sample positions: the depth renderbuffer beside it has them.
            glTexStorage2DMultisample(target, samples, GL_RGBA8, width, height, GL_TRUE);
        } else {
            glTexStorage2D(target, 1, GL_RGBA8, width, height);
            glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, color, 0);
        glBindTexture(target, 0);
    } else {
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    }
    if (withDepth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlRenderer::EnsureTargets(int width, int height) {
    if (!m_useTargets) return false;
    if ((m_fbo || m_msFbo) && width == m_targetWidth && height == m_targetHeight) return true;
    ReleaseTargets();
    m_targetWidth = width;
    m_targetHeight = height;

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    m_samples = std::min(m_options.msaaSamples, static_cast<int>(maxSamples));
    if (m_samples < 2) m_samples = 0;
    if (m_samples) {
        // Smoothed into a texture our shader averages where the context has them; else a renderbuffer that
        // the driver's blit resolves.
        bool made = false;
        if (m_frameCopy.CanAverage(m_samples)) {
            m_msColorTexture = true;
            made = MakeTarget(m_msFbo, m_msColor, m_msDepth, m_samples, true, true);
            if (made) {
                const int given = GlFrameCopy::TextureSamples(m_msColor);
                made = given >= m_samples && m_frameCopy.PrepareAverage(given);
                if (made) m_samples = given;
            }
            if (!made) ReleaseTarget(m_msFbo, m_msColor, m_msDepth, m_msColorTexture);
        }
        if (!made) made = MakeTarget(m_msFbo, m_msColor, m_msDepth, m_samples, true, false);
        if (!made) {
            Log::Warning("Edge smoothing with " + std::to_string(m_samples) +
                         " samples is not supported; drawing without");
            ReleaseTarget(m_msFbo, m_msColor, m_msDepth, m_msColorTexture);
            m_samples = 0;
        }
    }
    // Drawn into the smoothed target, the frame needs the plain one only to be read back (or where the window
    // cannot take the smoothed frame straight): it is made then, colour only (at 540x960 2 MB of colour and
    // 2 MB of depth a window never needs, at 1080x2340 10 MB each). Without smoothing it is the frame itself,
    // its colour a texture when our shader copies it to the window.
    if (!m_samples) {
        m_colorTexture = m_frameCopy.Ready();
        bool made = MakeTarget(m_fbo, m_color, m_depth, 0, true, m_colorTexture);
        if (!made && m_colorTexture) {
            ReleaseTarget(m_fbo, m_color, m_depth, m_colorTexture);
            made = MakeTarget(m_fbo, m_color, m_depth, 0, true, false);
        }
        if (!made) {
            Log::Warning("The offscreen frame target is not supported here; drawing straight to the window");
            ReleaseTargets();
            m_useTargets = false;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    return true;
}

bool GlRenderer::EnsurePlainTarget() {
    if (m_fbo) return true;
    if (!m_msFbo) return false;
    if (MakeTarget(m_fbo, m_color, m_depth, 0, false, false)) return true;
    Log::Error("The frame's plain target could not be made; the smoothed frame cannot be read back");
    ReleaseTarget(m_fbo, m_color, m_depth, m_colorTexture);
    return false;
}

const GlRenderer::GpuMesh& GlRenderer::Mesh(uint64_t key) {
    auto it = m_meshes.find(key);
    if (it != m_meshes.end()) return it->second;
    const uint64_t kind = key & 0xff;
    const int segments = static_cast<int>((key >> 8) & 0xff);
    const float aspect = static_cast<float>((key >> 16) & 0xffff) / 16.f;
    std::vector<MeshVertex> vertices;
    if (kind == kShadowDisc)
        vertices = PrimitiveMesh::BuildDisc(segments, 0.25f);
    else if (kind == kPuffDisc)
        vertices = PrimitiveMesh::BuildDisc(segments, 0.36f);
    else
        vertices = PrimitiveMesh::Build(static_cast<Primitive>(kind), segments, aspect);

    GpuMesh mesh;
    mesh.vertexCount = static_cast<GLsizei>(vertices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, alpha)));
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return m_meshes.emplace(key, mesh).first->second;
}

void GlRenderer::PointInstances(int firstInstance) {
    // No base instance in GLES 3.0: each draw points the per-instance attributes at its own slice.
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(Instance);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(Instance, model) + c * 16));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, params)));
}

void GlRenderer::DrawMeshes(std::span<const MeshDraw> draws) {
    for (const MeshDraw& d : draws) {
        if (d.instanceCount <= 0) continue;
        const GpuMesh& mesh = Mesh(d.mesh);
        if (mesh.vertexCount == 0) continue;
        glBindVertexArray(mesh.vao);
        PointInstances(d.firstInstance);
        glFrontFace(d.mirrored ? GL_CW : GL_CCW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, d.instanceCount);
        ++m_drawCalls;
        m_shapeVertices += int64_t(mesh.vertexCount) * d.instanceCount;
    }
    glFrontFace(GL_CCW);
}

void GlRenderer::UploadUi(const std::vector<UIDrawList>& lists) {
    m_uiVertices.clear();
    m_uiDraws.clear();
    m_listRanges.assign(lists.size(), UiRange{});
    m_listDepthPoints.resize(lists.size());
    m_screenRange = UiRange{};
    m_screenOrder.clear();
    for (size_t i = 0; i < lists.size(); ++i)
        if (lists[i].space == UIDrawList::Space::Screen) m_screenOrder.push_back(static_cast<int>(i));
    // By sort order, ties in list order: an insertion sort, since the lists are few (and a stable sort
    // would take a buffer from the heap every frame).
    for (size_t i = 1; i < m_screenOrder.size(); ++i)
        for (size_t j = i; j > 0 && lists[m_screenOrder[j]].sortOrder < lists[m_screenOrder[j - 1]].sortOrder;
             --j)
            std::swap(m_screenOrder[j], m_screenOrder[j - 1]);

    // Neighbouring batches sharing a texture (or plain) become one draw; screen lists merge across lists too,
    // since they draw one after another.
    auto add = [&](int index, bool mergeWithEarlier, bool screen) {
        UiRange& range = m_listRanges[index];
        range.first = static_cast<int>(m_uiDraws.size());
        // Vertices [begin, end) of a batch: textured by tex, or plain colour (tex 0); solid runs are plain
        // ones large enough to be worth a draw of their own without the texture.
        auto emit = [&](const std::vector<UIVertex>& vertices, size_t begin, size_t end, GLuint tex,
                        bool solid) {
            if (begin == end) return;
            const bool plain = tex == 0;
            const bool canJoin =
                !m_uiDraws.empty() && (mergeWithEarlier || static_cast<int>(m_uiDraws.size()) > range.first);
            UiDraw* last = canJoin ? &m_uiDraws.back() : nullptr;
            // Plain-colour triangles skip the texture in the shader, so they can join any draw, unless they
            // are a solid run, which keeps its draw plain.
            const bool join =
                last && (solid ? last->texture == 0
                               : plain || (last->texture == 0 && !last->solid) || last->texture == tex);
            if (join) {
                if (!plain) last->texture = tex;
                last->solid = last->solid || solid;
                last->vertexCount += static_cast<int>(end - begin);
            } else {
                m_uiDraws.push_back(
                    {tex, static_cast<int>(m_uiVertices.size()), static_cast<int>(end - begin), solid});
            }
            const size_t start = m_uiVertices.size();
            m_uiVertices.insert(m_uiVertices.end(), vertices.begin() + static_cast<std::ptrdiff_t>(begin),
                                vertices.begin() + static_cast<std::ptrdiff_t>(end));
            if (plain)
                for (size_t k = start; k < m_uiVertices.size(); ++k)
                    m_uiVertices[k].uv = kPlainUv;
        };
        for (const UIDrawBatch& batch : lists[index].batches) {
            const size_t n = batch.vertices.size() / 3 * 3;
            if (n == 0) continue;
            if (batch.texture == nullptr) {
                emit(batch.vertices, 0, n, 0, false);
                continue;
            }
            const GLuint tex = m_textures.Get(batch.texture, m_frame);
            if (!screen || !m_options.plainWithoutTexture) {
                emit(batch.vertices, 0, n, tex, false);
                continue;
            }
            // A large run of triangles that all read one white texel (a panel's or a dimmer's plain colour
            // from the glyph atlas's white block) goes without the texture fetch, most of an interface
            // pixel's cost on a software GPU, for the same pixels within a level of rounding.
            size_t done = 0;
            for (size_t i = 0; i < n;) {
                size_t j = i;
                float area = 0.f;
                while (j < n && ReadsWhite(*batch.texture, &batch.vertices[j])) {
                    area += TriangleArea(&batch.vertices[j]);
                    j += 3;
                }
                if (j > i && area >= kSolidRunPixels) {
                    emit(batch.vertices, done, i, tex, false);
                    emit(batch.vertices, i, j, 0, true);
                    done = j;
                }
                i = j > i ? j : i + 3;
            }
            emit(batch.vertices, done, n, tex, false);
        }
        range.count = static_cast<int>(m_uiDraws.size()) - range.first;
    };
    for (size_t k = 0; k < m_screenOrder.size(); ++k)
        add(m_screenOrder[k], k > 0, true);
    // The screen lists are the first draws, all together; only world lists keep a range of their own.
    m_screenRange.count = static_cast<int>(m_uiDraws.size());
    m_screenVertices = static_cast<int>(m_uiVertices.size());
    for (int index : m_screenOrder)
        m_listRanges[index] = UiRange{};
    for (size_t i = 0; i < lists.size(); ++i) {
        m_listDepthPoints[i] = lists[i].depthPoint;
        if (lists[i].space == UIDrawList::Space::World) add(static_cast<int>(i), false, false);
    }
    // The world lists' vertices go up with the transparent pass, in its order (JoinWorldLists).
    if (m_screenVertices == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_screenVertices * sizeof(UIVertex)),
                 m_uiVertices.data(), GL_STREAM_DRAW);
}

void GlRenderer::JoinWorldLists() {
    // Labels and panels in the world are many small lists, most of them next to each other once sorted far
    // to near. Copied one after another in that order, neighbours sharing a texture (or plain) become one
    // draw: the same triangles in the same order, in a tenth of the draws.
    m_worldVertices.clear();
    m_worldDraws.clear();
    m_worldRuns.clear();
    bool inRun = false;
    for (Step& step : m_steps) {
        if (!step.isList) {
            inRun = false;
            continue;
        }
        if (!inRun) m_worldRuns.push_back({static_cast<int>(m_worldDraws.size()), 0});
        const UiRange& range = m_listRanges[step.index];
        for (int i = range.first; i < range.first + range.count; ++i) {
            const UiDraw& d = m_uiDraws[i];
            UiDraw* last = m_worldRuns.back().count > 0 ? &m_worldDraws.back() : nullptr;
            const auto first = static_cast<int>(m_worldVertices.size());
            m_worldVertices.insert(m_worldVertices.end(), m_uiVertices.begin() + d.firstVertex,
                                   m_uiVertices.begin() + d.firstVertex + d.vertexCount);
            if (last && (d.texture == 0 || last->texture == 0 || last->texture == d.texture)) {
                if (d.texture) last->texture = d.texture;
                last->vertexCount += d.vertexCount;
            } else {
                m_worldDraws.push_back({d.texture, first, d.vertexCount});
                ++m_worldRuns.back().count;
            }
        }
        step.index = static_cast<int>(m_worldRuns.size()) - 1;
        // A run's later lists are already in its draws; the step that starts the run draws it all.
        if (inRun) step.index = -1;
        inRun = true;
    }
    if (m_worldVertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_worldVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_worldVertices.size() * sizeof(UIVertex)),
                 m_worldVertices.data(), GL_STREAM_DRAW);
}

bool GlRenderer::EnsurePlainUiProgram() {
    if (m_uiPlainProgram.Id()) return true;
    if (m_uiPlainFailed) return false;
    // Made at its first use: most frames have no plain draw, and the first frame should not wait for it.
    if (!m_uiPlainProgram.Build("interface plain", kUiVertexShader, kColorFragmentShader)) {
        m_uiPlainFailed = true;
        Log::Warning("Plain interface triangles are drawn with the texture's white instead");
        return false;
    }
    m_uUiPlainMatrix = m_uiPlainProgram.Uniform("uMatrix");
    m_uUiPlainUseZ = m_uiPlainProgram.Uniform("uUseZ");
    return true;
}

void GlRenderer::DrawUi(const UiRange& range, const std::vector<UiDraw>& draws, GLuint vao,
                        const Mat4& matrix, float useZ) {
    if (range.count <= 0) return;
    glBindVertexArray(vao);
    glActiveTexture(GL_TEXTURE0);
    // The caller has the textured program in use with these uniforms; plain draws go without the fetch.
    bool plainInUse = false;
    for (int i = range.first; i < range.first + range.count; ++i) {
        const UiDraw& d = draws[i];
        const bool plain = d.texture == 0 && EnsurePlainUiProgram();
        if (plain != plainInUse) {
            glUseProgram(plain ? m_uiPlainProgram.Id() : m_uiProgram.Id());
            if (plain) {
                glUniformMatrix4fv(m_uUiPlainMatrix, 1, GL_FALSE, &matrix[0][0]);
                glUniform1f(m_uUiPlainUseZ, useZ);
            }
            plainInUse = plain;
        }
        if (!plain) glBindTexture(GL_TEXTURE_2D, d.texture ? d.texture : m_textures.Get(nullptr, m_frame));
        glDrawArrays(GL_TRIANGLES, d.firstVertex, d.vertexCount);
        ++m_drawCalls;
    }
    if (plainInUse) glUseProgram(m_uiProgram.Id());
}

void GlRenderer::SetupLight(Scene& scene) {
    const Light* light = nullptr;
    for (Component* c : scene.Listed(SceneList::Light))
        if (c->IsActiveAndEnabled()) {
            light = static_cast<const Light*>(c);
            break;
        }
    const Light fallback;  // no light in the scene: the sun from above and in front, bright fill
    if (!light) light = &fallback;
    m_toLight = -light->NormalizedDirection();
    m_lightColor = Vec3(light->color) * std::max(light->intensity, 0.f);
    m_ambient = Vec3(light->ambient);
}

void GlRenderer::DrawBackground(const Camera& cam) {
    const Color top = cam.backgroundColor;
    const Color bottom = cam.backgroundBottom;
    // On the far plane (depth 1, where the clear leaves it): drawn after the opaque shapes, it passes only
    // where none of them stands.
    const UIVertex quad[6] = {
        {{-1, -1, 1}, {0, 0}, bottom}, {{1, -1, 1}, {0, 0}, bottom}, {{1, 1, 1}, {0, 0}, top},
        {{-1, -1, 1}, {0, 0}, bottom}, {{1, 1, 1}, {0, 0}, top},     {{-1, 1, 1}, {0, 0}, top},
    };
    glBindBuffer(GL_ARRAY_BUFFER, m_backVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_uiProgram.Id());
    const Mat4 identity(1.f);
    glUniformMatrix4fv(m_uUiMatrix, 1, GL_FALSE, &identity[0][0]);
    glUniform1f(m_uUiUseZ, 1.f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_textures.Get(nullptr, m_frame));
    glBindVertexArray(m_backVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++m_drawCalls;
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::AddParticles(const ParticleSystem& ps, const Camera& cam, float pixelsPerMetre,
                              std::vector<MeshDraw>& draws) {
    const Vec3 camPos = cam.transform().Position();
    const Quat camRot = cam.transform().Rotation();
    const Vec3 forward = math::Forward(camRot);
    m_particleOrder.clear();
    const auto& particles = ps.Particles();
    float widestOnScreen = 0.f;  // pixels across of the emitter's largest-looking puff
    for (size_t i = 0; i < particles.size(); ++i) {
        const float depth = glm::dot(ps.WorldPosition(particles[i]) - camPos, forward);
        m_particleOrder.emplace_back(depth, static_cast<int>(i));
        const float size = ps.SizeAt(particles[i]);
        widestOnScreen = depth > size ? std::max(widestOnScreen, size * pixelsPerMetre / depth) : 1e9f;
    }
    std::sort(m_particleOrder.begin(), m_particleOrder.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });

    // One side count for the whole emitter keeps its puffs in one draw.
    uint64_t key = MakeKey(kPuffDisc, DiscSegmentsOnScreen(kPuffSegments, widestOnScreen));
    if (ps.shape == ParticleShape::Box) key = MakeKey(uint64_t(Primitive::Box), 0);
    if (ps.shape == ParticleShape::Sphere)
        key = MakeKey(uint64_t(Primitive::Sphere), kParticleSphereSegments);
    const bool billboard = ps.shape == ParticleShape::Quad;
    const Mat4 facing = glm::mat4_cast(camRot);
    const Quat emitterRot = ps.worldSpace ? Quat(1.f, 0.f, 0.f, 0.f) : ps.transform().Rotation();

    const bool canMerge =
        !m_steps.empty() && !m_steps.back().isList && !draws.empty() && draws.back().mesh == key &&
        !draws.back().mirrored &&
        draws.back().firstInstance + draws.back().instanceCount == static_cast<int>(m_instances.size());
    if (!canMerge) {
        draws.push_back({key, false, static_cast<int>(m_instances.size()), 0});
        m_steps.push_back({false, static_cast<int>(draws.size()) - 1});
    }
    for (const auto& [depth, index] : m_particleOrder) {
        const Particle& p = particles[index];
        const float size = ps.SizeAt(p);
        const Color color = ps.ColorAt(p);
        if (size <= 0.f || color.a <= 0.f) continue;
        Mat4 model = glm::translate(Mat4(1.f), ps.WorldPosition(p));
        model = model * (billboard ? facing : glm::mat4_cast(emitterRot * p.rotation));
        model = glm::scale(model, Vec3(size));
        m_instances.push_back({model, color, Vec4(billboard ? 1.f : 0.f, 0.f, 0.f, 0.f)});
        ++draws.back().instanceCount;
    }
}

void GlRenderer::RenderCamera(Camera& cam, bool first, bool main, const std::vector<MeshRenderer*>& meshes,
                              const std::vector<ParticleSystem*>& effects, int width, int height) {
    cam.SetPixelSize(width, height);
    const Mat4 viewProj = cam.ViewProjectionMatrix();
    const Vec3 camPos = cam.transform().Position();
    const Vec3 forward = cam.transform().Forward();
    const uint32_t mask = cam.cullingMask;
    const Frustum frustum(viewProj);
    const bool wantsSky = (first || cam.clearColor) && cam.gradient;
    // Whether an opaque plane hides the whole sky; looked for only while it could be drawn.
    bool skyHidden = false;
    const bool lookForCover = wantsSky && m_options.skipHiddenSky;
    const ViewCorners corners = lookForCover ? ViewCorners(viewProj) : ViewCorners(Mat4(1.f));
    // Pixels a metre spans at one metre in front of the camera.
    const float pixelsPerMetre =
        float(height) * 0.5f / std::tan(glm::clamp(cam.fieldOfView, 1.f, 179.f) * 0.5f * math::kDeg2Rad);

    glDepthMask(GL_TRUE);
    if (first || cam.clearColor) {
        const Color c = cam.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    MarkPass(&GlPassTimes::clear);

    m_instances.clear();
    m_opaque.clear();
    m_opaqueDraws.clear();
    m_transparentDraws.clear();
    m_transparent.clear();
    m_steps.clear();
    m_shadows.clear();
    m_transparentMeshes.clear();

    for (MeshRenderer* mr : meshes) {
        const GameObject& go = mr->gameObject();
        if (!(Layers::Bit(go.Layer()) & mask)) continue;
        const Color color = mr->FinalColor();
        if (color.a <= 0.f) continue;
        const Mat4 model = mr->ModelMatrix();
        const Vec3 centre = Vec3(model[3]);
        const Vec3 ext = mr->Extents() * glm::abs(go.transform().LossyScale());
        const float radius = 0.5f * glm::length(ext);
        const float distance = glm::dot(centre - camPos, forward);
        if (frustum.SeesSphere(centre, radius)) {
            int segments = PrimitiveMesh::ClampSegments(mr->segments);
            if (IsRound(mr->mesh) && distance > radius)
                segments = SegmentsOnScreen(segments, 2.f * radius * pixelsPerMetre / distance);
            uint64_t key = KeyFor(*mr, segments);
            if (glm::determinant(Mat3(model)) < 0.f) key |= kMirroredBit;
            const Instance inst{model, color, Vec4(mr->unlit ? 1.f : 0.f, 0.f, 0.f, 0.f)};
            if (mr->IsTransparent()) {
                m_transparent.push_back({distance, TransparentItem::Kind::Mesh,
                                         static_cast<int>(m_transparentMeshes.size()),
                                         static_cast<int>(m_transparent.size())});
                m_transparentMeshes.emplace_back(key, inst);
            } else {
                m_opaque.push_back({key, distance, inst});
                if (lookForCover && !skyHidden && mr->mesh == Primitive::Plane)
                    skyHidden = PlaneFillsView(model, corners);
            }
        }
        if (mr->castShadow && mr->mesh != Primitive::Plane && mr->mesh != Primitive::Quad) {
            // A soft dark disc on the ground under the shape, larger and lighter the higher the shape floats.
            if (centre.y < -0.05f) continue;
            const float lift = std::max(centre.y - ext.y * 0.5f, 0.f);
            const float fade = glm::clamp(1.f - lift / 4.f, 0.25f, 1.f);
            const float grow = 1.45f + 0.1f * std::min(lift, 4.f);
            const Vec3 ground(centre.x, 0.f, centre.z);
            if (!frustum.SeesSphere(ground, 0.5f * std::max(ext.x, ext.z) * grow)) continue;
            const Vec3 f = go.transform().Forward();
            const float yaw = std::atan2(f.x, f.z);
            Mat4 m = glm::translate(Mat4(1.f), ground + Vec3(0.f, 0.012f, 0.f));
            m = glm::rotate(m, yaw, Vec3(0, 1, 0));
            m = glm::scale(m, Vec3(std::max(ext.x, 0.05f) * grow, 1.f, std::max(ext.z, 0.05f) * grow));
            m = glm::rotate(m, math::kPi * 0.5f, Vec3(1, 0, 0));
            const float across = std::max(ext.x, ext.z) * grow;
            const float groundDistance = glm::dot(ground - camPos, forward);
            const int sides =
                groundDistance > across
                    ? DiscSegmentsOnScreen(kShadowSegments, across * pixelsPerMetre / groundDistance)
                    : kShadowSegments;
            m_shadows.push_back(
                {MakeKey(kShadowDisc, sides),
                 {m, Color(0.08f, 0.09f, 0.16f, 0.36f * fade * color.a), Vec4(1.f, 0.f, 0.f, 0.f)}});
        }
    }
    for (size_t i = 0; i < effects.size(); ++i) {
        const ParticleSystem* ps = effects[i];
        if (ps->Particles().empty() || !(Layers::Bit(ps->gameObject().Layer()) & mask)) continue;
        m_transparent.push_back({glm::dot(ps->transform().Position() - camPos, forward),
                                 TransparentItem::Kind::Particles, static_cast<int>(i),
                                 static_cast<int>(m_transparent.size())});
    }
    if (main) {
        // World panels and labels belong to the main view.
        for (size_t i = 0; i < m_listRanges.size(); ++i) {
            if (m_listRanges[i].count <= 0) continue;
            m_transparent.push_back({glm::dot(m_listDepthPoints[i] - camPos, forward),
                                     TransparentItem::Kind::WorldList, static_cast<int>(i),
                                     static_cast<int>(m_transparent.size())});
        }
    }

    // Opaque shapes: one instanced draw per shape, its copies nearest first, so that the depth test turns
    // away the hidden pixels of the farther ones before they are shaded.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
        return a.key != b.key ? a.key < b.key : a.distance < b.distance;
    });
    for (const auto& [key, distance, inst] : m_opaque) {
        if (m_opaqueDraws.empty() || m_opaqueDraws.back().mesh != (key & ~kMirroredBit) ||
            m_opaqueDraws.back().mirrored != ((key & kMirroredBit) != 0))
            m_opaqueDraws.push_back(
                {key & ~kMirroredBit, (key & kMirroredBit) != 0, static_cast<int>(m_instances.size()), 0});
        m_instances.push_back(inst);
        ++m_opaqueDraws.back().instanceCount;
    }
    // Shadows share one colour, so their blending order does not show: grouped by disc, one draw each.
    std::sort(m_shadows.begin(), m_shadows.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    m_shadowDraws.clear();
    for (const auto& [key, inst] : m_shadows) {
        if (m_shadowDraws.empty() || m_shadowDraws.back().mesh != key)
            m_shadowDraws.push_back({key, false, static_cast<int>(m_instances.size()), 0});
        m_instances.push_back(inst);
        ++m_shadowDraws.back().instanceCount;
    }

    // The transparent pass, far to near; neighbours of the same shape share a draw.
    // Ties keep the order things were found in (a plain sort on both keys: a stable sort would take a buffer
    // from the heap every frame).
    std::sort(m_transparent.begin(), m_transparent.end(),
              [](const TransparentItem& a, const TransparentItem& b) {
                  return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
              });
    for (const TransparentItem& item : m_transparent) {
        switch (item.kind) {
            case TransparentItem::Kind::Mesh: {
                const auto& [key, inst] = m_transparentMeshes[item.index];
                const uint64_t mesh = key & ~kMirroredBit;
                const bool mirrored = (key & kMirroredBit) != 0;
                const bool merge =
                    !m_steps.empty() && !m_steps.back().isList && m_transparentDraws.back().mesh == mesh &&
                    m_transparentDraws.back().mirrored == mirrored &&
                    m_transparentDraws.back().firstInstance + m_transparentDraws.back().instanceCount ==
                        static_cast<int>(m_instances.size());
                if (!merge) {
                    m_transparentDraws.push_back({mesh, mirrored, static_cast<int>(m_instances.size()), 0});
                    m_steps.push_back({false, static_cast<int>(m_transparentDraws.size()) - 1});
                }
                m_instances.push_back(inst);
                ++m_transparentDraws.back().instanceCount;
                break;
            }
            case TransparentItem::Kind::Particles:
                AddParticles(*effects[item.index], cam, pixelsPerMetre, m_transparentDraws);
                break;
            case TransparentItem::Kind::WorldList:
                m_steps.push_back({true, item.index});
                break;
        }
    }

    JoinWorldLists();
    if (!m_instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instances.size() * sizeof(Instance)),
                     m_instances.data(), GL_STREAM_DRAW);
    }

    auto useMeshProgram = [&] {
        glUseProgram(m_meshProgram.Id());
        glUniformMatrix4fv(m_uViewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniform3fv(m_uToLight, 1, &m_toLight[0]);
        glUniform3fv(m_uLightColor, 1, &m_lightColor[0]);
        glUniform3fv(m_uAmbient, 1, &m_ambient[0]);
    };
    useMeshProgram();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawMeshes(m_opaqueDraws);
    MarkPass(&GlPassTimes::opaque);
    // The sky after the shapes, at the far plane: only the pixels they left uncovered are filled.
    if (wantsSky && !skyHidden) {
        DrawBackground(cam);
        useMeshProgram();
        MarkPass(&GlPassTimes::sky);
    }

    StandardBlend();
    glDepthMask(GL_FALSE);
    if (!m_shadowDraws.empty()) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -4.f);  // above the ground it lies on
        DrawMeshes(m_shadowDraws);
        glDisable(GL_POLYGON_OFFSET_FILL);
        MarkPass(&GlPassTimes::shadows);
    }

    bool meshProgram = true;
    for (const Step& step : m_steps) {
        if (step.isList) {
            if (step.index < 0) continue;  // drawn with the run it belongs to
            if (meshProgram) {
                glUseProgram(m_uiProgram.Id());
                glUniformMatrix4fv(m_uUiMatrix, 1, GL_FALSE, &viewProj[0][0]);
                glUniform1f(m_uUiUseZ, 1.f);
                glDisable(GL_CULL_FACE);
                meshProgram = false;
            }
            DrawUi(m_worldRuns[step.index], m_worldDraws, m_worldVao, viewProj, 1.f);
        } else {
            if (!meshProgram) {
                useMeshProgram();
                glEnable(GL_CULL_FACE);
                meshProgram = true;
            }
            DrawMeshes(
                std::span<const MeshDraw>(m_transparentDraws).subspan(static_cast<size_t>(step.index), 1));
        }
    }
    MarkPass(&GlPassTimes::transparent);
    glDepthMask(GL_TRUE);
}

void GlRenderer::Resolve(int width, int height) {
    if (m_resolved || !m_useTargets || !EnsurePlainTarget()) return;
    if (m_samples && m_msColorTexture) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        m_frameCopy.Average(m_msColor, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else if (m_samples) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    m_resolved = true;
}

void GlRenderer::Present(int width, int height) {
    if (!m_useTargets || !(m_fbo || m_msFbo)) return;
    // Our shader reads the frame's own texture straight into the window; the plain target behind the smoothed
    // one is resolved only if the frame is read back.
    if (m_samples ? m_msColorTexture : m_colorTexture) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (m_samples)
            m_frameCopy.Average(m_msColor, width, height);
        else
            m_frameCopy.Copy(m_color, width, height);
        return;
    }
    if (m_samples && m_directResolve) {
        // One copy instead of two; the plain target is resolved only if the frame is read back.
        while (glGetError() != GL_NO_ERROR) {
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (glGetError() == GL_NO_ERROR) return;
        m_directResolve = false;
        Log::Info("The window takes the smoothed frame only through the plain target");
    }
    Resolve(width, height);
    if (!m_fbo) return;  // said when the plain target failed
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Render(Scene& scene, const std::vector<UIDrawList>& lists, int width, int height) {
    m_drawCalls = 0;
    m_shapeVertices = 0;
    ++m_frame;
    if (!m_ready || width <= 0 || height <= 0) return;
    if (m_options.timePasses) {
        m_passTimes = GlPassTimes{};
        MarkPass(nullptr);
    }
    const bool targets = EnsureTargets(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, targets ? (m_samples ? m_msFbo : m_fbo) : 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    SetupLight(scene);
    UploadUi(lists);

    // The scene's lists, in creation order, into kept vectors; cameras by depth, ties in creation order.
    std::vector<Camera*>& cameras = m_cameras;
    cameras.clear();
    for (Component* c : scene.Listed(SceneList::Camera))
        if (c->IsActiveAndEnabled()) cameras.push_back(static_cast<Camera*>(c));
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
    const Camera* mainCamera = Camera::Main(scene);
    std::vector<MeshRenderer*>& meshes = m_meshRenderers;
    meshes.clear();
    for (Component* c : scene.Listed(SceneList::Mesh))
        if (c->IsActiveAndEnabled()) meshes.push_back(static_cast<MeshRenderer*>(c));
    std::vector<ParticleSystem*>& effects = m_effects;
    effects.clear();
    for (Component* c : scene.Listed(SceneList::Particles))
        if (c->IsActiveAndEnabled()) effects.push_back(static_cast<ParticleSystem*>(c));

    if (cameras.empty()) {
        glDepthMask(GL_TRUE);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < cameras.size(); ++i)
        RenderCamera(*cameras[i], i == 0, cameras[i] == mainCamera, meshes, effects, width, height);

    // The screen canvases: pixels from the bottom-left, in sort order, over everything.
    if (m_screenRange.count > 0) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        StandardBlend();
        glUseProgram(m_uiProgram.Id());
        const Mat4 ortho = glm::ortho(0.f, float(width), 0.f, float(height), -1.f, 1.f);
        glUniformMatrix4fv(m_uUiMatrix, 1, GL_FALSE, &ortho[0][0]);
        glUniform1f(m_uUiUseZ, 0.f);
        DrawUi(m_screenRange, m_uiDraws, m_uiVao, ortho, 0.f);
        glDepthMask(GL_TRUE);
        MarkPass(&GlPassTimes::screen);
    }
    glBindVertexArray(0);

    m_resolved = false;
    if (m_options.presentToWindow) Present(width, height);
    MarkPass(&GlPassTimes::present);
    m_textures.Collect(m_frame);
    m_hasFrame = true;
    m_lastWidth = width;
    m_lastHeight = height;
}

bool GlRenderer::ReadPixels(Image& out) {
    if (!m_ready || !m_hasFrame) return false;
    const int w = m_lastWidth, h = m_lastHeight;
    // Read straight into the picture and turned upright in place: one frame of memory, not two.
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    while (glGetError() != GL_NO_ERROR) {
    }  // an older error must not fail the read
    Resolve(w, h);
    if (m_useTargets && !m_fbo) return false;  // said when the plain target failed
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_useTargets ? m_fbo : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("The frame could not be read back from the GPU");
        out = Image{};
        return false;
    }
    // GL's first row is the bottom one; images start at the top.
    out.width = w;
    out.height = h;
    out.channels = 4;
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(out.rgba.data() + static_cast<size_t>(y) * row,
                         out.rgba.data() + static_cast<size_t>(y + 1) * row,
                         out.rgba.data() + static_cast<size_t>(h - 1 - y) * row);
    return true;
}

void GlRenderer::MarkPass(double GlPassTimes::*slot) {
    if (!m_options.timePasses) return;
    glFinish();
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    if (slot) m_passTimes.*slot += static_cast<double>(now - m_passMark) * 1e-6;
    m_passMark = now;
}

void GlRenderer::Finish() {
    if (m_ready) glFinish();
}

}  // namespace fry
