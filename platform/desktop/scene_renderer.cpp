// SPDX-License-Identifier: MIT
#include "platform/desktop/scene_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render.h"

namespace platform::desktop {

namespace {

// The light and the fog are worked out at each corner; a pixel only takes its colour.
// Built a second time with WINDOWS defined for walls that carry a window pattern: the
// pixel then also gets what it needs to light a window of its own colour.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec2 aPaintGlow;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormal;
layout(location = 11) in vec4 iPaint;
layout(location = 12) in vec4 iEmission;
layout(location = 13) in vec2 aPattern;
uniform mat4 uViewProjection;
uniform vec3 uEye, uForward, uToSun, uSunColor, uSky, uGround, uHorizon;
uniform float uHighlights, uFogDensity;
uniform int uLook;
out vec4 vColor;
#ifdef WINDOWS
out vec2 vPattern;
out vec3 vLight, vAdd;
out float vKeep;
#endif
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vec3 n = normalize(iNormal * aNormal);
    vec3 albedo = mix(aColor, aColor * iPaint.rgb, aPaintGlow.x);
    vec3 toEye = normalize(uEye - world.xyz);
    float facing = max(dot(n, uToSun), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 color = albedo * (ambient + uSunColor * facing) + iEmission.rgb + albedo * aPaintGlow.y;
    float alpha = iPaint.a;
    if (uHighlights > 0.0 && facing > 0.0) {
        float h = max(dot(n, normalize(uToSun + toEye)), 0.0);
        float h4 = h * h; h4 *= h4; float h16 = h4 * h4; h16 *= h16;
        color += uSunColor * (h16 * h16) * iEmission.a * uHighlights;
    }
    if (uLook == 2) {  // the shield: clear in the middle, bright at the rim
        float rim = 1.0 - abs(dot(n, toEye));
        alpha = clamp(iPaint.a * 0.6 + rim * rim * 0.8, 0.0, 1.0);
        color = albedo * (0.55 + 0.9 * rim * rim) + iEmission.rgb;
    } else if (uLook == 3) {  // smoke: soft at the edges of each puff
        alpha = iPaint.a * smoothstep(0.1, 0.75, abs(dot(n, toEye)));
        color = albedo * (ambient * 1.1 + uSunColor * (0.35 + 0.5 * facing));
    } else if (uLook == 5) {  // a flame: its own light, thick where it faces the eye
        alpha = iPaint.a * (0.6 + 0.4 * abs(dot(n, toEye)));
        color = aColor * 1.15 + vec3(0.1, 0.04, 0.0);
    }
    float d = dot(world.xyz - uEye, uForward) * uFogDensity;
    float keep = exp2(-1.4427 * d * d);  // what the haze leaves of the colour
    vColor = vec4(mix(uHorizon, color, keep), alpha);
#ifdef WINDOWS
    vPattern = aPattern;
    vLight = (ambient + uSunColor * facing) * keep;
    vAdd = iEmission.rgb * keep + uHorizon * (1.0 - keep);
    vKeep = keep;
#endif
    gl_Position = uViewProjection * world;
}
)";

// In the WINDOWS build each whole step of the pattern is a cell and the window fills its middle 56
// percent. A cell is lit when its sum is a multiple of 5: cell (0, 0) gives 0 and is lit, cell (1,
// 0) gives 3 and is dark, cell (0, 5) gives 35 and is lit. A negative x marks a plain wall.
const char* kFragment = R"(
in vec4 vColor;
out vec4 fragColor;
#ifndef WINDOWS
void main() { fragColor = vColor; }
#else
in vec2 vPattern;
in vec3 vLight, vAdd;
in float vKeep;
// Four windows a floor on each side, eight floors; one in five lit from inside, the same
// ones on every building.
void main() {
    vec2 cell = floor(vPattern);
    vec2 off = abs(vPattern - cell - 0.5);
    float lit = step(mod(cell.y * 7.0 + mod(cell.x, 4.0) * 3.0 + floor(cell.x * 0.25), 5.0), 0.5);
    vec3 albedo = mix(vec3(0.2, 0.3, 0.42), vec3(1.0, 0.86, 0.55), lit);
    vec3 window = albedo * (vLight + mix(0.1, 0.7, lit) * vKeep) + vAdd;
    bool inside = vPattern.x >= 0.0 && cell.y >= 0.0 && cell.y < 8.0 && off.x < 0.28 && off.y < 0.279;
    fragColor = inside ? vec4(window, 1.0) : vColor;
}
#endif
)";

