/*
 * Turns argv into a filled RunnerOptions, or into one line of error text, and builds the help
 * text. Parse walks the arguments once from left to right, converts numbers through two strict
 * helpers and checks each range on the spot, so the first bad option ends the walk. Rules that
 * involve several options wait until the walk is over. Nothing is printed and no file is opened
 * here; the caller does that with the result.
 */
#include "RunnerOptions.hpp"

#include <charconv>
#include <cstring>

namespace Skyvane {
namespace {
// A window side outside this range is a typing mistake; a bigger one would not even fit an int's pixel count.
constexpr long long MinWindowSide = 64;
constexpr long long MaxWindowSide = 16384;

// True only if the whole text is one number: "12x" stops at the x and fails, as do empty text, a
// leading space or plus, and a value too big for long long. out may already be written when it
// fails, as with 12 here.
bool ToLong(const std::string& s, long long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}
// stof throws on text without a number and on overflow, and stops quietly at trailing text, so
// "0.5s" uses 3 of 4 characters and fails. It accepts "nan" and "inf", which leaves those to the
// caller's range test.
bool ToFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
}  // namespace

std::string RunnerOptions::Usage() {
    std::string usage = R"(usage: skyvane [options]
  --headless          run without a window (null renderer, fixed frame step)
  --frames N          stop after N frames (headless default: 3600; 36000 with --autopilot)
  --dt SECONDS        game time per frame (default 1/60)
  --scene NAME        start in assets/scenes/NAME.json instead of the boot scene
  --data-dir DIR      keep preferences and analytics in DIR instead of the user's data folder
  --assets DIR        read the game's data from DIR
  --input FILE        scripted touches, one per line: FRAME PHASE X Y [FINGER]
                      (PHASE: began moved stationary ended canceled; X, Y in pixels of a
                      1080x1920 screen, origin bottom-left; FINGER tells contacts apart)
  --autopilot         a pilot plays the game like a player would
  --seed N            seed the race's random draws (bots' skins, speeds and height offsets), so two
                      runs with the same options give the same race; without it every run differs
  --trace FILE        write JSON lines of game events to FILE (- for standard output)
  --screenshot FILE   with --frames N, in the window: write frame N as a PNG (each frame
                      then advances the game by --dt, so the picture is the same on any machine)
  --size WxH          window size in pixels (default 540x960)
  --fullscreen        full-screen window
  --render-scale S    draw the 3D scene at S (0.25 to 1) of the window's resolution, or "auto":
                      lower when frames take longer than 1/60 s (default; 1 with --screenshot)
  --no-shadows        no sun shadows
  --help              this text

controls in the window:
  touch, or the left mouse button   the finger: tap buttons; in flight, press anywhere and
                                    move up to climb, down to dive; let go and the bird falls
  Space or Up (held)                climb, as a finger moved up
  Down (held)                       dive, as a finger moved down
  F11                               full screen on or off
  Esc                               Back: closes the open screen, pauses a race, quits
                                    from the menu
)";
    // Added at run time because the raw string above is the same in every build.
    if (DebugKeys())
        usage += "  F1                                debug screen on or off (also: three fingers held for a second)\n";
    return usage;
}

bool RunnerOptions::DebugKeys() {
#ifdef SKYVANE_DEV_BUILD
    return true;
#else
    return false;
#endif
}

// Writes straight into o, so after an error o holds the options read so far. A repeated option
// overwrites the earlier value, and --help does not stop the walk: a bad option after it is still
// an error.
std::optional<std::string> RunnerOptions::Parse(int argc, char** argv, RunnerOptions& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves the loop's own i forward, so the value is not read again as an option. The next
        // argument is taken as it stands, which lets "-" reach --trace and "-5" reach the range
        // test of --frames.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") o.headless = true;
        else if (arg == "--autopilot") o.autopilot = true;
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--no-shadows") o.shadows = false;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--frames") {
            if (!value(v) || !ToLong(v, o.frames) || o.frames < 0) return "--frames needs a whole number of frames";
        } else if (arg == "--dt") {
            // !(dt > 0) also refuses NaN, which dt <= 0 would let through.
            if (!value(v) || !ToFloat(v, o.dt) || !(o.dt > 0.0f) || o.dt > 1.0f) return "--dt needs seconds per frame, above 0 and at most 1";
        } else if (arg == "--seed") {
            long long seed = 0;
            // Checked as a long long before the cast: 4294967296 is refused here, where the cast
            // alone would turn it into 0.
            if (!value(v) || !ToLong(v, seed) || seed < 0 || seed > 0xFFFFFFFFLL) return "--seed needs a whole number from 0 to 4294967295";
            o.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return "--scene needs a scene name";
            // The name is later put between "scenes/" and ".json", so a slash would reach into
            // another folder.
            if (o.scene.find('/') != std::string::npos || o.scene.find("..") != std::string::npos)
                return "--scene takes a scene name from assets/scenes, not a path";
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return "--data-dir needs a folder";
        } else if (arg == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty()) return "--assets needs a folder";
        } else if (arg == "--input") {
            if (!value(o.inputScript) || o.inputScript.empty()) return "--input needs a file";
        } else if (arg == "--trace") {
            if (!value(o.trace) || o.trace.empty()) return "--trace needs a file or -";
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return "--screenshot needs a file";
        } else if (arg == "--render-scale") {
            if (!value(v)) return "--render-scale needs a scale from 0.25 to 1, or auto";
            // 0 is free to mean auto, because a typed 0 fails the range test below.
            if (v == "auto") o.renderScale = 0.0f;
            else if (!ToFloat(v, o.renderScale) || !(o.renderScale >= 0.25f && o.renderScale <= 1.0f))
                return "--render-scale needs a scale from 0.25 to 1, or auto";
        } else if (arg == "--size") {
            long long w = 0, h = 0;
            // A missing value gives npos too, so both cases share one error. For 540x960 x is 3
            // and the parts are "540" and "960"; 540x960x2 fails because "960x2" is no number.
            auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ToLong(v.substr(0, x), w) || !ToLong(v.substr(x + 1), h) || w < MinWindowSide ||
                h < MinWindowSide || w > MaxWindowSide || h > MaxWindowSide)
                return "--size needs WIDTHxHEIGHT, each from " + std::to_string(MinWindowSide) + " to " +
                       std::to_string(MaxWindowSide) + " pixels, for example 540x960";
            // Both sides are at most 16384 here, so the casts lose nothing.
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            return "unknown option " + arg + " (see --help)";
        }
    }
    // Tested after the loop because --headless and --frames may come after --screenshot. With
    // --help these rules are skipped and the usage is still shown.
    if (!o.screenshot.empty() && !o.help) {
        if (o.headless) return "--screenshot needs the window: the headless runner draws nothing";
        if (o.frames <= 0) return "--screenshot needs --frames N: the picture is of frame N";
    }
    return std::nullopt;
}

}  // namespace Skyvane
