#pragma once
// Puts Dear ImGui's draw lists (the widgets, the names, the words) on the screen with
// OpenGL 3.3, through the same loader as the 3D picture.
#include <imgui.h>

#include <string>

#include "platform/desktop/gl.h"

namespace platform::desktop {

// The texture of draw commands that are plain colour (panels, buttons, sprites): they are
// drawn without looking anything up in the font atlas, which a software rasteriser does
// for every pixel. Only words need the atlas.
ImTextureID PlainColour();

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
    GLuint program_ = 0, plain_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, atlas_ = 0;
    GLint projection_ = -1, plainProjection_ = -1, texture_ = -1;
};

}  // namespace platform::desktop