// Shadows: each caster flattened onto the ground under it, darkening what is there once.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (iModel * vec4(aPos, 1.0)); }
)";
// The blend in the shadow pass multiplies the ground by this colour, and an alpha of 1 leaves the
// stored alpha as it was.
const char* kShadowFragment = R"(#version 330 core
uniform vec3 uShade;
out vec4 fragColor;
void main() { fragColor = vec4(uShade, 1.0); }
)";

// The sky: a dome round the camera, drawn first, under everything.
const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProjection;
uniform vec3 uEye, uTop, uHorizon;
uniform float uRadius;
out vec3 vColor;
void main() {
    vec3 dir = normalize(aPos);
    float up = max(dir.y, 0.0);
    vColor = mix(uHorizon, uTop, pow(up, 0.55));
    vec4 p = uViewProjection * vec4(uEye + dir * uRadius, 1.0);
    gl_Position = p.xyww;  // on the far plane
}
)";
const char* kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The 3D picture drawn at its own size onto the window: stretched with a linear filter,
// and on the high level with an edge filter that finds where the green (the brightness,
// near enough) steps sharply between a pixel and the one to its right or the one above
// it, and blends the pixel towards that side: a quarter along a straight run, up to three
// quarters where the edge turns (a step of a stair). Of the two pixels across an edge the
// one on its left or below sees it, so every edge is softened, on that side. A software
// rasteriser pays for every read and every sum of every pixel: at 1920x1080 a look at all
// four neighbours cost the race 96 million instructions a frame over the picture drawn
// straight into the window, this one 64 (Medio's whole frame is 177).
const char* kComposeVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kComposeFragment = R"(
uniform sampler2D uPicture;
uniform vec2 uTexel;  // one pixel of the picture, in its coordinates
in vec2 vUv;
out vec4 fragColor;
#ifndef EDGES
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
#else
void main() {
    vec3 m = texture(uPicture, vUv).rgb;
    vec3 e = textureOffset(uPicture, vUv, ivec2(1, 0)).rgb, n = textureOffset(uPicture, vUv, ivec2(0, 1)).rgb;
    float lm = m.g, dx = abs(e.g - lm), dy = abs(n.g - lm);
    float range = max(dx, dy);
    // A straight step only one way: towards that neighbour; a turn: towards both.
    float w = range < max(0.05, lm * 0.15) ? 0.0 : 0.25 + 0.5 * min(dx, dy) / range;
    vec3 toward = dy >= 2.0 * dx ? n : dx >= 2.0 * dy ? e : (e + n) * 0.5;
    fragColor = vec4(mix(m, toward, w), 1.0);
}
#endif
)";

