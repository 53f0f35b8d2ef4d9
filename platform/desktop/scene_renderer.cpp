#include "platform/desktop/scene_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render.h"

namespace platform::desktop {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec2 aPaintGlow;
uniform mat4 uViewProjection, uModel, uLightViewProjection;
uniform mat3 uNormalMatrix;
uniform float uNormalOffset;
out vec3 vWorld, vNormal, vColor, vLocal;
out vec2 vPaintGlow;
out vec4 vLight;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vPaintGlow = aPaintGlow;
    vLocal = aPos;
    // Looked up a little off the surface, so that a face does not shadow itself.
    vLight = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vWorld, vNormal, vColor, vLocal;
in vec2 vPaintGlow;
in vec4 vLight;
uniform vec4 uPaint;
uniform vec3 uEmission;
uniform float uShininess;
uniform int uLook;
uniform vec3 uSize;
uniform float uScroll;
uniform vec3 uEye, uToSun, uSunColor, uSky, uHorizon, uGround;
uniform float uFogDensity, uHighlights;
uniform sampler2DShadow uShadowMap;
uniform int uShadowTaps;
uniform float uShadowTexel;
out vec4 fragColor;

float Lit() {
    if (uShadowTaps == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    if (uShadowTaps == 1) return texture(uShadowMap, p);
    float t = uShadowTexel * 0.75;
    return 0.25 * (texture(uShadowMap, p + vec3(-t, -t, 0)) + texture(uShadowMap, p + vec3(t, -t, 0)) +
                   texture(uShadowMap, p + vec3(-t, t, 0)) + texture(uShadowMap, p + vec3(t, t, 0)));
}

// A line of half-width w (metres) at distance d, smoothed over one pixel.
float Stripe(float d, float w, float pixel) { return 1.0 - smoothstep(w - pixel, w + pixel, d); }

// Dashes along the road: on for the first part of every period, running with the race.
float Dash(float z, float period, float on) {
    float f = fract(z / period);
    float px = fwidth(z) / period;
    return smoothstep(0.0, px, f) * (1.0 - smoothstep(on - px, on, f));
}

vec3 Road(vec3 albedo, vec3 n) {
    vec3 m = vLocal * uSize;  // metres from the road's middle
    float z = m.z + uScroll;
    if (abs(vLocal.x) > 0.5) {  // the kerbs: red and white blocks
        return mix(vec3(0.82, 0.12, 0.1), vec3(0.94), step(0.5, fract(z / 2.4)));
    }
    if (n.y < 0.5) return albedo * 0.8;
    float width = uSize.x;
    float lane = width / 5.0;
    float x = m.x + width * 0.5;  // 0 at the left edge
    float pixel = fwidth(x) * 0.75;
    // Worn tyre tracks darken each lane a touch.
    float inLane = fract(x / lane);
    albedo *= 1.0 - 0.06 * (Stripe(abs(inLane - 0.28), 0.06, 0.04) + Stripe(abs(inLane - 0.72), 0.06, 0.04));
    float edges = Stripe(abs(x - 0.22), 0.08, pixel) + Stripe(abs(x - (width - 0.22)), 0.08, pixel);
    float nearest = clamp(floor(x / lane + 0.5), 1.0, 4.0);
    float dashes = Stripe(abs(x - nearest * lane), 0.07, pixel) * Dash(z, 6.0, 0.5);
    vec3 paint = vec3(0.96, 0.96, 0.9);
    return mix(albedo, paint, clamp(edges + dashes, 0.0, 1.0));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = mix(vColor, vColor * uPaint.rgb, vPaintGlow.x);
    float alpha = uPaint.a;
    if (uLook == 1) albedo = Road(albedo, n);
    vec3 toEye = normalize(uEye - vWorld);
    float facing = max(dot(n, uToSun), 0.0);
    float lit = facing > 0.0 ? Lit() : 1.0;
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 color = albedo * (ambient + uSunColor * facing * lit);
    vec3 h = normalize(uToSun + toEye);
    float glint = pow(max(dot(n, h), 0.0), 8.0 + uShininess * 120.0) * uShininess * uHighlights * lit;
    color += uSunColor * glint * step(0.0, facing - 0.0001);
    color += uEmission + albedo * vPaintGlow.y;
    if (uLook == 2) {  // the shield: clear in the middle, bright at the rim
        float rim = 1.0 - abs(dot(n, toEye));
        alpha = clamp(uPaint.a * 0.6 + pow(rim, 2.5) * 0.75, 0.0, 1.0);
        color = albedo * (0.55 + 0.9 * pow(rim, 2.0)) + uEmission;
    } else if (uLook == 3) {  // smoke: soft at the edges of each puff
        alpha = uPaint.a * smoothstep(0.05, 0.7, abs(dot(n, toEye)));
        color = albedo * (ambient * 1.1 + uSunColor * (0.35 + 0.5 * facing));
    }
    float d = length(vWorld - uEye) * uFogDensity;
    float fog = 1.0 - exp(-d * d);
    fragColor = vec4(mix(color, uHorizon, fog), alpha);
}
)";

const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 1.0); }
)";
const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// The sky, behind everything: a full-screen triangle at the far plane.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverse;
uniform vec3 uEye, uTop, uHorizon, uToSun, uSun;
out vec4 fragColor;
void main() {
    vec4 far = uInverse * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float up = dir.y;
    vec3 c = up > 0.0 ? mix(uHorizon, uTop, pow(up, 0.55)) : uHorizon;
    c += uSun * pow(max(dot(dir, uToSun), 0.0), 300.0) * 0.8 + uSun * pow(max(dot(dir, uToSun), 0.0), 12.0) * 0.08;
    fragColor = vec4(c, 1.0);
}
)";

