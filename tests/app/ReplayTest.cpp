// SPDX-License-Identifier: MIT
// A replay file read back as it was written, and every damaged one refused with a clear
// reason.
#include <gtest/gtest.h>

#include <string>

#include "app/runner/replay.h"

namespace {

// Kept as one exact line because the damage table below cuts literal pieces out of it, such as
// "watchSeconds":5.0 and the four numbers of the tint. Spacing or number format changed here must
// be changed in those rows too.
constexpr const char* kAnAd =
    "anuncio 1 {\"body\":\"b\",\"headline\":\"h\",\"picture\":\"car\",\"response\":\"r\","
    "\"reward\":{\"amount\":1000.0,\"type\":\"monedas\"},\"tint\":[1.0,0.5,0.0,1.0],\"watchSeconds\":5.0}";

// One run that uses every optional part of a replay: real frame times, a profile and a real world.
// The round trip and the damage table both start from it, and the table finds its places by
// searching the written text, so a value changed here can leave a row with nothing to replace.
app::Replay AWindowRun() {
    app::Replay r;
    r.version = CINCO_VERSION;
    // The largest 64-bit unsigned number, which neither a signed integer nor a double can hold
    // exactly.
    r.seed = 18446744073709551615ull;
    r.fixedStep = false;
    r.folder = "/home/ana/.local/share/cinco carriles";
    // Written in hexadecimal, beginning 00ff. The zero byte and the 0x0a, a line feed, would not
    // survive as raw characters in a format read line by line.
    r.profile = std::vector<std::uint8_t>{0x00, 0xff, 0x0a, 0x41};
    // Comes out as "mundo real datos house no-abren": ViaCarrierData is datos, and the true for
    // opensFail is no-abren.
    r.world = app::Replay::World{engine::NetworkReach::ViaCarrierData, "house", true};
    // Inputs go in frame order, and one frame may have several. Frame 3 is the last that can have
    // any here, since the run ends at 4.
    r.inputs = {{0, "pantalla 1280 720"},
                {1, "press SaltarIntro"},
                {1, "touch 640.5 360.25"},
                {2, "respuesta 1 falla \"Could not resolve host: a \\\"b\\\"\""},
                {2, kAnAd},
                {3, "red ninguna"},
                {3, "focus lost"}};
    // One time for each frame run, so four of them go with lastFrame 4; "fin 3" over the same four
    // is refused below. 1.0 / 60 has no exact decimal form, which makes the equality check on the
    // times a real test of the digits written.
    r.frameTimes = {1.0 / 60, 0.0331, 0.1, 0.000001};
    r.lastFrame = 4;
    return r;
}

TEST(Replay, AWindowRunReadsBackAsWritten) {
    const app::Replay written = AWindowRun();
    app::Replay read;
    std::string error;
    ASSERT_TRUE(app::ReadReplay(app::WriteReplay(written), read, error)) << error;
    EXPECT_EQ(read.version, written.version);
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_FALSE(read.fixedStep);
    EXPECT_EQ(read.folder, written.folder);
    EXPECT_EQ(read.profile, written.profile);
    // Asserted, not expected, because the next lines dereference the optional.
    ASSERT_TRUE(read.world);
    EXPECT_EQ(read.world->reachAtLaunch, engine::NetworkReach::ViaCarrierData);
    EXPECT_EQ(read.world->adService, "house");
    EXPECT_TRUE(read.world->opensFail);
    ASSERT_EQ(read.inputs.size(), written.inputs.size());
    for (std::size_t i = 0; i < read.inputs.size(); ++i) {
        EXPECT_EQ(read.inputs[i].frame, written.inputs[i].frame);
        EXPECT_EQ(read.inputs[i].line, written.inputs[i].line);
    }
    EXPECT_EQ(read.frameTimes, written.frameTimes);  // to the last bit
    EXPECT_EQ(read.lastFrame, 4u);
}

TEST(Replay, ADamagedFileIsRefusedWithItsReason) {
    const std::string good = app::WriteReplay(AWindowRun());
    // Changes only the first match. If `from` is missing, find gives npos and std::string::replace
    // throws std::out_of_range, so a stale row stops the test instead of passing unnoticed.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Each reason is a fragment of the message, enough to tell which check refused the file.
    // Dropping just the final newline counts as cut short, while ending on a whole line before
    // "fin" counts as having no end. The row with a zero byte passes its length, 17, because a
    // string built from the bare literal would stop at that byte.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "empty"},
        {"PK\x03\x04 not a replay\n", "not a replay"},
        {good.substr(0, good.size() - 1), "cut short"},
        {good.substr(0, good.find("fin")), "no end"},
        {good.substr(0, 40), "cut short"},
        {good + "1 press X\n", "after the end"},
        {replace("repeticion 2", "repeticion 3"), "format 3"},
        {replace("semilla ", "semilla -"), "seed"},
        {replace("paso real", "paso lento"), "step"},
        {replace("perfil 00ff", "perfil 0gff"), "hexadecimal"},
        {replace("perfil 00ff", "perfil 0ff"), "whole bytes"},
        {replace("version", "semilla"), "'version' was expected"},
        {replace("3 red ninguna", "2 red ninguna"), "where its frame's time"},
        {replace("1 touch", "0 touch"), "out of the order"},
        {replace("3 focus lost", "3 quit"), "not an input"},
        {replace("3 focus lost", "99999999999999999999 focus lost"), "neither"},
        {replace("fin 4", "fin 3"), "frame times for 3"},
        {replace("t 0.1", "t nan"), "frame time"},
        {replace("t 0.1", "t 5"), "frame time"},
        {replace("press SaltarIntro", std::string("press Salt\0rIntro", 17)), "control character"},
        {replace("press SaltarIntro", "press " + std::string(5000, 'x')), "longer than"},
        {replace("mundo real datos house no-abren", "mundo real marte house"), "the world is"},
        {replace("mundo real datos house no-abren", "mundo real datos house abren"), "the world is"},
        {replace("mundo real datos house no-abren", "mundo real datos ca$a"), "the world is"},
        {replace("mundo real datos house no-abren\n", ""), "'mundo' was expected"},
        {replace("mundo real datos house no-abren", "mundo guion"), "a script's"},
        {replace("red ninguna", "red wifi"), "local, datos or ninguna"},
        {replace("respuesta 1 falla", "respuesta 0 falla"), "the number of what it answers"},
        {replace("respuesta 1 falla \"", "respuesta 1 falla \"\\u00"), "JSON string"},
        {replace("respuesta 1 falla \"", "respuesta 1 \""), "'ok' or 'falla"},
        {replace("\"watchSeconds\":5.0", "\"watchSeconds\":\"5\""), "an ad is a JSON object"},
        {replace("[1.0,0.5,0.0,1.0]", "[1.0,0.5,0.0]"), "an ad is a JSON object"},
        {replace("anuncio 1 {", "anuncio 1 falla {"), "code, domain and message"},
    };
    for (const auto& c : cases) {
        app::Replay r;
        // Fresh for each row, so a message left by an earlier one cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(app::ReadReplay(c.text, r, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << "expected '" << c.reason << "' in: " << error;
    }
}

