// SPDX-License-Identifier: MIT
#pragma once
// The 3D picture: every active object with a MeshRenderer, seen from the main camera,
// lit by the sun, with shadows on the ground, fog, and a sky that fades to the horizon.
//
// Drawn to suit a software rasteriser as well as a graphics card: objects sharing a
// shape go in one instanced draw, lighting is worked out at the corners of the faces
// (the shapes are flat-faced, so it looks the same), and each pixel only adds the fog.
#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/view.h"
#include "platform/desktop/gl.h"
#include "platform/desktop/shapes.h"

namespace engine {
class Camera;
class Engine;
class MeshRenderer;
}  // namespace engine

namespace platform::desktop {

// What each quality level draws. The low level has no shadows, plainer shapes and a
// thicker haze that closes in nearer; the high one smooths the edges, casts shadows
// further and sees further.
struct Quality {
    bool smoothEdges = false;  // the edge filter over the finished picture
    float shadowDistance = 0;  // metres from the camera within which objects cast shadows; 0: none
    float fogDensity = 0;      // per metre
    float drawDistance = 0;    // metres; objects further away are not drawn
    float farPixels = 40;      // objects smaller than this on the screen get their plainer build
    bool highlights = false;   // the sun's glints on paint and glass
    bool skyGradient = true;   // false: one plain sky colour
};
Quality QualityFor(int level);

// How the last picture was seen, so that names can be placed on it.
struct View {
    glm::mat4 viewProjection{1};
    glm::vec3 eye{0};
    glm::vec3 forward{0, 0, 1};
    float width = 1, height = 1;  // pixels
    float pixelsPerUnitAtOneMetre = 1;
    float farClip = 500;
    bool valid = false;
    // Pixel position (y down) of a world point and its size scale; false behind the camera.
    bool Project(glm::vec3 world, glm::vec2& pixel, float& pixelsPerUnit) const;
};

// Parts of the picture a benchmark may leave out, to tell what each of them costs:
// CINCO_OMIT="sky,solid,shadows,glass,widgets,edges" (any of them, by commas).
enum Omitted : unsigned {
    kOmitSky = 1,
    kOmitSolid = 2,
    kOmitShadows = 4,
    kOmitGlass = 8,
    kOmitWidgets = 16,
    kOmitEdges = 32,  // Alto's edge filter
};
unsigned OmittedParts(std::string_view words);

// How a camera (or, with none, a default one) sees a window of that many pixels.
View ViewFrom(const engine::Camera* camera, int width, int height);

// The lens the picture is drawn with, from the engine's own.
using engine::PictureFov;
using engine::PictureShift;

// `bytes` folded into the fingerprint `h`: words of 64 bits with a multiply and a
// rotation, quick over the few hundred kilobytes a frame draws and changed by any change
// of them.
std::uint64_t FoldBytes(std::uint64_t h, const void* data, std::size_t bytes);

// The shadow cast on flat ground at height `ground` by light coming from `toSun`.
glm::mat4 GroundShadow(glm::vec3 toSun, float ground);

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // Draws into the window's framebuffer of that many pixels; the 3D picture itself is
    // drawn at `scale` of them each way (from 0.5 to 1) and stretched over the window.
    void Draw(engine::Engine& engine, int width, int height, float scale = 1);
    // Leaves those parts (Omitted) out of every picture from now on: for measuring only.
    void Omit(unsigned parts) { omitted_ = parts; }
    const View& view() const { return view_; }
    // A fingerprint of the last 3D picture: its view, its size and every object's place,
    // paint and build.
    std::uint64_t signature() const { return signature_; }
    std::size_t drawnLastFrame() const { return drawn_; }
    // The size the last 3D picture was drawn at, in pixels.
    int pictureWidth() const { return pictureW_; }
    int pictureHeight() const { return pictureH_; }

private:
    struct Buffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    struct GpuMesh {
        Buffers near, far;              // the far build is drawn when the object is small on the screen
        Buffers moving;                 // the road's running lines
        std::vector<float> movingFrom;  // where each of their triangles starts along z, nearest first
        float period = 0;
        Look look = Look::Solid;
        engine::Color paint;
        bool ownPaint = false;
        bool castsShadow = true;
        float radius = 0.87f;  // of the unit box's corners, for culling
    };
    // What one object hands the vertex shader.
    struct Instance {
        float model[16];
        float normal[9];
        float paint[4];
        float emission[4];  // rgb and the shininess
    };
    struct Item {
        const GpuMesh* mesh;
        const Buffers* buffers;
        glm::mat4 model;
        float depth;
        bool mirrored;  // the object's placement turns its faces inside out
        Instance data;
        GLsizei elements = -1;  // indices drawn: -1 all of them
    };
    struct Batch {
        const Buffers* buffers;
        Look look;
        bool mirrored;
        float depth;  // of its nearest object
        std::size_t first, count;
        GLsizei elements;
    };
    // The 3D picture drawn off the window, when it is smaller or has its edges smoothed.
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;  // a texture of colour, a buffer of depth and stencil
        int width = 0, height = 0;
        GLint filter = 0;  // the colour's when it is read
    };

    const GpuMesh& MeshFor(std::string_view shape, engine::Vec3 size);
    static Buffers Upload(const Mesh& mesh, bool instanced = true);
    void Gather(engine::Engine& engine, const Quality& q);
    void BuildBatches(std::vector<Item>& items, std::vector<Batch>& batches, bool sortEach);
    void DrawBatches(const std::vector<Batch>& batches, GLuint program);
    void Shadows(const Quality& q, glm::vec3 toSun);
    void EnsureTarget(Target& t, int width, int height);
    void Compose(Target& t, bool smoothEdges, int width, int height);
    void ReleaseTarget(Target& t);

    // The lit program's uniforms, one set for each build of it.
    struct Lit {
        GLuint program;
        GLint viewProjection, eye, forward, toSun, sunColor, sky, ground, horizon, fogDensity, highlights, look;
        static Lit Find(GLuint program);
    };

    GLuint program_ = 0, windowsProgram_ = 0, shadowProgram_ = 0, skyProgram_ = 0;
    GLuint stretchProgram_ = 0, edgesProgram_ = 0, emptyVao_ = 0;
    GLint stretchTexel_ = -1, edgesTexel_ = -1;
    GLuint instances_ = 0;
    Buffers sky_;
    unsigned omitted_ = 0;
    std::map<std::string, GpuMesh, std::less<>> meshes_;
    std::set<std::string, std::less<>> reportedUnknown_;
    std::vector<Item> opaque_, transparent_, shadows_;
    std::vector<Instance> uploads_;
    struct Ground {
        float top;
        glm::mat4 inverse;  // world to the unit box
    };
    std::vector<Ground> grounds_;  // what shadows fall on, this frame
    // Tells this drawer's builds in the engine's lists from another's.
    const std::uint64_t serial_ = NextSerial();
    static std::uint64_t NextSerial() {
        static std::uint64_t next = 0;
        return ++next;
    }
    std::vector<Batch> opaqueBatches_, transparentBatches_, shadowBatches_;
    Target scene_;
    View view_;
    std::size_t drawn_ = 0;
    int pictureW_ = 0, pictureH_ = 0;
    std::uint64_t signature_ = 0;

    Lit u_{}, windowsU_{};
    GLint shadowViewProjection_ = -1, shadowColor_ = -1;
    GLint skyViewProjection_ = -1, skyEye_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyRadius_ = -1;
};

}  // namespace platform::desktop
