// SPDX-License-Identifier: MIT
#include "platform/desktop/imgui_gl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace platform::desktop {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
noperspective out vec2 vUv;
noperspective out vec4 vColor;
flat out vec2 vCorner;  // the uv of a triangle's last corner, for shadowed letters
void main() {
    vUv = aUv;
    vColor = aColor;
    vCorner = aUv;
    gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

// The atlas holds white letters whose alpha is their coverage, four bytes a texel: the
// software rasteriser filters four-byte texels on a shorter path than one-byte ones (the
// race's HUD at 1920x1080 costs about 2.4 million instructions a frame less so, for the
// same picture to the byte). The picture is flat, so nothing needs correcting for
// perspective.
const char* kFragment = R"(#version 330 core
noperspective in vec2 vUv;
noperspective in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// A letter over its own shadow, as if the shadow (black, at 0.35 of the letter's alpha,
// uDrop pixels right and down) had been blended first: the same sum, in one pass. The
// glyph's uv runs evenly over its quad, so its slope per pixel finds the texel the shadow
// comes from, and the letter's own lower right corner, short of the stretched one by the
// drop: past it the letter's quad would not have reached (its edge texels would bleed
// into the stretch). Both triangles of a glyph end on the stretched corner, which the
// last vertex hands on unblended.
const char* kShadowedFragment = R"(#version 330 core
noperspective in vec2 vUv;
noperspective in vec4 vColor;
flat in vec2 vCorner;
uniform sampler2D uTexture;
uniform vec2 uDrop;
out vec4 fragColor;
void main() {
    vec2 perPixel = vec2(dFdx(vUv).x, -dFdy(vUv).y);  // right and down; window rows run up
    vec2 stretch = perPixel * uDrop;
    vec2 corner = vCorner - stretch;
    float letter = vUv.x < corner.x && vUv.y < corner.y ? vColor.a * texture(uTexture, vUv).a : 0.0;
    float shade = 0.35 * vColor.a * texture(uTexture, vUv - stretch).a;
    float alpha = letter + shade * (1.0 - letter);
    fragColor = vec4(vColor.rgb * (letter / max(alpha, 1e-6)), alpha);
}
)";

// Plain colour. Round shapes carry their outline in the uv, a length of 1 being the edge,
// smoothed over about a pixel; everything else has a constant uv near 0 and is solid.
const char* kPlainFragment = R"(#version 330 core
noperspective in vec2 vUv;
noperspective in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vUv);
    float inside = clamp((1.0 - d) / max(fwidth(d), 1e-6) + 0.5, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * inside);
}
)";

// One colour a corner, nothing to look up or smooth.
const char* kSolidFragment = R"(#version 330 core
noperspective in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

ImTextureID PlainColour() {
    // Only the address matters: it is a unique ID that Render compares and does not bind as a
    // texture.
    static int marker;
    return &marker;
}

ImTextureID SolidColour() {
    static int marker;
    return &marker;
}

namespace {
char dropMarkers[(kMostDrop + 1) * (kMostDrop + 1)];
}  // namespace

ImTextureID ShadowedLetters(int right, int down) {
    return &dropMarkers[std::clamp(right, 0, kMostDrop) * (kMostDrop + 1) + std::clamp(down, 0, kMostDrop)];
}

ImVec2 DropOf(ImTextureID texture) {
    const auto first = reinterpret_cast<std::uintptr_t>(dropMarkers), id = reinterpret_cast<std::uintptr_t>(texture);
    if (id < first || id >= first + sizeof dropMarkers) return {0, 0};
    const auto at = static_cast<int>(id - first);
    return {static_cast<float>(at / (kMostDrop + 1)), static_cast<float>(at % (kMostDrop + 1))};
}

void StretchOverShadow(ImDrawVert* begin, ImDrawVert* end, ImDrawIdx* indices, ImVec2 by) {
    // Each glyph is four corners; its uv grows evenly from its left and top edges.
    for (ImDrawVert* g = begin; g + 4 <= end; g += 4) {
        float x0 = g[0].pos.x, x1 = x0, y0 = g[0].pos.y, y1 = y0, u0 = g[0].uv.x, u1 = u0, v0 = g[0].uv.y, v1 = v0;
        for (int k = 1; k < 4; ++k) {
            if (g[k].pos.x < x0) x0 = g[k].pos.x, u0 = g[k].uv.x;
            if (g[k].pos.x > x1) x1 = g[k].pos.x, u1 = g[k].uv.x;
            if (g[k].pos.y < y0) y0 = g[k].pos.y, v0 = g[k].uv.y;
            if (g[k].pos.y > y1) y1 = g[k].pos.y, v1 = g[k].uv.y;
        }
        if (x1 <= x0 || y1 <= y0) continue;
        const float du = (u1 - u0) / (x1 - x0) * by.x, dv = (v1 - v0) / (y1 - y0) * by.y;
        for (int k = 0; k < 4; ++k) {
            if (g[k].pos.x == x1) g[k].pos.x += by.x, g[k].uv.x += du;
            if (g[k].pos.y == y1) g[k].pos.y += by.y, g[k].uv.y += dv;
        }
    }
    // Dear ImGui lays a glyph as (0 1 2) (0 2 3), its corners clockwise from the upper
    // left; the second goes round from 3, the same way, to end on 2 as the first does.
    for (ImDrawIdx* t = indices; begin + 4 <= end; begin += 4, t += 6) {
        t[3] = static_cast<ImDrawIdx>(t[0] + 3);
        t[4] = t[0];
        t[5] = static_cast<ImDrawIdx>(t[0] + 2);
    }
}

