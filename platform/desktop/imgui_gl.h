// SPDX-License-Identifier: MIT
#pragma once
// Puts Dear ImGui's draw lists (the widgets, the names, the words) on the screen with
// OpenGL 3.3, through the same loader as the 3D picture.
#include <imgui.h>

#include <string>
#include <vector>

#include "platform/desktop/gl.h"

namespace platform::desktop {

// The texture of draw commands that are plain colour (panels, buttons, sprites): they are
// drawn without looking anything up in the font atlas, which a software rasteriser does
// for every pixel. Only words need the atlas. PlainColour() smooths the round outlines
// that FillEllipse and FillRounded carry in their uv; SolidColour() is for everything
// else, one colour a corner and nothing to smooth, for the least a pixel can cost: at
// 1920x1080 the race's smoothing shader cost about 6 million instructions a frame (of
// 167) when it ran on every widget pixel, the panels' and the top bar's included.
ImTextureID PlainColour();
ImTextureID SolidColour();

// Words with a drop shadow are drawn in one pass: the letters' command carries this
// texture (the font atlas, and how many whole pixels right and down the shadow falls),
// each glyph's quad is stretched over its shadow (StretchOverShadow), and the shader lays
// the shadow under the letter with one more look at the atlas. Drawn as a second copy of
// the words, the shadows cost the race at 1920x1080 about 6 million instructions a frame.
inline constexpr int kMostDrop = 8;  // pixels, each way
ImTextureID ShadowedLetters(int right, int down);
ImVec2 DropOf(ImTextureID texture);  // (0, 0) for any other texture
// The glyphs' quads from `begin`, their six indices each from `indices`.
void StretchOverShadow(ImDrawVert* begin, ImDrawVert* end, ImDrawIdx* indices, ImVec2 drop);

// Dear ImGui fills every convex polygon (the icons' outlines) as a fan of slivers from its
// first corner.
// A software rasteriser pays for each 4x4 block of pixels that every sliver touches, and
// near the fan's hub a block is touched by a dozen of them. This lays the same corners
// out as a zigzag across the shape instead: as many triangles, each wide, each block
// touched once or twice. Runs of at least three fan triangles are changed in place; the
// count of indices and everything else stay as they are. One draw command at a time:
// indices of different commands may count from different first vertices.
void UnfanIndices(ImDrawIdx* indices, int count);

class ImGuiGl {
public:
    ImGuiGl() = default;
    ~ImGuiGl();
    ImGuiGl(const ImGuiGl&) = delete;
    ImGuiGl& operator=(const ImGuiGl&) = delete;

    // Uploads the font atlas of the current context; needs a current GL context.
    bool Init(std::string& error);
    void Render(const ImDrawData* data, int width, int height);

private:
    GLuint solid_ = 0;
    GLint solidProjection_ = -1;
    GLuint shadowed_ = 0;
    GLint shadowedProjection_ = -1, shadowedTexture_ = -1, shadowedDrop_ = -1;
    GLuint program_ = 0, plain_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, atlas_ = 0;
    GLint projection_ = -1, plainProjection_ = -1, texture_ = -1;
    std::vector<ImDrawIdx> indices_;
};

}  // namespace platform::desktop
