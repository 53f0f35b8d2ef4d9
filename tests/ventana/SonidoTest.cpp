// SPDX-License-Identifier: MIT
// Sound that survives its device: silent without one at launch, opened as soon as one
// appears, moved to the new default when it goes away; the window turns SDL's device
// events into the game's own, and the log says each change once.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/window.h"

namespace prueba {
namespace {

using platform::desktop::SdlAudio;
using platform::desktop::Window;
using platform::desktop::WindowEvent;

std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const auto& l : engine::Log::Process().Take()) out.push_back(l.text);
    return out;
}

int Count(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

TEST(Sonido, ComesWithTheFirstDeviceAndFollowsTheDefaultWhenItsOwnGoesAway) {
    engine::Log::Process().SetEcho(false);
    engine::Log::Process().Take();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Window window;  // SDL's event queue, through which the devices' comings and goings arrive
    std::string why;
    ASSERT_EQ(window.Open({320, 180, false}, why), Window::Opened::Yes) << why;
    Lines();

    std::atomic<bool> output{false};
    SdlAudio audio([&] { return output.load(); });
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.playing());
    auto lines = Lines();
    EXPECT_EQ(Count(lines, "No sound device"), 1) << ::testing::PrintToString(lines);
    // Sounds asked for while silent are taken without complaint.
    audio.Play(1, "boton", engine::VoiceTone{}, false, engine::AudioGroup::Effects);

    // A device appears: the window reports it, and the next frame opens it.
    output = true;
    SDL_Event e{};
    e.type = SDL_AUDIODEVICEADDED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    WindowEvent got;
    bool added = false;
    while (window.Poll(got)) added = added || got.kind == WindowEvent::Kind::AudioAdded;
    ASSERT_TRUE(added);
    audio.DeviceAdded();
    ASSERT_TRUE(audio.playing());
    audio.DeviceAdded();  // SDL tells of every device it finds: one is enough
    lines = Lines();
    EXPECT_EQ(Count(lines, "Sound through dummy"), 1) << ::testing::PrintToString(lines);

    // Another device going away changes nothing; ours going away moves to the default.
    const std::uint32_t first = audio.device();
    audio.DeviceRemoved(first + 100);
    EXPECT_EQ(audio.device(), first);
    e = SDL_Event{};
    e.type = SDL_AUDIODEVICEREMOVED;
    e.adevice.which = first;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    std::uint32_t removed = 0;
    while (window.Poll(got))
        if (got.kind == WindowEvent::Kind::AudioRemoved) removed = got.audioDevice;
    ASSERT_EQ(removed, first);
    audio.DeviceRemoved(removed);
    EXPECT_TRUE(audio.playing());
    lines = Lines();
    EXPECT_EQ(Count(lines, "went away"), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(Count(lines, "Sound through dummy"), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(Count(lines, "No sound device"), 0) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace prueba
