/*
 * Carries out the level tool's commands, each taking its words and returning an exit code, with
 * UsageError thrown for bad arguments. Those that work on a scene turn its name into an asset path
 * and a disk file, load it into the one global SceneManager for the length of a callback, and
 * compute there. Edits go into a separate parse of the file and not through the loaded objects, so
 * fields the engine does not know survive. Files are written whole under a temporary name and then
 * renamed, and a generated level goes straight on to validation.
 */
#include "tools/level/LevelCommands.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Assets.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/GameSetup.hpp"
#include "game/core/Game.hpp"
#include "game/core/SceneData.hpp"
#include "game/scene/FlyPathInfo.hpp"
#include "tools/level/LevelGenerator.hpp"
#include "tools/level/LevelJson.hpp"
#include "tools/level/LevelProfile.hpp"
#include "tools/level/LevelRace.hpp"
#include "tools/level/LevelValidation.hpp"
#include "game/scene/LockY.hpp"
#include "game/scene/RandomizatorFiller.hpp"
#include "game/ui/LoadingScreen.hpp"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace Skyvane::LevelTool {
namespace {

std::ostream& Out(Context& c) { return c.out ? *c.out : std::cout; }

// Help wins wherever it stands among the words, so the commands ask this before they check
// anything else.
bool WantsHelp(const std::vector<std::string>& args) {
    for (const auto& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

// A scene given by name (assets/scenes/NAME.json) or by a path to a file inside an assets folder.
struct SceneFile {
    std::string assetPath;   // relative to the assets root, for the loader
    fs::path file;           // on disk, for writing back
};

// Besides returning the two paths, this can change the global asset root, and the change outlasts
// the call: the asset path returned is relative to the root as it is left here.
SceneFile ResolveScene(Context& context, const std::string& scene) {
    InstallGame();
    if (!context.assets.empty()) Engine::Assets::SetRoot(context.assets);
    fs::path asPath(scene);
    // The length test keeps a bare ".json", five characters with no name before it, from being
    // taken as a path.
    if (scene.size() > 5 && scene.ends_with(".json")) {
        if (!fs::exists(asPath)) throw UsageError("no scene file " + scene);
        // Both sides are made canonical because lexically_relative below compares text only; a
        // symlink or a ".." in one of them would make a file inside the root look like an outside
        // one.
        fs::path absolute = fs::weakly_canonical(asPath);
        // scenes live in <assets>/scenes/; take the assets root from the file's place when it is not inside ours
        fs::path root = fs::weakly_canonical(Engine::Assets::Root());
        // Empty or starting with ".." means outside the root. With the root /a/assets, the file
        // /b/assets/scenes/X.json gives "../../b/assets/scenes/X.json", so the root becomes
        // /b/assets and the asset path scenes/X.json.
        auto relative = absolute.lexically_relative(root);
        if (relative.empty() || relative.native().starts_with("..")) {
            root = absolute.parent_path().parent_path();
            Engine::Assets::SetRoot(root);
            relative = absolute.lexically_relative(root);
        }
        return {relative.generic_string(), absolute};
    }
    // A plain name is put between "scenes/" and ".json", so one with a slash or ".." could lead to
    // another folder.
    if (scene.find('/') != std::string::npos || scene.find("..") != std::string::npos)
        throw UsageError("SCENE is a scene name or a path to a .json file: " + scene);
    std::string assetPath = "scenes/" + scene + ".json";
    if (!Engine::Assets::Exists(assetPath)) throw UsageError("no scene " + scene + " in " + Engine::Assets::Root().string());
    return {assetPath, Engine::Assets::Root() / assetPath};
}

// Builds the scene for the tool, runs fn, and leaves nothing behind.
template <class Fn>
auto WithScene(const SceneFile& scene, Fn fn) {
    auto& scenes = Engine::SceneManager::Instance();
    scenes.Clear();
    // The destructor clears the scene on a normal return and also when loading or fn throws. It
    // runs after fn's result has been made, so that result must not point at scene objects.
    struct Cleanup {
        ~Cleanup() { Engine::SceneManager::Instance().Clear(); }
    } cleanup;
    // Makes the load read the file as it is on disk now, even if an earlier command in this
    // process has read or rewritten it.
    Engine::Assets::ClearCache();
    Engine::SceneLoader::LoadSceneFile(scene.assetPath);
    return fn();
}

// The ordered type keeps the keys in file order, so writing the document back does not shuffle
// them. Malformed text throws from parse.
ordered_json ReadOrderedJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return ordered_json::parse(in);
}

// Writes to a temporary file beside the target, flushes and renames it over the old one.
void WriteTextAtomically(const fs::path& file, const std::string& text) {
    // The temporary file is in the target's own folder because a rename replaces a file in one
    // step only within one file system.
    fs::path temp = file;
    temp += ".tmp";
    {
        // The block around the stream closes it before the rename.
        std::ofstream out(temp, std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temp.string());
        out << text;
        // Brings buffered write errors, such as a full disk, to light before the check below. Left
        // to the destructor they would pass unnoticed, and a cut-off file would replace the good
        // one.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, file);
}

void WriteAtomically(const fs::path& file, const ordered_json& json) { WriteTextAtomically(file, json.dump(2) + '\n'); }

// The JSON description of the first object named or with the id `key`, depth first.
ordered_json* FindObjectJson(ordered_json& objects, const std::string& key) {
    // Also covers a document without the key: indexing it with "objects" gives null, which ends
    // here as not found.
    if (!objects.is_array()) return nullptr;
    for (auto& object : objects) {
        if (!object.is_object()) continue;
        // The contains test has to come first, because indexing a missing key would add a null to
        // the document that is later written back.
        auto matches = [&](const char* field) {
            return object.contains(field) && object[field].is_string() && object[field].get<std::string>() == key;
        };
        // An object is tested before its children, so an outer match beats a nested one. The
        // pointer leads into the caller's document, and writing through it edits that document.
        if (matches("name") || matches("id")) return &object;
        if (object.contains("children"))
            if (auto* found = FindObjectJson(object["children"], key)) return found;
    }
    return nullptr;
}

Engine::GameObject* FindObject(const std::string& key) {
    if (auto* object = Engine::SceneManager::Instance().Find(key)) return object;
    // Fallback for what Find does not return: the first object of that name in the manager's own
    // order.
    for (const auto& object : Engine::SceneManager::Instance().objects())
        if (object->name() == key) return object.get();
    return nullptr;
}

ordered_json Vec3(const glm::vec3& v) { return ordered_json::array({v.x, v.y, v.z}); }

long long WholeNumber(const std::string& text, const char* option, long long low, long long high) {
    try {
        size_t used = 0;
        long long value = std::stoll(text, &used);
        // stoll stops at the first character that is not part of a number, so "60fps" gives 60
        // with 2 of 5 characters used and is refused. Text without digits or beyond the range of
        // long long throws, and ends in the same usage error.
        if (used == text.size() && value >= low && value <= high) return value;
    } catch (const std::exception&) {
    }
    throw UsageError(std::string(option) + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", not " + text);
}

// "race at 60 fps (seed 1): player finished in 44.20 s, bot1 ..., place 2 of 3".
std::string RaceLine(const LevelRace::Result& race) {
    char head[96];
    // The race keeps its step in seconds; one over it, rounded to a whole number, gives back the
    // frame rate: a step of 0.016667 prints as 60.
    std::snprintf(head, sizeof head, "race at %.0f fps (seed %u): ", 1.0 / static_cast<double>(race.dt), race.seed);
    std::string line = head;
    for (size_t i = 0; i < race.birds.size(); ++i) line += (i ? ", " : "") + LevelRace::Describe(race.birds[i]);
    if (auto place = race.PlayerPlace()) line += "; the player's place: " + std::to_string(*place) + " of " + std::to_string(race.birds.size());
    else line += "; the player did not finish";
    if (!race.problem.empty()) line += "; " + race.problem;
    return line;
}

}  // namespace

// Each scene is built once under WithScene for the spline figures and the side view's profile,
// then raced by LevelRace from its asset path after that scene has been cleared. A race with a
// problem makes the exit code 1, but the remaining scenes are still reported.
int Info(Context& context, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        Out(context) << "usage: skyvane-level info SCENE... [--fps N] [--seed S] [--svg FILE]\n"
                        "For each spline carrying a FlyPathInfo: its flight time at the base speed, its length and\n"
                        "its end-point count. Then the race as a player meets it, with the autopilot flying the\n"
                        "player's bird at N frames a second (default 60) and the race's random source seeded with S\n"
                        "(default 1): each bird's finishing time (or where it died) and the player's place.\n"
                        "--svg FILE (one SCENE only) draws the level's side view along the flight path with each\n"
                        "bird's flown line and a mark where it finished or died.\n";
        return 0;
    }
    std::vector<std::string> scenes;
    std::string svg;
    int fps = 60;
    uint32_t seed = 1;
    for (size_t i = 0; i < args.size(); ++i) {
        // Moves i onto the option's value, so the loop does not take the value for another scene
        // name.
        auto next = [&](const char* option) -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(std::string(option) + " needs a value");
            return args[++i];
        };
        if (args[i] == "--svg") svg = next("--svg");
        else if (args[i] == "--fps") fps = static_cast<int>(WholeNumber(next("--fps"), "--fps", 1, 1000));
        else if (args[i] == "--seed") seed = static_cast<uint32_t>(WholeNumber(next("--seed"), "--seed", 0, 0xFFFFFFFFLL));
        else scenes.push_back(args[i]);
    }
    if (scenes.empty()) throw UsageError("expected a SCENE (see --help)");
    // There is one output file, which each further scene would overwrite.
    if (!svg.empty() && scenes.size() != 1) throw UsageError("--svg draws one SCENE at a time");
    int status = 0;
    for (const std::string& name : scenes) {
        SceneFile scene = ResolveScene(context, name);
        LevelProfile profile = WithScene(scene, [&] {
            auto infos = Engine::SceneManager::Instance().FindObjectsOfType<FlyPathInfo>(true);
            if (infos.empty()) Out(context) << scene.assetPath << ": no spline carries a FlyPathInfo\n";
            for (FlyPathInfo* info : infos) {
                // Both calls come before Time is read; a Time still empty after them is reported
                // as a missing configuration.
                info->OnValidate();
                info->EditorUpdate();
                std::string time = info->Time.empty() ? "(no configuration set)" : info->Time;
                Out(context) << info->gameObject().name() << ": " << time;
                if (info->Spline) {
                    char length[32];
                    std::snprintf(length, sizeof length, "%.2f", static_cast<double>(info->Spline->ApproximateLength(0, 1, 50)));
                    Out(context) << ", length " << length << ", " << info->Spline->EndPointCount() << " end points";
                }
                Out(context) << '\n';
            }
            // Measure works on the loaded scene, so it has to run before the callback ends and the
            // scene is cleared. Without --svg the work is spared and an empty profile returned,
            // which is never drawn.
            return svg.empty() ? LevelProfile{} : LevelProfile::Measure();
        });
        // The option's lower limit of 1 keeps this division from meeting zero.
        const LevelRace::Result race = LevelRace::Run(scene.assetPath, 1.0f / static_cast<float>(fps), seed);
        Out(context) << RaceLine(race) << '\n';
        if (!race.problem.empty()) status = 1;
        if (!svg.empty()) {
            WriteTextAtomically(svg, profile.Svg(race));
            Out(context) << "side view written to " << svg << '\n';
        }
    }
    return status;
}

