// SPDX-License-Identifier: MIT
#include "platform/desktop/picture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine.h"

namespace platform::desktop {

// Draws a frame as the 3D scene with one ImGui pass over it, names in the background list and
// canvases in the foreground one, then hashes both into a fingerprint. Init has to succeed before
// Draw, which uses the painter and renderer made there. Once counting is on, a pair of GL queries
// splits the fragment runs between scene and widgets. The screenshot reads the back buffer, so it
// has to come after Draw and before the swap.
Picture::~Picture() {
    if (queries_[0]) glDeleteQueries(2, queries_);
    // Members are destroyed only after this body, so these two are released by hand while the
    // ImGui context still exists.
    widgets_.reset();
    gl_.reset();
    if (context_) ImGui::DestroyContext(context_);
}

bool Picture::Init(std::string& error) {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (!fonts_.Load(error)) return false;
    gl_ = std::make_unique<ImGuiGl>();
    if (!gl_->Init(error)) return false;
    if (!scene_.Init(error)) return false;
    widgets_ = std::make_unique<WidgetPainter>(fonts_);
    widgets_->SetTranslator(&translator_);
    if (const char* omit = std::getenv("CINCO_OMIT"); omit && *omit) {
        omitted_ = OmittedParts(omit);
        scene_.Omit(omitted_);
    }
    return true;
}

void Picture::UseCatalogues(const std::string& folder) {
    // Init gave the painter this member's address; assigning in place keeps that address valid.
    translator_ = Translator(folder);
}

bool Picture::CountFragments() {
    if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return false;
    // A nonzero first name is also the switch that makes Draw count, and a second call keeps the
    // names it has.
    if (!queries_[0]) glGenQueries(2, queries_);
    return true;
}

void Picture::Draw(engine::Engine& engine, int width, int height, const engine::Button* held, float seconds,
                   float scale) {
    if (queries_[0]) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, queries_[0]);
    scene_.Draw(engine, width, height, scale);
    if (queries_[0]) {
        // OpenGL allows one active query per target, so the scene's must end before the widgets'
        // begins.
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, queries_[1]);
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui needs a time step above zero, even when two frames come at the same instant.
    io.DeltaTime = std::max(seconds, 1e-4f);
    ImGui::NewFrame();
    widgets_->BeginFrame();
    widgets_->DrawNames(engine, ImGui::GetBackgroundDrawList(), scene_.view());
    widgets_->DrawCanvases(engine, ImGui::GetForegroundDrawList(), held);
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    // Leaving the widgets out skips only their rendering: they are still laid out, and still count
    // in the signature.
    if (!(omitted_ & kOmitWidgets)) gl_->Render(data, width, height);
    if (queries_[0]) {
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        for (int i = 0; i < 2; ++i) {
            // Asking for the result waits until the GPU has it, so counting slows the frame.
            GLuint64 n = 0;
            glGetQueryObjectui64v(queries_[i], GL_QUERY_RESULT, &n);
            fragments_[i] = n;
        }
    }
    std::uint64_t h = scene_.signature();
    const int size[2] = {width, height};
    h = FoldBytes(h, size, sizeof size);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        h = FoldBytes(h, list->VtxBuffer.Data, static_cast<std::size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        h = FoldBytes(h, list->IdxBuffer.Data, static_cast<std::size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
    }
    signature_ = h;
}

bool SaveScreenshot(const std::string& path, int width, int height, std::string& error) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows start at the bottom; a PNG's at the top. The picture is opaque.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
        error = "the picture could not be written to " + path;
        return false;
    }
    return true;
}

}  // namespace platform::desktop
