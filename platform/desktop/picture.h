// SPDX-License-Identifier: MIT
#pragma once
// One frame's picture: the 3D scene, then the names above the cars, then the widgets.
#include <cstdint>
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
    // `scale`: the 3D picture's share of the window each way (0.5 to 1); the widgets and
    // the words are always drawn at the window's own size.
    void Draw(engine::Engine& engine, int width, int height, const engine::Button* held, float seconds,
              float scale = 1);

    // Returns once the frame's picture is finished.
    void Finish() { glFinish(); }

    // A fingerprint of what the last frame showed: equal for two frames that look alike.
    std::uint64_t signature() const { return signature_; }

    // Counts the fragment shader's runs of each frame from now on (where the driver can):
    // false when it cannot.
    bool CountFragments();
    // Of the last frame: the 3D picture's runs and the widgets'.
    std::uint64_t sceneFragments() const { return fragments_[0]; }
    std::uint64_t widgetFragments() const { return fragments_[1]; }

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
    std::uint64_t signature_ = 0;
    unsigned omitted_ = 0;  // CINCO_OMIT's parts left out, for measuring
    GLuint queries_[2] = {0, 0};
    std::uint64_t fragments_[2] = {0, 0};
};

// Saves the window's back buffer (before it is shown) as a PNG.
bool SaveScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace platform::desktop
