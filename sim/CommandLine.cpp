/*
 * Turns quillet-sim's arguments into an exit code. Help and the demo's text are printed at once.
 * Otherwise the scenario text is loaded and parsed completely before any folder is made or the
 * device starts, so an unreadable line costs nothing. Then ScenarioPlayer plays it, taking
 * commands from a second parse of the same bytes through a callback. Reading problems and unusable
 * folders end with kUnreadable (2). Other exceptions during play end with ScenarioPlayer::kFailed.
 */
#include "sim/CommandLine.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "sim/BuiltInDemo.h"
#include "sim/HelpText.h"
#include "sim/PrintableText.h"
#include "sim/ScenarioFile.h"
#include "sim/ScenarioParser.h"
#include "sim/ScenarioPlayer.h"
#include "sim/UnusableFolder.h"

namespace sim {

namespace {

constexpr const char* kUsage =
    "usage: quillet-sim [demo] [--root DIR] [--realtime] [--frames DIR]\n"
    "       quillet-sim demo --print\n"
    "       quillet-sim run FILE [--root DIR] [--realtime] [--frames DIR]\n"
    "       quillet-sim --help\n"
    "  demo    plays the built-in demo scenario (the default); --print shows it\n"
    "  run     plays the scenario in FILE (- for standard input) on a fresh device\n"
    "  --root DIR     makes the device in DIR (new or empty) and keeps it\n"
    "  --realtime     waits as a real device would instead of jumping ahead\n"
    "  --frames DIR   writes a picture of the screen whenever the row changes\n"
    "  --help         lists the commands, models, modules, settings and notifications\n"
    "exit codes: 0 played to its end; 1 a check failed, or a command could not be\n"
    "carried out (a touch on a missing indicator, a file that cannot be written);\n"
    "2 the command line, the file or one of its lines could not be read (times\n"
    "and durations are at most 100000 s, a tilt at most 3600 s)\n";

// Filled by readInvocation. Repeated options simply overwrite, so the last --root or --frames
// given wins.
struct Invocation {
    bool printsDemo = false;
    std::string file;  // empty: the demo
    PlayOptions options;
};

// Every problem with the command line is reported the same way: the problem, then the whole usage
// text, then exit code 2.
int usageError(std::ostream& errors, const std::string& problem) {
    errors << messageLine(problem) << kUsage;
    return CommandLine::kUnreadable;
}

// Returns the first problem found, or nothing when every argument was understood. A leading "run"
// or "demo" is only a command in the first position; later it is an unknown argument.
std::optional<std::string> readInvocation(const std::vector<std::string>& arguments,
                                          Invocation& invocation) {
    std::size_t next = 0;
    const bool runs = !arguments.empty() && arguments[0] == "run";
    if (runs) {
        // "run --realtime" is refused here instead of taking the option as the file name. A file
        // of "-" is still accepted.
        if (arguments.size() < 2 || arguments[1].starts_with("--"))
            return std::string("run needs a scenario file");
        invocation.file = arguments[1];
        next = 2;
    } else if (!arguments.empty() && arguments[0] == "demo") {
        next = 1;
    }
    for (; next < arguments.size(); ++next) {
        const std::string& option = arguments[next];
        const bool hasValue = next + 1 < arguments.size();
        if (option == "--realtime") {
            invocation.options.realTime = true;
        } else if (option == "--print" && !runs) {
            invocation.printsDemo = true;
        } else if ((option == "--root" || option == "--frames") && hasValue &&
                   !arguments[next + 1].empty()) {
            (option == "--root" ? invocation.options.root : invocation.options.framesFolder) =
                arguments[++next];
        } else if (option == "--root" || option == "--frames") {
            // Reached both when the folder is the last argument and when it is empty. For example,
            // "run a.scn --root" stops here.
            return option + " needs a folder";
        } else {
            return "unknown argument \"" + option + "\"";
        }
    }
    return std::nullopt;
}

// A device is only ever made in a folder of its own: a folder that holds
// anything already is refused, so that nothing in it is overwritten.
bool isNewOrEmpty(const std::filesystem::path& folder) {
    // A path that does not exist counts as new, unless asking whether it exists failed. A plain
    // file, or a folder with anything in it, is refused.
    std::error_code error;
    if (!std::filesystem::exists(folder, error))
        return !error;
    return std::filesystem::is_directory(folder, error) &&
           std::filesystem::is_empty(folder, error) && !error;
}

// A folder the device is to be made in that cannot be made says so here,
// before anything starts.
std::optional<std::string> makeRoot(const std::filesystem::path& root) {
    std::error_code error;
    // Made only after the scenario has parsed, so an unreadable scenario leaves no folder behind.
    std::filesystem::create_directories(root, error);
    if (!error)
        return std::nullopt;
    return "cannot make the device folder " + root.string() + ": " + error.message();
}

}  // namespace

int CommandLine::run(const std::vector<std::string>& arguments,
                     std::ostream& out,
                     std::ostream& errors) {
    // Help is only recognised as the sole argument. "--help" next to anything else is an unknown
    // argument.
    if (arguments.size() == 1 &&
        (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help")) {
        out << kUsage << "\n" << helpText();
        return ScenarioPlayer::kPlayed;
    }
    Invocation invocation;
    if (std::optional<std::string> problem = readInvocation(arguments, invocation))
        return usageError(errors, *problem);
    if (invocation.printsDemo) {
        out << builtInDemoScenario();
        return ScenarioPlayer::kPlayed;
    }
    // Checked before the scenario is even read, so a folder that is in use is refused without
    // touching anything.
    if (!invocation.options.root.empty() && !isNewOrEmpty(invocation.options.root))
        return usageError(errors, "--root needs a new or empty folder, and " +
                                      invocation.options.root.string() + " is neither");

    const bool isDemo = invocation.file.empty();
    // The demo's text is built in and so cannot fail to load. Only a file can fail here, and it
    // brings its own problem text.
    const ScenarioFile text = isDemo ? ScenarioFile{std::string(builtInDemoScenario()), {}}
                                     : ScenarioFile::read(invocation.file);
    const std::string shownPath = ScenarioFile::shownPath(invocation.file);
    if (!text.bytes) {
        errors << messageLine(shownPath + ": " + text.problem);
        return kUnreadable;
    }
    const std::string name =
        isDemo ? "demo.scn" : std::filesystem::path(shownPath).filename().string();
    // Every line is read before the device starts; the commands are read
    // again one at a time as they play, so that a long scenario keeps none.
    const auto keepNone = [](ScenarioCommand&) { return true; };
    auto parsed = ScenarioParser::read(*text.bytes, name, keepNone);
    // A line longer than ScenarioParser::kLongestLine is reported by its length alone. Any other
    // line is quoted with what was expected.
    if (const ParseError* error = std::get_if<ParseError>(&parsed)) {
        const std::string where = name + ":" + std::to_string(error->line) + ": ";
        errors << messageLine(
            where + (error->tooLong
                         ? "longer than the " + std::to_string(ScenarioParser::kLongestLine) +
                               " bytes a line may have"
                         : "cannot read \"" + error->text + "\": " + error->expected));
        return kUnreadable;
    }
    if (!invocation.options.root.empty()) {
        if (std::optional<std::string> problem = makeRoot(invocation.options.root)) {
            errors << messageLine(*problem);
            return kUnreadable;
        }
    }
    try {
        // The std::get cannot throw here, because the ParseError case has already returned.
        ScenarioPlayer player(std::get<Scenario>(parsed), invocation.options, out, errors);
        return player.play([&](const std::function<bool(const ScenarioCommand&)>& playCommand) {
            ScenarioParser::read(*text.bytes, name, playCommand);
        });
    } catch (const UnusableFolder& failure) {
        errors << messageLine(failure.what());
        return kUnreadable;
    } catch (const std::filesystem::filesystem_error& failure) {
        errors << messageLine("cannot make " + failure.path1().string() + ": " +
                              failure.code().message());
        return ScenarioPlayer::kFailed;
    } catch (const std::exception& failure) {
        errors << messageLine(failure.what());
        return ScenarioPlayer::kFailed;
    }
}

}  // namespace sim