glm::vec3 V(engine::Vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 Rgb(engine::Color c) { return {c.r, c.g, c.b}; }
glm::mat4 ToGlm(const engine::Mat4& m) { return glm::make_mat4(m.m); }

// The six planes of a view volume, each as (normal, distance), pointing inwards.
std::array<glm::vec4, 6> Planes(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> p{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& q : p) q /= glm::length(glm::vec3(q));
    return p;
}

bool Outside(const std::array<glm::vec4, 6>& planes, glm::vec3 c, float r) {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return true;
    return false;
}

}  // namespace

Quality QualityFor(int level) {
    Quality q;
    if (level <= 0) {
        q.renderScale = 0.6f;
        q.fogDensity = 1.0f / 150;
        q.drawDistance = 170;
        q.highlights = false;
    } else if (level == 1) {
        q.shadowMap = 1024;
        q.shadowTaps = 1;
        q.shadowRadius = 28;
        q.fogDensity = 1.0f / 230;
        q.drawDistance = 320;
    } else {
        q.multisample = 4;
        q.shadowMap = 2048;
        q.shadowTaps = 4;
        q.shadowRadius = 40;
        q.fogDensity = 1.0f / 330;
        q.drawDistance = 600;
    }
    return q;
}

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
    for (auto& [name, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    ReleaseTarget(scene_);
    ReleaseTarget(resolved_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    for (GLuint p : {program_, shadowProgram_, skyProgram_})
        if (p) glDeleteProgram(p);
}

bool SceneRenderer::Init(std::string& error) {
    program_ = BuildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    shadowProgram_ = BuildProgram(kShadowVertex, kShadowFragment, error);
    if (!shadowProgram_) return false;
    skyProgram_ = BuildProgram(kSkyVertex, kSkyFragment, error);
    if (!skyProgram_) return false;
    auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
    u_ = {at("uViewProjection"), at("uModel"), at("uNormalMatrix"), at("uLightViewProjection"), at("uNormalOffset"),
          at("uPaint"), at("uEmission"), at("uShininess"), at("uLook"), at("uSize"), at("uScroll"),
          at("uEye"), at("uToSun"), at("uSunColor"), at("uSky"), at("uHorizon"), at("uGround"), at("uFogDensity"),
          at("uHighlights"), at("uShadowMap"), at("uShadowTaps"), at("uShadowTexel")};
    shadowMvp_ = glGetUniformLocation(shadowProgram_, "uMvp");
    skyInverse_ = glGetUniformLocation(skyProgram_, "uInverse");
    skyEye_ = glGetUniformLocation(skyProgram_, "uEye");
    skyTop_ = glGetUniformLocation(skyProgram_, "uTop");
    skyHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
    skyToSun_ = glGetUniformLocation(skyProgram_, "uToSun");
    skySun_ = glGetUniformLocation(skyProgram_, "uSun");
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(std::string_view name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    Shape shape = BuildShape(name);
    if (!shape.known && reportedUnknown_.insert(std::string(name)).second)
        engine::Log::Warning("The shape '" + std::string(name) + "' is unknown: a box of its size stands in");
    GpuMesh m;
    m.look = shape.look;
    m.paint = shape.paint;
    m.ownPaint = shape.ownPaint;
    m.castsShadow = shape.castsShadow;
    float r2 = 0;
    for (const Vertex& v : shape.mesh.vertices)
        r2 = std::max(r2, v.position[0] * v.position[0] + v.position[1] * v.position[1] + v.position[2] * v.position[2]);
    m.radius = std::sqrt(r2);
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.mesh.vertices.size() * sizeof(Vertex)),
                 shape.mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.mesh.indices.size() * sizeof(std::uint32_t)),
                 shape.mesh.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, paint)));
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(shape.mesh.indices.size());
    return meshes_.emplace(std::string(name), m).first->second;
}

