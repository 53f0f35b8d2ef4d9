// SPDX-License-Identifier: MIT
#pragma once
// A quick reader for the plain JSON our data files are written in, building the very tree
// nlohmann's parser builds from the same text (same keys, the last of a repeated key kept,
// the same number types and values), several times faster. It reads only what it is sure
// of: a text with a mistake or anything unusual (an escape \u, an integer of more than 18
// digits, a number past what a double holds, nesting deeper than 200, a byte order mark)
// is left to the full parser, which also says where the mistake lies.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// True with the text's tree in `out`; false when the text is left to the full parser
// (`out` is then unspecified).
bool ReadPlainJson(std::string_view text, nlohmann::json& out);

}  // namespace engine