// Finds the spline twice, as JSON in the file and as an object in the loaded scene. LockY does the
// levelling on the object, and the resulting local positions are then copied into the JSON.
int LockYCommand(Context& context, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        Out(context) << "usage: skyvane-level lock-y SCENE SPLINE\n"
                        "Moves every end point of the spline object SPLINE (name or id) after the first to the first\n"
                        "one's height, where it differs, and writes the scene back; nothing else in the file changes.\n";
        return 0;
    }
    if (args.size() != 2) throw UsageError("expected SCENE and SPLINE (see --help)");
    SceneFile scene = ResolveScene(context, args[0]);
    ordered_json file = ReadOrderedJson(scene.file);
    ordered_json* splineJson = FindObjectJson(file["objects"], args[1]);
    if (!splineJson) throw std::runtime_error(scene.assetPath + ": no object named " + args[1]);
    int moved = WithScene(scene, [&] {
        // The argument may be an id, so the loaded object is looked up by the name its JSON gives;
        // an object without a name falls back on the argument.
        std::string name = splineJson->value("name", args[1]);
        Engine::GameObject* object = FindObject(name);
        if (!object || !object->GetComponent<Engine::BezierSpline>())
            throw std::runtime_error(scene.assetPath + ": " + args[1] + " has no BezierSpline");
        LockY* lock = object->GetComponent<LockY>();
        // Added to the loaded scene only; the file does not gain a LockY component.
        if (!lock) lock = &object->AddComponent<LockY>();
        int count = lock->Lock();
        // Leaves the JSON alone, and the zero also skips the write below, so a spline that is
        // level already keeps its file as it was.
        if (count == 0) return 0;
        auto& children = (*splineJson)["children"];
        Engine::Transform& t = object->transform();
        // Starts at 1 because the first end point sets the height. Loaded children and JSON
        // entries are paired by index, so both must be in the same order; the second bound stops
        // at the shorter of the two.
        for (int i = 1; i < t.childCount() && i < static_cast<int>(children.size()); ++i)
            if (children[static_cast<size_t>(i)].is_object())
                children[static_cast<size_t>(i)]["position"] = Vec3(t.GetChild(i).localPosition());
        return count;
    });
    if (moved > 0) WriteAtomically(scene.file, file);
    Out(context) << args[1] << ": " << moved << " end point" << (moved == 1 ? "" : "s") << " levelled\n";
    return 0;
}

