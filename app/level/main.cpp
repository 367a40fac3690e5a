// skyvane-level: the level builder's command-line tool for Skyvane's JSON scene files.
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tools/level/LevelCommands.hpp"

using namespace Skyvane::LevelTool;

namespace {
const std::string usage = R"(usage: skyvane-level [--assets DIR] COMMAND [ARGS]
commands:
  info SCENE... [--fps N] [--seed S] [--svg FILE]
                             flight time and length of the path, then an autopilot race: each
                             bird's finishing time and the player's place; --svg draws the side view
  lock-y SCENE SPLINE        level the spline's end points to the height of its first one
  validate SCENE             load the scene, check references, place the boosters, race it at
                             30, 60 and 120 fps (every bird must finish); exit 0 or 1
  parse-quotes [FILE]        the loading screen's quotes as JSON (default text/quotes.txt)
  fill SCENE OBJECT [--seed N]  fill a RandomizatorFiller's box with copies of its Prefabs
  generate --world N --index K [--seed S] [--out NAME] [--force]
                             write a new level scene (assets/scenes/NAME.json) and validate it
SCENE is a scene name (assets/scenes/NAME.json) or a path to a .json file.
Every command takes --help.
)";
}

// Returns the command's own result, 2 for a command line it can't use, or 1 when the command
// throws another std::exception.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string assets;
    // Counts only in front of the command; further back, --assets stays among the command's own
    // arguments. With no folder after it, it ends as an unknown command.
    if (args.size() >= 2 && args[0] == "--assets") {
        assets = args[1];
        // Both words go, so args[0] is the command from here on.
        args.erase(args.begin(), args.begin() + 2);
    }
    // empty() has to be tested before args[0] is read. Requested help goes to standard output with
    // 0, a missing command to standard error with 2.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? std::cerr : std::cout) << usage;
        return args.empty() ? 2 : 0;
    }
    const std::map<std::string, Command> commands = {
        {"info", Info}, {"lock-y", LockYCommand}, {"validate", Validate},
        {"parse-quotes", ParseQuotes}, {"fill", Fill}, {"generate", Generate},
    };
    auto it = commands.find(args[0]);
    if (it == commands.end()) {
        std::cerr << "skyvane-level: unknown command " << args[0] << " (see --help)\n";
        return 2;
    }
    Context context;
    context.assets = assets;
    // A --help after the command's name is passed on to the command, since the test above looks
    // only at args[0].
    std::vector<std::string> rest(args.begin() + 1, args.end());
    try {
        return it->second(context, rest);
    } catch (const UsageError& e) {
        std::cerr << "skyvane-level " << args[0] << ": " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "skyvane-level " << args[0] << ": " << e.what() << '\n';
        return 1;
    }
}
