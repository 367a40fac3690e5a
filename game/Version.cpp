// The game's version, shown by --help and the options screen.
namespace Skyvane {
const char* GameVersion() { return "0.1.0"; }
}  // namespace Skyvane