glm::vec3 V(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 Rgb(engine::Color c) {
    return {c.r, c.g, c.b};
}
glm::mat4 ToGlm(const engine::Mat4& m) {
    return glm::make_mat4(m.m);
}

// The six planes of a view volume, each as (normal, distance), pointing inwards.
std::array<glm::vec4, 6> Planes(const glm::mat4& m) {
    // Transposing makes t[i] the i-th row. A point is in view when each of its clip x, y and z
    // lies between -w and w, so row 3 plus or minus another row gives a plane that is positive
    // inside.
    const glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> p{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // With unit normals the plane equation yields a true distance, which Outside compares with a
    // radius.
    for (auto& q : p) q /= glm::length(glm::vec3(q));
    return p;
}

// A sphere counts as outside only when it lies wholly behind one plane. Near a corner of the view
// some unseen spheres still pass, which costs a draw but never loses a visible object.
bool Outside(const std::array<glm::vec4, 6>& planes, glm::vec3 c, float r) {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return true;
    return false;
}

void Fill(float* to, const glm::mat4& m) {
    std::memcpy(to, glm::value_ptr(m), sizeof(float) * 16);
}

}  // namespace

unsigned OmittedParts(std::string_view words) {
    unsigned parts = 0;
    const std::pair<std::string_view, unsigned> names[] = {{"sky", kOmitSky},         {"solid", kOmitSolid},
                                                           {"shadows", kOmitShadows}, {"glass", kOmitGlass},
                                                           {"widgets", kOmitWidgets}, {"edges", kOmitEdges}};
    for (const auto& [name, part] : names)
        if (words.find(name) != std::string_view::npos) parts |= part;
    return parts;
}

Quality QualityFor(int level) {
    Quality q;
    if (level <= 0) {
        q.fogDensity = 1.0f / 120;
        q.drawDistance = 150;
        q.farPixels = 90;
        q.skyGradient = false;
    } else if (level == 1) {
        q.shadowDistance = 45;
        q.fogDensity = 1.0f / 230;
        q.drawDistance = 320;
        q.farPixels = 40;
        q.highlights = true;
    } else {
        q.smoothEdges = true;
        q.shadowDistance = 160;
        q.fogDensity = 1.0f / 330;
        q.drawDistance = 600;
        q.farPixels = 18;
        q.highlights = true;
    }
    return q;
}

std::uint64_t FoldBytes(std::uint64_t h, const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    for (; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

glm::mat4 GroundShadow(glm::vec3 toSun, float ground) {
    // Every point slides along the light until it meets the plane y = ground.
    const float k = 1.0f / std::max(toSun.y, 0.05f);
    glm::mat4 s(1);
    // The second column scales with a point's height and the last one adds the ground's share, so
    // the shift grows with height above the ground. With toSun (0.4, 1, -0.5) and ground 0, the
    // point (0, 2, 0) lands at (-0.8, 0, 1).
    s[1] = glm::vec4(-toSun.x * k, 0, -toSun.z * k, 0);
    s[3] = glm::vec4(toSun.x * k * ground, ground, toSun.z * k * ground, 1);
    return s;
}

View ViewFrom(const engine::Camera* camera, int width, int height) {
    const engine::CameraView lens =
        engine::ViewOf(camera, {static_cast<float>(width), static_cast<float>(std::max(height, 1))});
    const glm::vec3 eye = V(lens.eye), right = V(lens.right), up = V(lens.up), forward = V(lens.forward);
    // The camera looks along its own +z with +x to its right: in the picture's terms
    // that is a mirror of the usual right-handed view, so faces wind the other way.
    glm::mat4 viewMatrix(1);
    for (int i = 0; i < 3; ++i) {
        viewMatrix[i][0] = right[i];
        viewMatrix[i][1] = up[i];
        viewMatrix[i][2] = -forward[i];
    }
    viewMatrix[3] = glm::vec4(-glm::dot(right, eye), -glm::dot(up, eye), glm::dot(forward, eye), 1);
    glm::mat4 projection = glm::perspective(glm::radians(lens.fov), lens.aspect, lens.nearClip, lens.farClip);
    // A window narrower than 16:9 widens the view upwards and downwards alike, which in a
    // race is mostly sky: the picture slides up (a lens shift, the same perspective), up to
    // an eighth of its height in a phone held upright, so the road fills the lower two thirds.
    projection = glm::translate(glm::mat4(1), glm::vec3(0, lens.shift, 0)) * projection;
    View view;
    view.viewProjection = projection * viewMatrix;
    view.eye = eye;
    view.forward = forward;
    view.width = static_cast<float>(width);
    view.height = static_cast<float>(height);
    view.pixelsPerUnitAtOneMetre = lens.pixelsPerUnitAtOneMetre;
    view.farClip = lens.farClip;
    view.valid = true;
    return view;
}

// Gives the pixel, counted from the top left, and the scale at a world point. Points at or behind
// the eye return false and leave the outputs alone, which also keeps the division by w away from
// zero. A point off to the side still returns true with a pixel outside the window.
bool View::Project(glm::vec3 world, glm::vec2& pixel, float& pixelsPerUnit) const {
    if (!valid) return false;
    const float depth = glm::dot(world - eye, forward);
    if (depth <= 0.05f) return false;
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    pixel = {(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height};
    pixelsPerUnit = pixelsPerUnitAtOneMetre / depth;
    return true;
}

SceneRenderer::~SceneRenderer() {
    auto drop = [](Buffers& b) {
        if (b.vao) glDeleteVertexArrays(1, &b.vao);
        if (b.vbo) glDeleteBuffers(1, &b.vbo);
        if (b.ibo) glDeleteBuffers(1, &b.ibo);
    };
    for (auto& [name, m] : meshes_) {
        if (m.far.vao != m.near.vao) drop(m.far);
        drop(m.near);
        drop(m.moving);
    }
    drop(sky_);
    ReleaseTarget(scene_);
    if (instances_) glDeleteBuffers(1, &instances_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    for (GLuint p : {program_, windowsProgram_, shadowProgram_, skyProgram_, stretchProgram_, edgesProgram_})
        if (p) glDeleteProgram(p);
}

bool SceneRenderer::Init(std::string& error) {
    const std::string plain = "#version 330 core\n", windows = plain + "#define WINDOWS\n";
    program_ = BuildProgram((plain + kVertex).c_str(), (plain + kFragment).c_str(), error);
    if (!program_) return false;
    windowsProgram_ = BuildProgram((windows + kVertex).c_str(), (windows + kFragment).c_str(), error);
    if (!windowsProgram_) return false;
    shadowProgram_ = BuildProgram(kShadowVertex, kShadowFragment, error);
    if (!shadowProgram_) return false;
    skyProgram_ = BuildProgram(kSkyVertex, kSkyFragment, error);
    if (!skyProgram_) return false;
    stretchProgram_ = BuildProgram(kComposeVertex, (plain + kComposeFragment).c_str(), error);
    if (!stretchProgram_) return false;
    edgesProgram_ = BuildProgram(kComposeVertex, (plain + "#define EDGES\n" + kComposeFragment).c_str(), error);
    if (!edgesProgram_) return false;
    stretchTexel_ = glGetUniformLocation(stretchProgram_, "uTexel");
    edgesTexel_ = glGetUniformLocation(edgesProgram_, "uTexel");
    glGenVertexArrays(1, &emptyVao_);
    u_ = Lit::Find(program_);
    windowsU_ = Lit::Find(windowsProgram_);
    shadowViewProjection_ = glGetUniformLocation(shadowProgram_, "uViewProjection");
    shadowColor_ = glGetUniformLocation(shadowProgram_, "uShade");
    skyViewProjection_ = glGetUniformLocation(skyProgram_, "uViewProjection");
    skyEye_ = glGetUniformLocation(skyProgram_, "uEye");
    skyTop_ = glGetUniformLocation(skyProgram_, "uTop");
    skyHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
    skyRadius_ = glGetUniformLocation(skyProgram_, "uRadius");
    glGenBuffers(1, &instances_);

    // The dome's rings crowd near the horizon, where its colour changes fastest. Only the
    // upper half is built: below the horizon the ground covers the picture, and where it
    // does not (the menu's showroom) the sky's horizon colour is the clear colour.
    MeshBuilder dome;
    const float rings[] = {0, 2, 5, 9, 15, 24, 36, 52, 70, 90};
    for (std::size_t i = 0; i + 1 < std::size(rings); ++i)
        dome.Sphere({0, 0, 0}, glm::vec3(1), 24, 1, rings[i], rings[i + 1]);
    sky_ = Upload(dome.Take(), false);
    return true;
}

// An empty mesh creates no OpenGL objects and returns default buffers; Gather checks the count to
// see whether a shape has moving lines.
SceneRenderer::Buffers SceneRenderer::Upload(const Mesh& mesh, bool instanced) {
    Buffers b;
    if (mesh.indices.empty()) return b;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    // Each pointer call captures the vertex buffer bound at that moment. The locations must match
    // those in kVertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, paint)));
    glEnableVertexAttribArray(13);
    glVertexAttribPointer(13, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, pattern)));
    // A matrix takes one location per column: the model uses 4 to 7, the normal matrix 8 to 10,
    // then come paint and emission. They advance once per instance. Their pointers are left unset
    // here because DrawBatches aims them at each batch's data.
    for (GLuint loc = 4; instanced && loc <= 12; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    b.count = static_cast<GLsizei>(mesh.indices.size());
    return b;
}

const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(std::string_view name, engine::Vec3 size) {
    // The road's lines are laid in metres and long grounds are cut by the metre, so each
    // size of those has its own build.
    std::string key(name);
    const bool sized = BuiltForSize(name, size);
    if (sized) key += "|" + std::to_string(size.x) + "|" + std::to_string(size.y) + "|" + std::to_string(size.z);
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    Shape shape = name == "road" ? BuildRoad(size) : sized ? BuildLongGround(name, size) : BuildShape(name);
    if (!shape.known && reportedUnknown_.insert(std::string(name)).second)
        engine::Log::Process().Warning("The shape '" + std::string(name) + "' is unknown: a box of its size stands in");
    GpuMesh m;
    m.look = shape.look;
    m.paint = shape.paint;
    m.ownPaint = shape.ownPaint;
    m.castsShadow = shape.castsShadow;
    m.period = shape.period;
    float r2 = 0;
    for (const Vertex& v : shape.mesh.vertices)
        r2 =
            std::max(r2, v.position[0] * v.position[0] + v.position[1] * v.position[1] + v.position[2] * v.position[2]);
    m.radius = std::sqrt(r2);
    m.near = Upload(shape.mesh);
    m.far = sized ? m.near : Upload(BuildShape(name, true).mesh);
    m.movingFrom = NearestFirst(shape.moving);
    m.moving = Upload(shape.moving);
    return meshes_.emplace(std::move(key), m).first->second;
}

void SceneRenderer::ReleaseTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

void SceneRenderer::EnsureTarget(Target& t, int width, int height) {
    if (t.fbo && t.width == width && t.height == height) return;
    ReleaseTarget(t);
    t.width = width;
    t.height = height;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    t.filter = GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Log::Process().Warning("The offscreen picture could not be made; drawing may be missing");
}

void SceneRenderer::Compose(Target& t, bool smoothEdges, int width, int height) {
    // One triangle over the whole window; every pixel of it is written, so the window
    // needs no clear of its colour either.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const GLuint program = smoothEdges ? edgesProgram_ : stretchProgram_;
    glUseProgram(program);
    glUniform2f(smoothEdges ? edgesTexel_ : stretchTexel_, 1.0f / static_cast<float>(t.width),
                1.0f / static_cast<float>(t.height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.color);
    // At the window's own size each pixel is one of the picture's: no filtering to pay for.
    const GLint filter = t.width == width && t.height == height ? GL_NEAREST : GL_LINEAR;
    if (filter != t.filter) {
        t.filter = filter;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void SceneRenderer::Gather(engine::Engine& engine, const Quality& q) {
    opaque_.clear();
    transparent_.clear();
    const auto planes = Planes(view_.viewProjection);
    for (engine::RenderLists::Mesh& entry : engine.renders().meshes()) {
        engine::MeshRenderer* mr = entry.renderer;
        engine::Object* o = &mr->object();
        // The build is looked up again only when the shape or its size changed.
        if (entry.maker != serial_ || entry.shape != mr->shape || !(entry.size == mr->size)) {
            entry.build = &MeshFor(mr->shape, mr->size);
            entry.maker = serial_;
            entry.shape = mr->shape;
            entry.size = mr->size;
        }
        const GpuMesh& mesh = *static_cast<const GpuMesh*>(entry.build);
        const glm::mat4 model = ToGlm(o->WorldMatrix()) * glm::scale(glm::mat4(1), V(mr->size));
        const glm::vec3 center(model[3]);
        const float stretch = std::max(
            {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
        const float radius = mesh.radius * stretch;
        if (Outside(planes, center, radius)) continue;
        const float depth = glm::dot(center - view_.eye, view_.forward);
        if (depth - radius > q.drawDistance) continue;

        const engine::Material* mat = mr->material;
        engine::Color paint = mesh.paint;
        if (mat) {
            if (mesh.ownPaint)
                paint.a = mat->color.a;
            else
                paint = mat->color;
        }
        const bool see =
            mr->transparent || mesh.look == Look::Shield || mesh.look == Look::Smoke || mesh.look == Look::Flame;
        if (!see) paint.a = 1;
        Item it{&mesh, nullptr, model, depth, glm::determinant(glm::mat3(model)) < 0, {}};
        Fill(it.data.model, model);
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        std::memcpy(it.data.normal, glm::value_ptr(normal), sizeof(float) * 9);
        const float colour[4] = {paint.r, paint.g, paint.b, paint.a};
        std::memcpy(it.data.paint, colour, sizeof colour);
        const glm::vec3 e = mat ? Rgb(mat->emission) : glm::vec3(0);
        const float glow[4] = {e.x, e.y, e.z, mat ? mat->shininess : 0.3f};
        std::memcpy(it.data.emission, glow, sizeof glow);
        // Small on the screen: the plainer build looks the same there.
        const float pixels = radius * view_.pixelsPerUnitAtOneMetre / std::max(depth, 0.1f);
        it.buffers = pixels < q.farPixels ? &mesh.far : &mesh.near;
        (see ? transparent_ : opaque_).push_back(it);
        if (mesh.moving.count) {
            // The lines run back by the distance the road has run, modulo their pattern.
            const auto* scroll = o->GetComponent<engine::RoadScroll>();
            float run = scroll ? std::fmod(scroll->distance, mesh.period) : 0;
            if (run < 0) run += mesh.period;  // a road running backwards
            const float shift = -run / std::max(mr->size.z, 1.0f);
            Item lines = it;
            lines.buffers = &mesh.moving;
            lines.model = model * glm::translate(glm::mat4(1), glm::vec3(0, 0, shift));
            Fill(lines.data.model, lines.model);
            // Past the drawing distance the lines are lost in the haze: they stop there.
            const float along = glm::dot(glm::vec3(lines.model[2]), view_.forward);
            if (along > 1e-4f) {
                const float slack = 0.5f *
                    (std::abs(glm::dot(glm::vec3(lines.model[0]), view_.forward)) +
                     std::abs(glm::dot(glm::vec3(lines.model[1]), view_.forward)));
                const float from = glm::dot(glm::vec3(lines.model[3]) - view_.eye, view_.forward);
                const float limit = (q.drawDistance + slack - from) / along;
                const auto end = std::upper_bound(mesh.movingFrom.begin(), mesh.movingFrom.end(), limit);
                lines.elements = static_cast<GLsizei>(3 * (end - mesh.movingFrom.begin()));
            }
            if (lines.elements != 0) opaque_.push_back(lines);
        }
    }
}

void SceneRenderer::BuildBatches(std::vector<Item>& items, std::vector<Batch>& batches, bool sortEach) {
    batches.clear();
    if (sortEach) {
        // Glass and smoke: far to near, one at a time, so that each blends over what is behind.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    } else {
        // Solid things: one draw for each build, near batches first so hidden pixels are
        // skipped. A sort that needs no room of its own: a frame allocates nothing.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return a.buffers != b.buffers ? a.buffers < b.buffers : a.depth < b.depth;
        });
    }
    for (const Item& it : items) {
        const bool mirrored = it.mirrored;
        const GLsizei elements = it.elements < 0 ? it.buffers->count : it.elements;
        if (!sortEach && !batches.empty() && batches.back().buffers == it.buffers &&
            batches.back().mirrored == mirrored && batches.back().elements == elements) {
            ++batches.back().count;
        } else {
            batches.push_back({it.buffers, it.mesh->look, mirrored, it.depth, uploads_.size(), 1, elements});
        }
        uploads_.push_back(it.data);
    }
    if (!sortEach)
        std::sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.depth < b.depth; });
}

SceneRenderer::Lit SceneRenderer::Lit::Find(GLuint program) {
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    return {program,    at("uViewProjection"), at("uEye"),     at("uForward"),    at("uToSun"),      at("uSunColor"),
            at("uSky"), at("uGround"),         at("uHorizon"), at("uFogDensity"), at("uHighlights"), at("uLook")};
}

// Draws batches from the uploaded instance buffer. Passing program_ asks for the lit pass, which
// switches programs by look; for other programs the caller binds them and sets their uniforms
// beforehand.
void SceneRenderer::DrawBatches(const std::vector<Batch>& batches, GLuint program) {
    // The lit pass picks the windows program for the walls that have them.
    const bool lit = program == program_;
    int look = -1;
    // Starting from 0 forces the first lit batch to bind its program.
    GLuint current = lit ? 0 : program;
    for (const Batch& b : batches) {
        if (lit) {
            const Lit& u = b.look == Look::Windows ? windowsU_ : u_;
            if (u.program != current) {
                current = u.program;
                glUseProgram(current);
                // Uniforms belong to a program, so the look has to be sent again after a switch.
                look = -1;
            }
            if (static_cast<int>(b.look) != look) {
                look = static_cast<int>(b.look);
                glUniform1i(u.look, look);
            }
        }
        // A mirrored object turns its faces inside out.
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(b.buffers->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        // OpenGL 3.3 has no draw call with a starting instance, so the pointers themselves are
        // moved to the batch's first one. They are stored in the mesh's vertex array and must be
        // set again for each batch.
        const std::size_t base = b.first * sizeof(Instance);
        constexpr GLsizei stride = sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  BufferOffset(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
        for (GLuint c = 0; c < 3; ++c)
            glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                  BufferOffset(base + offsetof(Instance, normal) + c * 3 * sizeof(float)));
        glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(base + offsetof(Instance, paint)));
        glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(base + offsetof(Instance, emission)));
        glDrawElementsInstanced(GL_TRIANGLES, b.elements, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        // Shadows are left out of the count.
        if (lit) drawn_ += b.count;
    }
    glFrontFace(GL_CW);
}

void SceneRenderer::Shadows(const Quality& q, glm::vec3 toSun) {
    shadows_.clear();
    if (q.shadowDistance <= 0 || toSun.y < 0.1f) return;
    // The ground: level, flat and wide objects.
    std::vector<Ground>& grounds = grounds_;
    grounds.clear();
    for (const Item& it : opaque_) {
        const glm::vec3 up(it.model[1]);
        const float sx = glm::length(glm::vec3(it.model[0])), sy = glm::length(up),
                    sz = glm::length(glm::vec3(it.model[2]));
        if (sy > 0.7f || sx * sz < 4 || sy <= 0 || up.y < 0.99f * sy) continue;
        if (it.buffers == &it.mesh->moving) continue;
        grounds.push_back({it.model[3].y + sy * 0.5f, glm::inverse(it.model)});
    }
    if (grounds.empty()) return;
    for (const Item& it : opaque_) {
        if (!it.mesh->castsShadow || it.depth > q.shadowDistance || it.buffers == &it.mesh->moving) continue;
        const glm::vec3 c(it.model[3]);
        const float bottom =
            c.y - 0.5f * std::abs(it.model[1].y) - 0.5f * std::abs(it.model[0].y) - 0.5f * std::abs(it.model[2].y);
        // The highest ground under the object's middle, not above its bottom.
        float top = -1e30f;
        for (const Ground& g : grounds) {
            const glm::vec3 local(g.inverse * glm::vec4(c, 1));
            if (std::abs(local.x) <= 0.5f && std::abs(local.z) <= 0.5f && g.top <= bottom + 0.25f)
                top = std::max(top, g.top);
        }
        if (top < -1e29f) continue;
        // A shadow is a blur of dark on the ground: the plainer build casts the same one
        // with a fraction of the triangles.
        Item s = it;
        s.buffers = &it.mesh->far;
        s.model = GroundShadow(toSun, top + 0.01f) * it.model;
        Fill(s.data.model, s.model);
        shadows_.push_back(s);
    }
}

void SceneRenderer::Draw(engine::Engine& engine, int width, int height, float scale) {
    drawn_ = 0;
    uploads_.clear();
    const Quality q = QualityFor(engine.qualityLevel());

    // ---- the camera ---------------------------------------------------------------
    engine::Camera* camera = engine::Camera::Main(engine);
    const engine::Color background = camera ? camera->background : engine::Color{0.45f, 0.7f, 0.95f, 1};
    view_ = ViewFrom(camera, width, height);
    const glm::vec3 eye = view_.eye, forward = view_.forward;
    const float farClip = view_.farClip;

    // ---- the sun --------------------------------------------------------------------
    glm::vec3 toSun = glm::normalize(glm::vec3(0.4f, 1, -0.5f));
    glm::vec3 sunColor(0.8f, 0.77f, 0.7f);
    engine.ForEachObject([&](engine::Object* o) {
        auto* light = o->activeInHierarchy() ? o->GetComponent<engine::Light>() : nullptr;
        if (!light || !light->enabled()) return false;
        const glm::vec3 d = V(light->direction);
        if (glm::length(d) > 1e-5f) toSun = -glm::normalize(d);
        sunColor = Rgb(light->color) * light->intensity * 0.8f;
        return true;
    });
    const glm::vec3 sky = Rgb(background);
    const glm::vec3 horizon = glm::mix(sky, glm::vec3(1.0f, 0.97f, 0.92f), 0.55f);
    const glm::vec3 ambientSky = glm::mix(sky, glm::vec3(1), 0.35f) * 0.5f;
    const glm::vec3 ambientGround = glm::vec3(0.32f, 0.3f, 0.26f) * 0.55f;

    Gather(engine, q);
    Shadows(q, toSun);
    BuildBatches(opaque_, opaqueBatches_, false);
    BuildBatches(shadows_, shadowBatches_, false);
    BuildBatches(transparent_, transparentBatches_, true);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploads_.size() * sizeof(Instance)), uploads_.data(),
                 GL_STREAM_DRAW);
    {
        std::uint64_t h = FoldBytes(0xCBF29CE484222325ull, glm::value_ptr(view_.viewProjection), sizeof(glm::mat4));
        const float light[7] = {toSun.x, toSun.y, toSun.z, sunColor.x, sunColor.y, sunColor.z, scale};
        h = FoldBytes(h, light, sizeof light);
        h = FoldBytes(h, uploads_.data(), uploads_.size() * sizeof(Instance));
        for (const auto* list : {&opaqueBatches_, &shadowBatches_, &transparentBatches_})
            for (const Batch& b : *list) {
                const std::uintptr_t which[3] = {reinterpret_cast<std::uintptr_t>(b.buffers), b.count,
                                                 static_cast<std::uintptr_t>(b.elements)};
                h = FoldBytes(h, which, sizeof which);
            }
        signature_ = FoldBytes(h, &background, sizeof background);
    }

    // ---- the picture ----------------------------------------------------------------
    // At its full size and without the edge filter it goes straight into the window;
    // otherwise off it, to be stretched or filtered over the window at the end.
    scale = std::clamp(scale, 0.5f, 1.0f);
    pictureW_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    pictureH_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    const bool smoothEdges = q.smoothEdges && !(omitted_ & kOmitEdges);
    const bool direct = !smoothEdges && pictureW_ == width && pictureH_ == height;
    if (direct) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        EnsureTarget(scene_, pictureW_, pictureH_);
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    }
    glViewport(0, 0, pictureW_, pictureH_);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClearDepth(1);
    // Below the horizon the ground may not reach everywhere: the clear colour is the sky's
    // there. A software rasteriser clears a whole picture in its tiles for less than any
    // part of it (a part is drawn), and drops the clear of a tile the sky covers whole.
    const glm::vec3 plain = q.skyGradient ? horizon : glm::mix(horizon, sky, 0.45f);
    glClearColor(plain.x, plain.y, plain.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The sky first, under everything, without a depth test. Drawn last behind the depth
    // test it would only fill what nothing covers, but a software rasteriser still walks
    // and counts every pixel it covers before testing them, and loses its shortcut for
    // solid tiles: measured on the race at 1920x1080 that way costs an eighth more.
    if (q.skyGradient && !(omitted_ & kOmitSky)) {
        glUseProgram(skyProgram_);
        glUniformMatrix4fv(skyViewProjection_, 1, GL_FALSE, glm::value_ptr(view_.viewProjection));
        glUniform3f(skyEye_, eye.x, eye.y, eye.z);
        glUniform3f(skyTop_, sky.x, sky.y, sky.z);
        glUniform3f(skyHorizon_, horizon.x, horizon.y, horizon.z);
        glUniform1f(skyRadius_, farClip * 0.5f);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(sky_.vao);
        glDrawElements(GL_TRIANGLES, sky_.count, GL_UNSIGNED_INT, nullptr);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    for (const Lit* u : {&windowsU_, &u_}) {
        glUseProgram(u->program);
        glUniformMatrix4fv(u->viewProjection, 1, GL_FALSE, glm::value_ptr(view_.viewProjection));
        glUniform3f(u->eye, eye.x, eye.y, eye.z);
        glUniform3f(u->forward, forward.x, forward.y, forward.z);
        glUniform3f(u->toSun, toSun.x, toSun.y, toSun.z);
        glUniform3f(u->sunColor, sunColor.x, sunColor.y, sunColor.z);
        glUniform3f(u->sky, ambientSky.x, ambientSky.y, ambientSky.z);
        glUniform3f(u->ground, ambientGround.x, ambientGround.y, ambientGround.z);
        glUniform3f(u->horizon, horizon.x, horizon.y, horizon.z);
        glUniform1f(u->fogDensity, q.fogDensity);
        glUniform1f(u->highlights, q.highlights ? 1.0f : 0.0f);
    }
    // Near batches first: the depth test then spares the pixels of whatever they hide.
    if (!(omitted_ & kOmitSolid)) DrawBatches(opaqueBatches_, program_);

    if (!shadowBatches_.empty() && !(omitted_ & kOmitShadows)) {
        // Each pixel of ground is darkened once, however many shadows fall on it. Only the
        // faces turned to the sun are laid down: flattened, they cover the whole shadow
        // once, and the faces turned away would only cover it a second time.
        glUseProgram(shadowProgram_);
        glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(view_.viewProjection));
        glUniform3f(shadowColor_, 0.52f, 0.55f, 0.66f);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -2);
        DrawBatches(shadowBatches_, shadowProgram_);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
    }

    if (!transparentBatches_.empty() && !(omitted_ & kOmitGlass)) {
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawBatches(transparentBatches_, program_);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);

    // ---- onto the window: stretched, and on the high level its edges smoothed ---------
    if (!direct) Compose(scene_, smoothEdges, width, height);
    glViewport(0, 0, width, height);
    // The rasteriser's threads start on the picture now, while this thread lays out the
    // widgets, instead of all waiting for the swap.
    glFlush();
}

}  // namespace platform::desktop
