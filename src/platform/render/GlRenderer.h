// The OpenGL ES 3.0 renderer: flat-shaded instanced shapes, blob shadows, particles and the interface.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GlFrameCopy.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Renderer.h"

namespace fry {

class Camera;
class MeshRenderer;
class ParticleSystem;

struct GlRendererOptions {
    // Edge smoothing; 0 or 1 draws straight without it. Clamped to what the driver offers.
    int msaaSamples = 4;
    // Copy each frame to the window. Off where the window is never shown (pictures taken headless): the frame
    // stays in the renderer's own target and is read from there, which spares the copy and, on a software
    // GPU, compiling the copy's shader before the first picture.
    bool presentToWindow = true;
    // Copy (and smooth) the frame with the renderer's own shader, which the driver's shader cache keeps; off:
    // the driver's blit (also where the context cannot do it), kept so the two can be compared.
    bool copyByShader = true;
    // Leave out the sky's gradient when an opaque plane fills the whole view in front of it (the depth test
    // would turn away all its pixels); off: always drawn, kept so the two can be compared.
    bool skipHiddenSky = true;
    // Draw large plain-colour runs of the screen's interface (panels and dimmers coloured from the glyph
    // atlas's white block) on their own without the texture fetch; off: with the rest of their batch, kept so
    // the two can be compared.
    bool plainWithoutTexture = true;
    // Waits for the GPU after each pass of the frame and times it (benchmarks only: the waits cost the
    // overlap of the driver's threads, so the frame is slower with it).
    bool timePasses = false;
};

// Milliseconds the last frame spent in each pass, with GlRendererOptions::timePasses.
struct GlPassTimes {
    double clear = 0.0;        // targets, clears and the interface's upload
    double opaque = 0.0;       // shapes with the depth test
    double sky = 0.0;          // the gradient behind them
    double shadows = 0.0;      // blob shadows
    double transparent = 0.0;  // see-through shapes, particles, and the labels and panels in the world
    double screen = 0.0;       // the screen canvases
    double present = 0.0;      // the copy (and smoothing) to the window
};

class GlRenderer : public Renderer {
public:
    GlRenderer();
    explicit GlRenderer(const GlRendererOptions& options);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds shaders and buffers in the current OpenGL ES 3.0 context; false (logged) when it cannot.
    // The context must stay current for the renderer's life.
    bool Init();
    bool Ready() const { return m_ready; }

    void Render(Scene& scene, const std::vector<UIDrawList>& lists, int width, int height) override;
    bool ReadPixels(Image& out) override;
    int DrawCalls() const override { return m_drawCalls; }
    // Vertices of shapes, shadows and particles the last frame sent through the vertex shader: on a software
    // GPU their shading and triangle set-up are most of the drawing thread's work.
    int64_t ShapeVertices() const { return m_shapeVertices; }
    // Waits until the GPU has finished the frame (benchmarks time real work with it).
    void Finish();
    // Whether the last frame's targets are copied (and smoothed) by the renderer's own shader, not the blit.
    bool CopiesByShader() const { return m_useTargets && (m_samples ? m_msColorTexture : m_colorTexture); }
    int CachedTextures() const { return m_textures.Size(); }
    int64_t TextureUploads() const { return m_textures.Uploads(); }
    const GlPassTimes& PassTimes() const { return m_passTimes; }

private:
    struct Instance {
        Mat4 model;
        Color color;
        Vec4 params;  // x: 1 unlit
    };
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei vertexCount = 0;
    };
    struct MeshDraw {
        uint64_t mesh = 0;
        bool mirrored = false;  // a negative scale turns the triangles round
        int firstInstance = 0;
        int instanceCount = 0;
    };
    struct UiDraw {
        GLuint texture = 0;  // 0: only plain-colour triangles, drawn without the texture
        int firstVertex = 0;
        int vertexCount = 0;
        bool solid = false;  // holds a large plain run: stays plain, textured triangles do not join it
    };
    struct UiRange {  // one list's draws in m_uiDraws
        int first = 0;
        int count = 0;
    };
    // One thing of the transparent pass, sorted far to near.
    struct TransparentItem {
        float depth = 0.f;
        enum class Kind { Mesh, Particles, WorldList } kind = Kind::Mesh;
        int index = 0;  // a transparent mesh, an effect or a list, by kind
        int order = 0;  // when it was found: the order of things at the same depth
    };
    struct Step {  // an entry of the transparent pass after sorting: a mesh draw or a world list
        bool isList = false;
        int index = 0;  // into m_transparentDraws, or a run of world lists in m_worldRuns
    };

