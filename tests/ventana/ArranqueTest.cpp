// SPDX-License-Identifier: MIT
// The start of the game in a real window: the game starts on a thread of its own while the
// window opens, and the window shows the splash's dark ground before the game is handed
// over, the very picture the game's own first frame then draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "Scripts/Canvas/FadeIntroScript.h"
#include "app/desktop.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/desktop/gl.h"

namespace prueba {
namespace {

namespace fs = std::filesystem;

using Pixel = std::array<int, 3>;

// The middle of the picture the window was last given: its back buffer, which this driver
// keeps as it was through a swap (its front buffer reads back empty on a virtual display).
Pixel Shown() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    std::uint8_t rgba[4] = {};
    glReadPixels(w / 2, h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    return {rgba[0], rgba[1], rgba[2]};
}

TEST(Arranque, TheWindowShowsTheSplashsGroundBeforeTheGameIsHandedOverAndItsFirstFrameDrawsTheSame) {
    engine::Log::Process().SetEcho(false);
    const fs::path home = fs::temp_directory_path() / ("cinco-arranque-" + std::to_string(::getpid()));
    fs::remove_all(home);
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
        fs::create_directories(home / v);
        setenv(v, (home / v).c_str(), 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("CINCO_ADS", "nofill", 1);
    setenv("CINCO_PROBE_URL", "http://127.0.0.1:9/", 1);
    setenv("CINCO_PROBE_HTTP_URL", "http://127.0.0.1:9/", 1);

    // At the start of each of the first frames: how far the game is, and what the window
    // shows.
    std::vector<std::uint64_t> frames;
    std::vector<Pixel> shown;
    app::Hands hands;
    hands.beforeFrame = [&](engine::Engine& e) {
        frames.push_back(e.frameCount());
        shown.push_back(Shown());
        return shown.size() < 3;
    };
    app::Options o;
    o.windowWidth = 320;
    o.windowHeight = 180;
    o.seed = 7;
    ASSERT_EQ(app::RunDesktop(o, nullptr, nullptr, &hands), 0);
    fs::remove_all(home);

    ASSERT_EQ(shown.size(), 3u);
    const engine::Color c = FadeIntroScript::kFondo;
    const auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    const Pixel ground{byte(c.r), byte(c.g), byte(c.b)};
    EXPECT_EQ(frames[0], 0u) << "the game had run before its first frame";
    EXPECT_EQ(shown[0], ground) << "the window showed nothing before the game's first frame";
    // The splash's first card fades in later: its first frame is the same ground.
    EXPECT_EQ(frames[1], 1u);
    EXPECT_EQ(shown[1], ground) << "the game's first frame is not the ground shown before it";
}

}  // namespace
}  // namespace prueba