TEST(Replay, AFixedStepRunHasNoFrameTimesAndEndsWithinADayOfPlay) {
    app::Replay r;
    r.version = CINCO_VERSION;
    r.inputs = {{600, "press GMIniciarJuego"}};
    r.lastFrame = 6600;
    const std::string text = app::WriteReplay(r);
    app::Replay read;
    std::string error;
    ASSERT_TRUE(app::ReadReplay(text, read, error)) << error;
    EXPECT_TRUE(read.frameTimes.empty());
    EXPECT_FALSE(read.profile.has_value());

    // One frame past kMostFrames, the smallest count over the limit. The 8 is the length of "fin
    // 6600".
    std::string endless = text;
    endless.replace(endless.find("fin 6600"), 8, "fin " + std::to_string(app::Replay::kMostFrames + 1));
    EXPECT_FALSE(app::ReadReplay(endless, read, error));
    EXPECT_NE(error.find("a day of play"), std::string::npos) << error;
    std::string timed = text;
    // A length of 0 makes this an insertion: a single frame time just before the end line is
    // enough to have a fixed-step replay refused.
    timed.replace(timed.find("fin"), 0, "t 0.016\n");
    EXPECT_FALSE(app::ReadReplay(timed, read, error));
}

// The old format is made from the current one by lowering the number in the header and removing
// the world's line, which a replay with no world writes as "mundo guion". Both lengths are 12, the
// second counting its newline.
TEST(Replay, AReplayOfTheFirstFormatPlaysInTheScriptsWorld) {
    app::Replay r;
    r.version = CINCO_VERSION;
    r.inputs = {{10, "probe fail \"sin red\""}};
    r.lastFrame = 20;
    std::string text = app::WriteReplay(r);
    text.replace(text.find("repeticion 2"), 12, "repeticion 1");
    text.erase(text.find("mundo guion\n"), 12);
    app::Replay read;
    std::string error;
    ASSERT_TRUE(app::ReadReplay(text, read, error)) << error;
    // With no world line to read, the optional stays empty, just as it was in the replay written.
    EXPECT_FALSE(read.world);
    ASSERT_EQ(read.inputs.size(), 1u);
    EXPECT_EQ(read.inputs[0].line, "probe fail \"sin red\"");
}

TEST(Replay, AnotherVersionIsRefusedByName) {
    app::Replay r = AWindowRun();
    std::string error;
    EXPECT_TRUE(app::SameVersion(r, error));
    r.version = "0.0.1-otra";
    EXPECT_FALSE(app::SameVersion(r, error));
    // The message has to name both versions, the replay's and the running game's.
    EXPECT_NE(error.find("0.0.1-otra"), std::string::npos) << error;
    EXPECT_NE(error.find(CINCO_VERSION), std::string::npos) << error;
}

}  // namespace
