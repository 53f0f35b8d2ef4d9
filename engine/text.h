// SPDX-License-Identifier: MIT
#pragma once
// The game's own texts, as the code writes them into its widgets. The model always holds
// them in the game's own words; the painter puts them into the player's language at the
// moment it draws them, from the catalogues under po/, where every text is looked up whole.
//
//   Shown("Anuncios Eliminados")                      a text shown as it stands
//   Compose("Faltan %d de EXP para el siguiente nivel", n)
//                                                     a sentence with its numbers (%d) and
//                                                     names (%s) put in; %% is a percent sign
//
// Both only mark the text for the catalogues (tools/po/catalogo.py reads them out of the
// code); neither translates anything.
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

constexpr std::string_view Shown(std::string_view text) {
    return text;
}

namespace detail {
template <class T>
std::string AsText(const T& value) {
    if constexpr (std::is_integral_v<T>)
        return std::to_string(value);
    else
        return std::string(value);
}
void ComposeInto(std::string& out, std::string_view pattern, const std::string* pieces, std::size_t count);
}  // namespace detail

template <class... Pieces>
std::string Compose(std::string_view pattern, const Pieces&... pieces) {
    const std::string texts[] = {detail::AsText(pieces)..., std::string()};
    std::string out;
    detail::ComposeInto(out, pattern, texts, sizeof...(Pieces));
    return out;
}

}  // namespace engine
