// SPDX-License-Identifier: MIT
#pragma once
// Every sound of the game, made in code when the game starts: no sound files.
#include <string>
#include <string_view>
#include <vector>

namespace platform::desktop {

using Clip = std::vector<float>;  // one channel, -1..1

// The clips the game plays, by name.
const std::vector<std::string>& ClipNames();
// The clip of that name at `rate` samples a second; empty for an unknown name.
Clip Synthesize(std::string_view name, int rate);
// The rough side of that clip, blended in by a voice's grit: as long as the clip and in
// step with it. Empty for a clip that has none.
Clip SynthesizeRough(std::string_view name, int rate);
// What an unknown name plays: a soft blip.
Clip DefaultBlip(int rate);
// Clips made to repeat without a seam.
bool IsLoopClip(std::string_view name);

}  // namespace platform::desktop