// Works in two stages and stops at the first problem: the checks on the loaded scene, then full
// races at three frame rates. The races load the scene themselves, so they run after WithScene has
// cleared it.
int Validate(Context& context, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        Out(context) << "usage: skyvane-level validate SCENE\n"
                        "Loads the scene, checks its references and its race set-up, places the three boosters,\n"
                        "flies the path with the autopilot's planner, and races it as a player meets it at 30, 60 and\n"
                        "120 frames a second: every bird must reach the end. Reports the first problem with the\n"
                        "file, the object and what is wrong (a bot that cannot finish: the bot, what it hit and when).\n"
                        "Exit 0 or 1.\n";
        return 0;
    }
    if (args.size() != 1) throw UsageError("expected one SCENE (see --help)");
    SceneFile scene = ResolveScene(context, args[0]);
    std::string problem;
    // A scene that fails to load is what this command is there to report, so the exception's text
    // becomes the problem, with exit code 1. ResolveScene stays outside the try, so a wrong scene
    // name still reaches the caller as a UsageError.
    try {
        problem = WithScene(scene, [&] { return LevelValidation::FirstProblem(scene.assetPath); });
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (problem.empty()) problem = LevelValidation::RaceProblem(scene.assetPath, {30, 60, 120}, 1);
    if (!problem.empty()) {
        Out(context) << problem << '\n';
        return 1;
    }
    Out(context) << scene.assetPath << ": ok\n";
    return 0;
}

