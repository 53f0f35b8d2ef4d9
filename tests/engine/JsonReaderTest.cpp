// SPDX-License-Identifier: MIT
// The quick reader of the data files builds the tree the full parser builds, or leaves the
// text to it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/json_reader.h"

namespace prueba {
namespace {

// The same tree, down to each number's type (1, -1 and 1.0 are three different things).
::testing::AssertionResult SameTree(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type()) return ::testing::AssertionFailure() << a.dump() << " against " << b.dump();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << a.dump() << " against " << b.dump();
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << ia.key() << " against " << ib.key();
            if (auto same = SameTree(*ia, *ib); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << a.dump() << " against " << b.dump();
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto same = SameTree(a[i], b[i]); !same) return same;
        return ::testing::AssertionSuccess();
    }
    // Bit for bit for doubles: the dump of the shortest round trip tells them apart.
    if (a.dump() != b.dump()) return ::testing::AssertionFailure() << a.dump() << " against " << b.dump();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ReadsAsTheParser(const std::string& text) {
    nlohmann::json quick;
    if (!engine::ReadPlainJson(text, quick)) return ::testing::AssertionFailure() << "left to the parser: " << text;
    return SameTree(quick, nlohmann::json::parse(text));
}

TEST(JsonReader, ReadsWhatTheParserReads) {
    const char* const texts[] = {
        R"({"objects": [], "b": true, "a": false, "n": null})",
        " \t\r\n[1, -1, 0, -0, 1.0, -0.0, 0.5, 1e3, 1E-3, 2.5e+2, 123456789012345678, -123456789012345678]\n",
        "[0.1, 0.7, 0.97, 2.2, 3.4028234663852886e38, 1.17549435e-38, 4.9e-324, 1.7976931348623157e308]",
        R"({"k": 1, "k": [2], "a": {"k": "x", "k": {"y": 3}}})",  // the last of a repeated key stays
        R"(["", "Sedán", "Policía", "ñ€𝄞", "\"\\\/\b\f\n\r\t", "a\tb"])",
        R"({"c": {"b": {"a": [[[]], {}]}}, "b": [], "a": {}})",
        "\"top\"",
        "42",
        "[true,false,null]",
    };
    for (const char* text : texts) EXPECT_TRUE(ReadsAsTheParser(text));
}

// Each of these is a mistake or something the reader does not handle: the parser has it.
TEST(JsonReader, LeavesTheRestToTheParser) {
    const std::string texts[] = {
        "",
        "   ",
        "{",
        R"({"a": 1,})",
        "[1,]",
        "[1 2]",
        R"({"a" 1})",
        R"({a: 1})",
        "[01]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[+1]",
        "[-]",
        "[1e999]",
        "[-1e999]",
        "[1234567890123456789]",
        "[18446744073709551616]",
        "[tru]",
        "[nul]",
        "[NaN]",
        "[\"\\u00e9\"]",
        "[\"\\x\"]",
        "[\"open]",
        std::string("[\"a\tb\"]").replace(3, 1, "\x01"),
        "[\"\xC3\"]",              // a sequence cut short
        "[\"\xC0\xAF\"]",          // an overlong slash
        "[\"\xED\xA0\x80\"]",      // a surrogate
        "[\"\xF4\x90\x80\x80\"]",  // past U+10FFFF
        "[\"\xFF\"]",
        "\xEF\xBB\xBF{}",  // a byte order mark
        "{} {}",
        "[1] x",
        std::string(201, '[') + std::string(201, ']'),
    };
    for (const std::string& text : texts) {
        nlohmann::json out;
        EXPECT_FALSE(engine::ReadPlainJson(text, out)) << text;
    }
    // Nesting up to the limit is still read.
    EXPECT_TRUE(ReadsAsTheParser(std::string(200, '[') + std::string(200, ']')));
}

TEST(JsonReader, ReadsEveryDataFileAsTheParser) {
    int files = 0;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CINCO_DATA_DIR) / folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_TRUE(ReadsAsTheParser(text)) << entry.path();
            ++files;
        }
    }
    EXPECT_GT(files, 2);
}

}  // namespace
}  // namespace prueba