void UnfanIndices(ImDrawIdx* indices, int count) {
    thread_local std::vector<ImDrawIdx> ring;  // kept, so that a frame allocates nothing
    const int triangles = count / 3;
    const ImDrawIdx* in = indices;
    for (int t = 0; t < triangles;) {
        // A fan: (hub, a, b), (hub, b, c), (hub, c, d), ...
        int end = t + 1;
        while (end < triangles && in[end * 3] == in[t * 3] && in[end * 3 + 1] == in[end * 3 - 1]) ++end;
        if (end - t < 3) {
            t = end;
            continue;
        }
        ring.assign({in[t * 3], in[t * 3 + 1]});
        for (int k = t; k < end; ++k) ring.push_back(in[k * 3 + 2]);
        std::size_t lo = 0, hi = ring.size() - 1;
        ImDrawIdx* at = indices + static_cast<std::ptrdiff_t>(t) * 3;
        for (bool fromLo = true; hi - lo >= 2; fromLo = !fromLo) {
            *at++ = ring[lo];
            *at++ = fromLo ? ring[lo + 1] : ring[hi - 1];
            *at++ = ring[hi];
            if (fromLo)
                ++lo;
            else
                --hi;
        }
        t = end;
    }
}

ImGuiGl::~ImGuiGl() {
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    if (shadowed_) glDeleteProgram(shadowed_);
    if (plain_) glDeleteProgram(plain_);
    if (solid_) glDeleteProgram(solid_);
}

bool ImGuiGl::Init(std::string& error) {
    program_ = BuildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    plain_ = BuildProgram(kVertex, kPlainFragment, error);
    if (!plain_) return false;
    solid_ = BuildProgram(kVertex, kSolidFragment, error);
    if (!solid_) return false;
    shadowed_ = BuildProgram(kVertex, kShadowedFragment, error);
    if (!shadowed_) return false;
    shadowedProjection_ = glGetUniformLocation(shadowed_, "uProjection");
    shadowedTexture_ = glGetUniformLocation(shadowed_, "uTexture");
    shadowedDrop_ = glGetUniformLocation(shadowed_, "uDrop");
    projection_ = glGetUniformLocation(program_, "uProjection");
    plainProjection_ = glGetUniformLocation(plain_, "uProjection");
    solidProjection_ = glGetUniformLocation(solid_, "uProjection");
    texture_ = glGetUniformLocation(program_, "uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    constexpr GLsizei stride = sizeof(ImDrawVert);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, BufferOffset(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(atlas_)));
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    return true;
}

void ImGuiGl::Render(const ImDrawData* data, int width, int height) {
    if (!data || data->CmdListsCount == 0) return;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Pixels, y down, to clip space.
    const float projection[16] = {2 / w, 0, 0, 0, 0, -2 / h, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
    glUseProgram(plain_);
    glUniformMatrix4fv(plainProjection_, 1, GL_FALSE, projection);
    glUseProgram(solid_);
    glUniformMatrix4fv(solidProjection_, 1, GL_FALSE, projection);
    glUseProgram(shadowed_);
    glUniformMatrix4fv(shadowedProjection_, 1, GL_FALSE, projection);
    glUniform1i(shadowedTexture_, 0);
    ImVec2 drop{-1, -1};
    glUseProgram(program_);
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    glUniform1i(texture_, 0);
    GLuint current = program_;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        indices_.assign(list->IdxBuffer.Data, list->IdxBuffer.Data + list->IdxBuffer.Size);
        for (const ImDrawCmd& cmd : list->CmdBuffer)
            if (!cmd.UserCallback && cmd.IdxOffset + cmd.ElemCount <= indices_.size())
                UnfanIndices(indices_.data() + cmd.IdxOffset, static_cast<int>(cmd.ElemCount));
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(ImDrawIdx)),
                     indices_.data(), GL_STREAM_DRAW);
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list->CmdBuffer[c];
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const ImVec4 clip = cmd.ClipRect;
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(h - clip.w), static_cast<GLsizei>(clip.z - clip.x),
                      static_cast<GLsizei>(clip.w - clip.y));
            const bool plain = cmd.GetTexID() == PlainColour(), solid = cmd.GetTexID() == SolidColour();
            const ImVec2 shadowDrop = DropOf(cmd.GetTexID());
            const bool shadowed = shadowDrop.x > 0 || shadowDrop.y > 0;
            const GLuint wanted = solid ? solid_ : plain ? plain_ : shadowed ? shadowed_ : program_;
            if (wanted != current) {
                current = wanted;
                glUseProgram(wanted);
            }
            if (shadowed) {
                if (shadowDrop.x != drop.x || shadowDrop.y != drop.y) {
                    drop = shadowDrop;
                    glUniform2f(shadowedDrop_, drop.x, drop.y);
                }
                glBindTexture(GL_TEXTURE_2D, atlas_);
            } else if (!plain && !solid) {
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
            }
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                                     BufferOffset(cmd.IdxOffset * sizeof(ImDrawIdx)),
                                     static_cast<GLint>(cmd.VtxOffset));
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace platform::desktop