// Needs no scene and no game set-up; with no FILE given, the asset root must be set before the
// default text is read.
int ParseQuotes(Context& context, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        Out(context) << "usage: skyvane-level parse-quotes [FILE]\n"
                        "Prints the loading screen's quotes (one per non-empty line, in file order) as a JSON array.\n"
                        "FILE defaults to the assets' text/quotes.txt.\n";
        return 0;
    }
    if (args.size() > 1) throw UsageError("expected at most one FILE (see --help)");
    if (!context.assets.empty()) Engine::Assets::SetRoot(context.assets);
    std::string text;
    if (args.empty()) {
        text = Engine::Assets::ReadText("text/quotes.txt");
    } else {
        // Binary mode hands the parser the line endings exactly as they are in the file.
        std::ifstream in(args[0], std::ios::binary);
        if (!in) throw UsageError("cannot read " + args[0]);
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    Out(context) << ordered_json(LoadingScreen::ParseQuotes(text)).dump(2) << '\n';
    return 0;
}

// Plans the copies on the loaded object, drops each onto the ground by ray cast, and writes them
// as template entries in place of the object's children in the JSON. Children put there by hand
// are replaced as well.
int Fill(Context& context, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        Out(context) << "usage: skyvane-level fill SCENE OBJECT [--seed N]\n"
                        "Replaces the children of OBJECT (which carries a RandomizatorFiller) with copies of its\n"
                        "Prefabs on a StepX x StepZ grid over its box, jittered, turned and set on the ground below.\n"
                        "The seed (default 1) is kept in the component so the fill can be repeated.\n";
        return 0;
    }
    // Whatever is not the seed option is gathered here, so --seed may stand before, between or
    // after the two names.
    std::vector<std::string> words;
    uint32_t seed = 1;
    bool seedGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seed") {
            if (i + 1 >= args.size()) throw UsageError("--seed needs a number");
            try {
                seed = static_cast<uint32_t>(std::stoul(args[++i]));
            } catch (...) {
                throw UsageError("--seed needs a whole number");
            }
            seedGiven = true;
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.size() != 2) throw UsageError("expected SCENE and OBJECT (see --help)");
    SceneFile scene = ResolveScene(context, words[0]);
    ordered_json file = ReadOrderedJson(scene.file);
    ordered_json* objectJson = FindObjectJson(file["objects"], words[1]);
    if (!objectJson) throw std::runtime_error(scene.assetPath + ": no object named " + words[1]);
    ordered_json* componentJson = nullptr;
    if (objectJson->contains("components"))
        for (auto& c : (*objectJson)["components"])
            if (c.value("type", "") == "RandomizatorFiller") componentJson = &c;
    if (!componentJson) throw std::runtime_error(scene.assetPath + ": " + words[1] + " has no RandomizatorFiller");
    // The command line comes first, then the seed stored in the component, then 1. The parser
    // marks whole numbers of 0 or more as unsigned, so a stored negative number, fraction or
    // string is passed over.
    if (!seedGiven && componentJson->contains("Seed") && (*componentJson)["Seed"].is_number_unsigned())
        seed = (*componentJson)["Seed"].get<uint32_t>();
    size_t placed = WithScene(scene, [&] {
        Engine::GameObject* object = FindObject(objectJson->value("name", words[1]));
        RandomizatorFiller* filler = object ? object->GetComponent<RandomizatorFiller>() : nullptr;
        if (!filler) throw std::runtime_error(scene.assetPath + ": " + words[1] + " has no RandomizatorFiller");
        filler->Clear();
        Engine::Transform& box = filler->transform();
        ordered_json children = ordered_json::array();
        for (const auto& p : filler->PlanFill(seed)) {
            glm::vec3 local = p.localPosition;
            // Sit each copy on whatever ground lies below the box.
            glm::vec3 top = box.TransformPoint({local.x, filler->Size.y * 0.5f, local.z});
            // The ray starts on the box's top face and runs down four box heights plus one. In an
            // unscaled box 10 high that is from 5 above the centre to 36 below it. The hit is in
            // world space and is turned back into the box's own; with no hit the copy keeps its
            // planned position.
            if (auto hit = Engine::PhysicsScene::Instance().Raycast(top, {0, -1, 0}, filler->Size.y * 4.0f + 1.0f))
                local = box.InverseTransformPoint(hit->point);
            // Each entry refers to its prefab by path, so a later change to the prefab reaches the
            // copies. They turn about the vertical axis only and are scaled alike on all three.
            children.push_back(ordered_json{{"template", filler->Prefabs[p.prefab].path},
                                            {"position", Vec3(local)},
                                            {"euler", Vec3({0.0f, p.yawDegrees, 0.0f})},
                                            {"scale", Vec3(glm::vec3(p.scale))}});
        }
        (*objectJson)["children"] = children;
        return children.size();
    });
    (*componentJson)["Seed"] = seed;
    WriteAtomically(scene.file, file);
    Out(context) << words[1] << ": " << placed << " objects placed (seed " << seed << ")\n";
    return 0;
}

