#pragma once
// The scripted driver: runs the game at the fixed step from one command a line.
//
//   press OPERATION [ARG]        a finger on the centre of the visible button bound to it
//   press @Path/To/Button        the same, for the button on that object
//   call CLASS OPERATION [ARG]   that operation of the live component of CLASS
//   frames N | seconds S         advance at the fixed step
//   focus lost | focus gained    the app's focus-change notification
//   dump                         the state as one JSON line
//   quit
//
// ARG: true, false, a whole number, a number with a point, or a text ("in quotes" when
// it holds spaces). `#` starts a comment. A bad command prints an error line naming the
// line number and the game goes on.
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/runner/dump.h"
#include "engine/value.h"

namespace engine {
class Engine;
}

namespace app {

class Driver {
public:
    Driver(engine::Engine& engine, std::ostream& out, DumpConfig config = {});
    // Runs every line of `in`; returns when the script ends or says quit.
    void Run(std::istream& in);
    // One line; false once the script said quit.
    bool RunLine(std::string_view line, int number);
    void Advance(int frames);

private:
    void Error(int number, const std::string& what);
    engine::Engine& engine_;
    std::ostream& out_;
    DumpConfig config_;
};

// Reads a driver argument: true/false, a whole number, a number with a point, or a text.
engine::Value ParseArgument(std::string_view word);

}  // namespace app