    bool EnsureTargets(int width, int height);
    // The colour is a texture when the frame copy reads it, else a renderbuffer.
    bool MakeTarget(GLuint& fbo, GLuint& color, GLuint& depth, int samples, bool withDepth,
                    bool colorTexture);
    // The plain target behind the smoothed one, made when a frame is first read back or copied through it.
    bool EnsurePlainTarget();
    void ReleaseTarget(GLuint& fbo, GLuint& color, GLuint& depth, bool& colorTexture);
    void ReleaseTargets();
    const GpuMesh& Mesh(uint64_t key);
    void PointInstances(int firstInstance);
    void UploadUi(const std::vector<UIDrawList>& lists);
    void RenderCamera(Camera& cam, bool first, bool main, const std::vector<MeshRenderer*>& meshes,
                      const std::vector<ParticleSystem*>& effects, int width, int height);
    void DrawBackground(const Camera& cam);
    void AddParticles(const ParticleSystem& ps, const Camera& cam, float pixelsPerMetre,
                      std::vector<MeshDraw>& draws);
    void DrawMeshes(std::span<const MeshDraw> draws);
    // Draws a range with the textured interface program in use (its uniforms set to matrix and useZ), plain
    // draws with the plain one.
    void DrawUi(const UiRange& range, const std::vector<UiDraw>& draws, GLuint vao, const Mat4& matrix,
                float useZ);
    bool EnsurePlainUiProgram();
    void JoinWorldLists();
    void SetupLight(Scene& scene);
    void Present(int width, int height);
    // Resolves the multisampled frame into the plain target, once per frame.
    void Resolve(int width, int height);

    GlRendererOptions m_options;
    bool m_ready = false;
    GlProgram m_meshProgram;
    GlProgram m_uiProgram;
    GLint m_uViewProj = -1, m_uToLight = -1, m_uLightColor = -1, m_uAmbient = -1;
    GLint m_uUiMatrix = -1, m_uUiUseZ = -1, m_uUiTexture = -1;
    GlProgram m_uiPlainProgram;  // the interface without the texture, made at its first plain draw
    GLint m_uUiPlainMatrix = -1, m_uUiPlainUseZ = -1;
    bool m_uiPlainFailed = false;
    GlTextureCache m_textures;
    GlFrameCopy m_frameCopy;  // not ready: the driver's blit copies the frame

    std::unordered_map<uint64_t, GpuMesh> m_meshes;
    GLuint m_instanceVbo = 0;
    GLuint m_uiVao = 0, m_uiVbo = 0;
    // World lists that follow each other in the transparent pass, copied together so that they share draws.
    GLuint m_worldVao = 0, m_worldVbo = 0;
    std::vector<UIVertex> m_worldVertices;
    std::vector<UiDraw> m_worldDraws;
    std::vector<UiRange> m_worldRuns;
    int m_screenVertices = 0;  // the screen lists' vertices come first in m_uiVertices
    GLuint m_backVao = 0, m_backVbo = 0;

    // Offscreen targets: the frame is drawn here, then copied to the window, so it can be read back at any
    // time. With edge smoothing the multisampled target resolves into the plain one, made on first need.
    GLuint m_msFbo = 0, m_msColor = 0, m_msDepth = 0;
    GLuint m_fbo = 0, m_color = 0, m_depth = 0;
    int m_targetWidth = 0, m_targetHeight = 0;
    int m_samples = 0;
    bool m_useTargets = true;
    // Whether each colour buffer is a texture the frame copy reads (a renderbuffer for the blit).
    bool m_msColorTexture = false, m_colorTexture = false;

    // Per-frame scratch, kept to spare allocations.
    std::vector<Instance> m_instances;
    struct OpaqueItem {
        uint64_t key;    // the shape (and whether it is mirrored)
        float distance;  // along the view: the batch is drawn nearest first
        Instance instance;
    };
    std::vector<OpaqueItem> m_opaque;
    std::vector<MeshDraw> m_opaqueDraws;
    std::vector<MeshDraw> m_transparentDraws;
    std::vector<TransparentItem> m_transparent;
    std::vector<Step> m_steps;
    std::vector<UIVertex> m_uiVertices;
    std::vector<UiDraw> m_uiDraws;
    std::vector<UiRange> m_listRanges;  // world lists by list index; screen lists have none
    std::vector<Vec3> m_listDepthPoints;
    UiRange m_screenRange;                                 // every screen list's draws, in drawing order
    std::vector<std::pair<uint64_t, Instance>> m_shadows;  // disc key, instance
    std::vector<MeshDraw> m_shadowDraws;
    std::vector<std::pair<uint64_t, Instance>> m_transparentMeshes;
    std::vector<int> m_screenOrder;  // screen lists in drawing order
    std::vector<std::pair<float, int>> m_particleOrder;
    // What the scene holds this frame: the active cameras (by depth), shapes and effects.
    std::vector<Camera*> m_cameras;
    std::vector<MeshRenderer*> m_meshRenderers;
    std::vector<ParticleSystem*> m_effects;

    Vec3 m_toLight{0.f, 1.f, 0.f};
    Vec3 m_lightColor{1.f};
    Vec3 m_ambient{0.6f};
    int64_t m_frame = 0;
    // With timePasses: waits for the GPU and adds the time since the last mark to the pass's slot.
    void MarkPass(double GlPassTimes::*slot);
    GlPassTimes m_passTimes;
    int64_t m_passMark = 0;  // steady clock, nanoseconds
    int m_drawCalls = 0;
    int64_t m_shapeVertices = 0;
    int m_lastWidth = 0, m_lastHeight = 0;
    bool m_hasFrame = false;
    bool m_resolved = false;  // the smoothed frame is copied into the plain target (what is read back)
    // The smoothed frame goes to the window in one step, resolved on the way; off once the window has refused
    // it (its format differs), and the plain target is resolved into first.
    bool m_directResolve = true;
};

}  // namespace fry
