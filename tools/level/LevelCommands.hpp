// LevelCommands: the commands of the skyvane-level tool, as functions so tests can run them.
// Each takes the words after the command name and returns the exit code (0 fine, 1 a problem with the level);
// bad arguments throw UsageError (exit code 2).
#pragma once
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace Skyvane::LevelTool {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Context {
    std::string assets;          // assets root; empty = the default one
    std::ostream* out = nullptr; // standard output when null
    std::ostream* err = nullptr; // standard error when null
};

using Command = int (*)(Context&, const std::vector<std::string>&);

int Info(Context& context, const std::vector<std::string>& args);
int LockYCommand(Context& context, const std::vector<std::string>& args);
int Validate(Context& context, const std::vector<std::string>& args);
int ParseQuotes(Context& context, const std::vector<std::string>& args);
int Fill(Context& context, const std::vector<std::string>& args);
// generate --world N --index K [--seed S] [--out NAME] [--force]: writes a new level scene and validates it.
int Generate(Context& context, const std::vector<std::string>& args);

}  // namespace Skyvane::LevelTool
