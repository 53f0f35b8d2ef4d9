// SPDX-License-Identifier: MIT
#pragma once
// One frame's picture: the 3D scene, then the names above the cars, then the widgets.
#include <memory>
#include <string>

#include "platform/desktop/fonts.h"
#include "platform/desktop/imgui_gl.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/widgets.h"

struct ImGuiContext;

namespace platform::desktop {

class Picture {
public:
    Picture() = default;
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Needs a current OpenGL 3.3 context.
    bool Init(std::string& error);
    void Draw(engine::Engine& engine, int width, int height, const engine::Button* held, float seconds);

    WidgetPainter& widgets() { return *widgets_; }
    // The catalogues of the languages are in `folder` (…/share/locale).
    void UseCatalogues(const std::string& folder);
    const Translator& translator() const { return translator_; }
    const SceneRenderer& scene() const { return scene_; }

private:
    ImGuiContext* context_ = nullptr;
    Fonts fonts_;
    std::unique_ptr<ImGuiGl> gl_;
    SceneRenderer scene_;
    std::unique_ptr<WidgetPainter> widgets_;
    Translator translator_;
};

// Saves the window's back buffer (before it is shown) as a PNG.
bool SaveScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace platform::desktop
