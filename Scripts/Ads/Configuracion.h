// SPDX-License-Identifier: MIT
#pragma once
// The ad configuration, fixed when the game is built: the ad unit ids of the two
// placements and the one keyword that every request carries.

namespace anuncios {

const char* UnidadIntersticial();
const char* UnidadBonificada();
const char* PalabraClave();

}  // namespace anuncios