void SceneRenderer::ReleaseTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteRenderbuffers(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

void SceneRenderer::EnsureTarget(Target& t, int width, int height, int samples, bool withDepth) {
    if (t.fbo && t.width == width && t.height == height && t.samples == samples) return;
    ReleaseTarget(t);
    t.width = width;
    t.height = height;
    t.samples = samples;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    if (withDepth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Log::Warning("The offscreen picture could not be made; drawing may be missing");
}

void SceneRenderer::EnsureShadowMap(int size) {
    if (shadowTexture_ && shadowSize_ == size) return;
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    shadowSize_ = size;
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

void SceneRenderer::Gather(engine::Engine& engine, const Quality& q) {
    opaque_.clear();
    transparent_.clear();
    const auto planes = Planes(view_.viewProjection);
    const float reach = q.drawDistance;
    for (engine::Object* o : engine.AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        auto* mr = o->GetComponent<engine::MeshRenderer>();
        if (!mr || !mr->enabled()) continue;
        const GpuMesh& mesh = MeshFor(mr->shape);
        const glm::mat4 model = ToGlm(o->WorldMatrix()) * glm::scale(glm::mat4(1), V(mr->size));
        const glm::vec3 center(model[3]);
        const float stretch = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                        glm::length(glm::vec3(model[2]))});
        const float radius = mesh.radius * stretch;
        if (Outside(planes, center, radius)) continue;
        const float depth = glm::dot(center - view_.eye, view_.forward);
        if (depth - radius > reach) continue;
        const bool see = mr->transparent || mesh.look == Look::Shield || mesh.look == Look::Smoke;
        (see ? transparent_ : opaque_).push_back({&mesh, mr, model, depth});
    }
    // Near things first, so that hidden pixels are never shaded; glass and smoke last,
    // far to near.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void SceneRenderer::DrawShadows(const Quality& q, glm::vec3 toSun) {
    EnsureShadowMap(q.shadowMap);
    // The shadows cover the stretch of road just ahead of the camera, snapped to whole
    // texels so that they do not crawl as the camera moves.
    glm::vec3 focus = view_.eye + glm::normalize(glm::vec3(view_.forward.x, 0, view_.forward.z) + glm::vec3(0, 1e-4f, 0)) *
                                      (q.shadowRadius * 0.6f);
    focus.y = 0;
    const glm::vec3 up = std::abs(toSun.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAt(focus + toSun * 120.0f, focus, up);
    const float r = q.shadowRadius;
    const float texel = 2 * r / static_cast<float>(q.shadowMap);
    glm::vec4 origin = lightView * glm::vec4(focus, 1);
    const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
    lightView = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0)) * lightView;
    lightViewProjection_ = glm::ortho(-r, r, -r, r, 1.0f, 260.0f) * lightView;
    shadowTexel_ = 1.0f / static_cast<float>(q.shadowMap);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, q.shadowMap, q.shadowMap);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProgram_);
    const auto planes = Planes(lightViewProjection_);
    for (const Item& it : opaque_) {
        if (!it.mesh->castsShadow) continue;
        const glm::vec3 c(it.model[3]);
        if (Outside(planes, c, it.mesh->radius * glm::length(glm::vec3(it.model[0]) + glm::vec3(it.model[1]) +
                                                              glm::vec3(it.model[2]))))
            continue;
        const glm::mat4 mvp = lightViewProjection_ * it.model;
        glUniformMatrix4fv(shadowMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
        glBindVertexArray(it.mesh->vao);
        glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawItems(const std::vector<Item>& items, bool transparent, double time) {
    for (const Item& it : items) {
        const GpuMesh& m = *it.mesh;
        const engine::MeshRenderer& mr = *it.renderer;
        const engine::Material* mat = mr.material;
        engine::Color paint = m.paint;
        if (mat) {
            if (m.ownPaint) paint.a = mat->color.a;
            else paint = mat->color;
        }
        if (!transparent) paint.a = 1;
        const glm::vec3 emission = mat ? Rgb(mat->emission) : glm::vec3(0);
        const float shininess = mat ? mat->shininess : 0.3f;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(it.model));
        glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(u_.paint, paint.r, paint.g, paint.b, paint.a);
        glUniform3f(u_.emission, emission.x, emission.y, emission.z);
        glUniform1f(u_.shininess, shininess);
        glUniform1i(u_.look, static_cast<int>(m.look));
        if (m.look == Look::Road) {
            const glm::vec3 size(glm::length(glm::vec3(it.model[0])), glm::length(glm::vec3(it.model[1])),
                                 glm::length(glm::vec3(it.model[2])));
            glUniform3f(u_.size, size.x, size.y, size.z);
            glUniform1f(u_.scroll, static_cast<float>(std::fmod(time * kRoadSpeed, 600.0)));
        }
        // A mirrored object turns its faces inside out.
        glFrontFace(glm::determinant(glm::mat3(it.model)) < 0 ? GL_CCW : GL_CW);
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
        ++drawn_;
    }
    glFrontFace(GL_CW);
}

void SceneRenderer::Draw(engine::Engine& engine, int width, int height) {
    drawn_ = 0;
    const Quality q = QualityFor(engine.qualityLevel());
    const int sw = std::max(1, static_cast<int>(static_cast<float>(width) * q.renderScale + 0.5f));
    const int sh = std::max(1, static_cast<int>(static_cast<float>(height) * q.renderScale + 0.5f));

    // ---- the camera ---------------------------------------------------------------
    engine::Camera* camera = engine::Camera::Main();
    engine::Color background{0.45f, 0.7f, 0.95f, 1};
    glm::vec3 eye{0, 2, -6};
    engine::Quat rotation;
    float fov = 60, nearClip = 0.1f, farClip = 500;
    if (camera) {
        background = camera->background;
        eye = V(camera->object().position());
        rotation = camera->object().rotation();
        fov = std::clamp(camera->fieldOfView, 1.0f, 170.0f);
        nearClip = std::max(camera->nearClip, 0.01f);
        farClip = std::max(camera->farClip, nearClip + 1);
    }
    // The camera looks along its own +z with +x to its right: in the picture's terms
    // that is a mirror of the usual right-handed view, so faces wind the other way.
    const glm::vec3 right = V(rotation.Rotate({1, 0, 0})), up = V(rotation.Rotate({0, 1, 0})),
                    forward = V(rotation.Rotate({0, 0, 1}));
    glm::mat4 viewMatrix(1);
    for (int i = 0; i < 3; ++i) {
        viewMatrix[i][0] = right[i];
        viewMatrix[i][1] = up[i];
        viewMatrix[i][2] = -forward[i];
    }
    viewMatrix[3] = glm::vec4(-glm::dot(right, eye), -glm::dot(up, eye), glm::dot(forward, eye), 1);
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const glm::mat4 projection = glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
    view_.viewProjection = projection * viewMatrix;
    view_.eye = eye;
    view_.forward = forward;
    view_.width = static_cast<float>(width);
    view_.height = static_cast<float>(height);
    view_.pixelsPerUnitAtOneMetre = static_cast<float>(height) * 0.5f / std::tan(glm::radians(fov) * 0.5f);
    view_.valid = true;

    // ---- the sun --------------------------------------------------------------------
    glm::vec3 toSun = glm::normalize(glm::vec3(0.4f, 1, -0.5f));
    glm::vec3 sunColor(0.85f, 0.82f, 0.76f);
    for (engine::Object* o : engine.AllObjects()) {
        auto* light = o->activeInHierarchy() ? o->GetComponent<engine::Light>() : nullptr;
        if (!light || !light->enabled()) continue;
        const glm::vec3 d = V(light->direction);
        if (glm::length(d) > 1e-5f) toSun = -glm::normalize(d);
        sunColor = Rgb(light->color) * light->intensity * 0.85f;
        break;
    }
    const glm::vec3 sky = Rgb(background);
    const glm::vec3 horizon = glm::mix(sky, glm::vec3(1.0f, 0.97f, 0.92f), 0.55f);
    const glm::vec3 ambientSky = glm::mix(sky, glm::vec3(1), 0.35f) * 0.5f;
    const glm::vec3 ambientGround = glm::vec3(0.32f, 0.3f, 0.26f) * 0.55f;

    Gather(engine, q);
    const bool shadows = q.shadowMap > 0 && toSun.y > 0.05f;
    if (shadows) DrawShadows(q, toSun);

    // ---- the picture ----------------------------------------------------------------
    const bool direct = q.renderScale == 1.0f && q.multisample == 0;
    if (direct) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        EnsureTarget(scene_, sw, sh, q.multisample, true);
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    }
    glViewport(0, 0, sw, sh);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    glUseProgram(program_);
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(view_.viewProjection));
    glUniformMatrix4fv(u_.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
    glUniform1f(u_.normalOffset, shadows ? 2 * q.shadowRadius / static_cast<float>(q.shadowMap) * 1.5f : 0);
    glUniform3f(u_.eye, eye.x, eye.y, eye.z);
    glUniform3f(u_.toSun, toSun.x, toSun.y, toSun.z);
    glUniform3f(u_.sunColor, sunColor.x, sunColor.y, sunColor.z);
    glUniform3f(u_.sky, ambientSky.x, ambientSky.y, ambientSky.z);
    glUniform3f(u_.ground, ambientGround.x, ambientGround.y, ambientGround.z);
    glUniform3f(u_.horizon, horizon.x, horizon.y, horizon.z);
    glUniform1f(u_.fogDensity, q.fogDensity);
    glUniform1f(u_.highlights, q.highlights ? 1.0f : 0.0f);
    glUniform1i(u_.shadowTaps, shadows ? q.shadowTaps : 0);
    glUniform1f(u_.shadowTexel, shadowTexel_);
    glUniform1i(u_.shadowMap, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
    DrawItems(opaque_, false, engine.time());

    // The sky fills only what no object covers.
    glUseProgram(skyProgram_);
    const glm::mat4 inverse = glm::inverse(view_.viewProjection);
    glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3f(skyEye_, eye.x, eye.y, eye.z);
    glUniform3f(skyTop_, sky.x, sky.y, sky.z);
    glUniform3f(skyHorizon_, horizon.x, horizon.y, horizon.z);
    glUniform3f(skyToSun_, toSun.x, toSun.y, toSun.z);
    glUniform3f(skySun_, sunColor.x, sunColor.y, sunColor.z);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);

    if (!transparent_.empty()) {
        glUseProgram(program_);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawItems(transparent_, true, engine.time());
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);

    // ---- onto the window --------------------------------------------------------------
    if (!direct) {
        GLuint source = scene_.fbo;
        if (q.multisample > 0 && (sw != width || sh != height)) {
            EnsureTarget(resolved_, sw, sh, 0, false);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
            glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = resolved_.fbo;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          sw == width && sh == height ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
}

}  // namespace platform::desktop
