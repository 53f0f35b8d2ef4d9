// SPDX-License-Identifier: MIT
#include "app/runner/options.h"

#include "app/runner/words.h"

namespace app {

// Turns the command line into an Options value and holds the help text that describes it.
// ParseOptions goes through the arguments from left to right and stops at the first one it cannot
// accept, leaving a message in the result's error. It opens no file or folder named there, so a
// bad path passes through. The options read before an error stay set, so a caller has to look at
// the error before using them. The help text is written by hand, apart from the parser, and a new
// option has to be added to both.
std::string HelpText() {
    return "Usage: cinco-carriles [options]\n"
           "\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --headless           run without a window, at the fixed step of 1/60 s\n"
           "  --script FILE|-      read driver commands from FILE (or standard input)\n"
           "  --seed N             fix every random draw of the run\n"
           "  --data-dir DIR       keep the profile in DIR instead of\n"
           "                       $XDG_DATA_HOME/cinco-carriles (~/.local/share/cinco-carriles)\n"
           "  --assets DIR         read scenes and templates from DIR\n"
           "  --frames N           stop once N frames have run in all, the script's among\n"
           "                       them: a script still running at frame N stops there,\n"
           "                       and after a shorter one the game runs on to frame N\n"
           "  --replay FILE        play back a race's replay frame for frame (headless: then\n"
           "                       print the digest of the state it ends in)\n"
           "  --digest             at the end of the run, print the digest of the state it\n"
           "                       ends in, as a replay of it prints\n"
           "  --screenshot FILE    save the picture after the last frame as a PNG and exit\n"
           "  --window WxH         window size (default: as it was left, else 1280x720)\n"
           "  --fullscreen         start in full screen\n"
           "  --verbose            also print information lines of the log\n"
           "\n"
           "A script runs first, at the fixed step (in a window, undrawn); then the game\n"
           "runs on: headless to the last frame, in a window to it or until it is closed.\n"
           "\n"
           "Exit codes: 0 done; 1 the game could not start (a broken scene or template,\n"
           "the profile's folder, the picture); 2 a bad command line, an unreadable script,\n"
           "or no display to open the window on.\n";
}

// The arguments must come without the program's name, which would be refused as an unknown option.
// When an option is repeated, the later value replaces the earlier one.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Fetches the value after an option and moves the caller's index onto it. Null means the error
    // is already set, so callers must not overwrite it. The value is taken whatever it looks like,
    // which lets "-" through as a script.
    auto need = [&](std::size_t& i, const std::string& name) -> const std::string* {
        // With two arguments and i at 1, i + 1 is 2 and no value is left.
        if (i + 1 >= args.size()) {
            r.error = name + " needs a value";
            return nullptr;
        }
        // Leaves i on the value, and the loop's own step then goes past it.
        return &args[++i];
    };
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--digest")
            o.digest = true;
        else if (a == "--fullscreen")
            o.fullscreen = o.windowGiven = true;
        else if (a == "--seed") {
            const std::string* v = need(i, a);
            std::uint64_t seed = 0;
            // A null v skips both branches, which keeps the message set by need.
            if (v && !ReadNumber(*v, seed))
                r.error = "--seed takes a whole number, not '" + *v + "'";
            else if (v)
                o.seed = seed;
        } else if (a == "--script") {
            if (const std::string* v = need(i, a)) o.script = *v;
        } else if (a == "--data-dir") {
            if (const std::string* v = need(i, a)) o.dataDir = *v;
            // An empty folder would read as the default one, so it is refused; the first test
            // keeps need's own message when the value is missing.
            if (r.error.empty() && o.dataDir.empty()) r.error = "--data-dir needs a folder";
        } else if (a == "--assets") {
            if (const std::string* v = need(i, a)) o.assetsDir = *v;
        } else if (a == "--frames") {
            const std::string* v = need(i, a);
            int n = 0;
            // Zero is accepted and differs from leaving the option out, which leaves frames
            // without a value.
            if (v && (!ReadNumber(*v, n) || n < 0))
                r.error = "--frames takes a whole number, not '" + *v + "'";
            else if (v)
                o.frames = n;
        } else if (a == "--replay") {
            if (const std::string* v = need(i, a)) o.replay = *v;
            // An empty name would look the same as no replay asked for.
            if (r.error.empty() && o.replay.empty()) r.error = "--replay needs a file";
        } else if (a == "--screenshot") {
            if (const std::string* v = need(i, a)) o.screenshot = *v;
        } else if (a == "--window") {
            const std::string* v = need(i, a);
            if (v) {
                // The first x splits the size: in 1280x720 it is at position 4, giving "1280"
                // before it and "720" from position 5.
                const auto x = v->find('x');
                int w = 0, h = 0;
                // The test for a missing x has to come first, since the two cuts rely on its
                // position. The width may be 160 to 16384 and the height 120 to 16384, ends
                // included.
                if (x == std::string::npos || !ReadNumber(v->substr(0, x), w) || !ReadNumber(v->substr(x + 1), h) ||
                    w < 160 || h < 120 || w > 16384 || h > 16384)
                    r.error = "--window takes a size such as 1280x720, not '" + *v + "'";
                else {
                    o.windowWidth = w;
                    o.windowHeight = h;
                    o.windowGiven = true;
                }
            }
        } else {
            // A bare word ends here too, as no positional arguments are taken.
            r.error = "unknown option '" + a + "'";
        }
    }
    return r;
}

}  // namespace app