// Settles the recipe and the target file before generating, so that a bad argument or an existing
// file costs no work and leaves the disk untouched. Output is a summary line followed by
// Validate's report.
int Generate(Context& context, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        Out(context) << "usage: skyvane-level generate --world N --index K [--seed S] [--out NAME] [--force]\n"
                        "Writes a new level scene: a flight path of 30 to 60 seconds, a landing path with its camera\n"
                        "track, the cameras, ground under everything, gates of obstacles (climbs, dives and windows,\n"
                        "harder as K grows), collectibles, scenery, sun and sky. World 0 is the meadows, world 1 the\n"
                        "canyon. The same world, index and seed always give the same level (default seed: one per\n"
                        "world and index). NAME defaults to LevelNN (NN = world * 5 + K + 1) and the file goes to\n"
                        "assets/scenes/NAME.json; a NAME ending in .json is a path. An existing file is only replaced\n"
                        "with --force. The new level is then validated.\n";
        return 0;
    }
    LevelRecipe recipe;
    bool haveWorld = false, haveIndex = false, haveSeed = false, force = false;
    std::string out;
    // Moves i only once the value is accepted, so the error message can still name the word after
    // the option. The throw for "12x" or a negative number is caught just below, which gives every
    // bad value the same message.
    auto number = [&](size_t& i, const char* option) -> long {
        if (i + 1 >= args.size()) throw UsageError(std::string(option) + " needs a number");
        try {
            size_t used = 0;
            long value = std::stol(args[i + 1], &used);
            if (used != args[i + 1].size() || value < 0) throw std::invalid_argument("bad");
            ++i;
            return value;
        } catch (const std::exception&) {
            throw UsageError(std::string(option) + " needs a whole number of 0 or more, not " + args[i + 1]);
        }
    };
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--world") recipe.world = static_cast<int>(number(i, "--world")), haveWorld = true;
        else if (args[i] == "--index") recipe.index = static_cast<int>(number(i, "--index")), haveIndex = true;
        else if (args[i] == "--seed") recipe.seed = static_cast<uint32_t>(number(i, "--seed")), haveSeed = true;
        else if (args[i] == "--force") force = true;
        else if (args[i] == "--out") {
            if (i + 1 >= args.size()) throw UsageError("--out needs a scene name");
            out = args[++i];
        } else {
            throw UsageError("unexpected " + args[i] + " (see --help)");
        }
    }
    if (!haveWorld || !haveIndex) throw UsageError("expected --world N and --index K (see --help)");
    // Only the upper limit needs a check, since number has refused negatives already.
    if (recipe.world >= LevelGenerator::WorldCount)
        throw UsageError("--world is 0 (meadows) or 1 (canyon), not " + std::to_string(recipe.world));
    // The default seed is derived from world and index, so it has to wait until both are known.
    if (!haveSeed) recipe.seed = LevelGenerator::DefaultSeed(recipe.world, recipe.index);
    if (out.empty()) {
        char name[32];
        // Numbering runs on across worlds, five levels to each: world 1 with index 2 is 1 * 5 + 2
        // + 1 = 8, so Level08.
        std::snprintf(name, sizeof name, "Level%02d", recipe.world * 5 + recipe.index + 1);
        out = name;
    }
    InstallGame();
    if (!context.assets.empty()) Engine::Assets::SetRoot(context.assets);
    fs::path file;
    // The same test for a path as in ResolveScene, so a name means the same thing to generate as
    // to the other commands.
    if (out.size() > 5 && out.ends_with(".json")) {
        file = out;
    } else {
        if (out.find('/') != std::string::npos || out.find("..") != std::string::npos || out.empty())
            throw UsageError("--out is a scene name or a path to a .json file: " + out);
        file = Engine::Assets::Root() / "scenes" / (out + ".json");
    }
    if (fs::exists(file) && !force)
        throw UsageError(file.string() + " exists; pass --force to replace it");
    GeneratedLevel level = LevelGenerator::Generate(recipe);
    fs::create_directories(file.parent_path());
    // Pretty sets the layout that the generator's tests compare with the shipped levels byte for
    // byte; writing with dump instead would make regenerated files differ.
    WriteTextAtomically(file, LevelJson::Pretty(level.scene));

    const LevelSummary& s = level.summary;
    int climbs = 0, dives = 0, windows = 0;
    // The conditional picks one of the three counters and the ++ applies to that one; a gate that
    // is neither a climb nor a dive counts as a window.
    for (const LevelGate& g : s.gates)
        (g.kind == LevelGate::Kind::Climb ? climbs : g.kind == LevelGate::Kind::Dive ? dives : windows)++;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s: %s level %d (seed %u), path %.1f (%.1f s at speed 10), landing %.1f, %zu gates (%d climbs, %d dives,"
                  " %d windows), %d collectibles, %d scenery objects, %d meshes\n",
                  file.string().c_str(), LevelGenerator::WorldName(recipe.world).c_str(), recipe.index + 1, recipe.seed,
                  static_cast<double>(s.pathLength), static_cast<double>(s.flightSeconds), static_cast<double>(s.landingLength),
                  s.gates.size(), climbs, dives, windows, s.collectibles, s.scenery, s.meshes);
    Out(context) << line;
    // The full path ends in .json, so ResolveScene takes it as a file and finds it even when --out
    // points outside the current asset root. The exit code is the validation's: a level with a
    // problem returns 1 but stays on disk.
    return Validate(context, {file.string()});
}

}  // namespace Skyvane::LevelTool
