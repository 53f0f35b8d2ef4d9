#pragma once
// The 3D picture: every active object with a MeshRenderer, seen from the main camera,
// lit by the sun, with shadows, fog and a sky that fades to the horizon.
#include <glm/glm.hpp>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/gl.h"
#include "platform/desktop/shapes.h"

namespace engine {
class Engine;
class MeshRenderer;
}

namespace platform::desktop {

// What each quality level draws. The low level renders the 3D picture at a smaller size
// and leaves out the shadows; the high one smooths the edges and softens the shadows.
struct Quality {
    float renderScale = 1;   // of the window's pixels, for the 3D picture only (widgets stay sharp)
    int multisample = 0;     // samples per pixel; 0: none
    int shadowMap = 0;       // texels on a side; 0: no shadows
    int shadowTaps = 0;      // 1: a hard edge, 4: a soft one
    float shadowRadius = 30; // metres around the camera's focus
    float fogDensity = 0;    // per metre
    float drawDistance = 0;  // metres; objects further away are not drawn
    bool highlights = true;  // the sun's glints on paint and glass
};
Quality QualityFor(int level);

// How the last picture was seen, so that widgets and names can be placed on it.
struct View {
    glm::mat4 viewProjection{1};
    glm::vec3 eye{0};
    glm::vec3 forward{0, 0, 1};
    float width = 1, height = 1;  // pixels
    float pixelsPerUnitAtOneMetre = 1;
    bool valid = false;
    // Pixel position (y down) of a world point and its size scale; false behind the camera.
    bool Project(glm::vec3 world, glm::vec2& pixel, float& pixelsPerUnit) const;
};

// How fast the lane lines run under the cars, in metres of road per second of game time.
constexpr float kRoadSpeed = 22;

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // Draws into the window's framebuffer of that many pixels.
    void Draw(engine::Engine& engine, int width, int height);
    const View& view() const { return view_; }
    std::size_t drawnLastFrame() const { return drawn_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        Look look = Look::Solid;
        engine::Color paint;
        bool ownPaint = false;
        bool castsShadow = true;
        float radius = 0.87f;  // of the unit box's corners, for culling
    };
    struct Item {
        const GpuMesh* mesh;
        const engine::MeshRenderer* renderer;
        glm::mat4 model;
        float depth;
    };
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
    };

    const GpuMesh& MeshFor(std::string_view shape);
    void Gather(engine::Engine& engine, const Quality& q);
    void DrawShadows(const Quality& q, glm::vec3 toSun);
    void DrawItems(const std::vector<Item>& items, bool transparent, double time);
    void EnsureTarget(Target& t, int width, int height, int samples, bool withDepth);
    void EnsureShadowMap(int size);
    void ReleaseTarget(Target& t);

    GLuint program_ = 0, shadowProgram_ = 0, skyProgram_ = 0, emptyVao_ = 0;
    std::map<std::string, GpuMesh, std::less<>> meshes_;
    std::set<std::string, std::less<>> reportedUnknown_;
    std::vector<Item> opaque_, transparent_;
    Target scene_, resolved_;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;
    glm::mat4 lightViewProjection_{1};
    float shadowTexel_ = 0;
    View view_;
    std::size_t drawn_ = 0;

    // Uniform locations of the main program.
    struct {
        GLint viewProjection, model, normalMatrix, lightViewProjection, normalOffset;
        GLint paint, emission, shininess, look, size, scroll;
        GLint eye, toSun, sunColor, sky, horizon, ground, fogDensity, highlights;
        GLint shadowMap, shadowTaps, shadowTexel;
    } u_{};
    GLint shadowMvp_ = -1, skyInverse_ = -1, skyEye_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyToSun_ = -1,
          skySun_ = -1;
};

}  // namespace platform::desktop
