// SPDX-License-Identifier: MIT
#include "platform/desktop/imgui_gl.h"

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
void main() {
    vUv = aUv;
    vColor = aColor;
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
    static int marker;
    return &marker;
}

ImTextureID SolidColour() {
    static int marker;
    return &marker;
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
            if (const GLuint wanted = solid ? solid_ : plain ? plain_ : program_; wanted != current) {
                current = wanted;
                glUseProgram(wanted);
            }
            if (!plain && !solid)
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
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
