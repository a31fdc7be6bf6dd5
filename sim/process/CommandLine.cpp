/*
 * Turns the program's arguments into a run and its exit code. Help is looked for first. The
 * remaining arguments are then read into an `Invocation`, and the demo is either printed or the
 * scenario text is loaded from a file or the built-in demo. The whole text is parsed once up
 * front, so a bad line fails before any folder is claimed or created. The `--root` folder is then
 * claimed, the frames folder prepared and the player built; playing parses the text a second time,
 * handing each command to the player in turn. Problems with the command line, the file, a line or
 * a folder return `kUnreadable`; exceptions while setting up or playing return `kFailed`.
 */
#include "sim/process/CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "sim/picture/FrameRecorder.h"
#include "sim/process/DeviceRootClaim.h"
#include "sim/process/PrintableText.h"
#include "sim/process/ScenarioFile.h"
#include "sim/process/UnusableFolder.h"
#include "sim/scenario/BuiltInDemo.h"
#include "sim/scenario/HelpText.h"
#include "sim/scenario/ScenarioParser.h"
#include "sim/scenario/ScenarioPlayer.h"

namespace sim {

namespace {

// Printed to `out` before the help text, and to `errors` after the message of every usage error.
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

// Filled in by `readInvocation`. When an option is given twice, the later value wins.
struct Invocation {
    bool printsDemo = false;
    std::string file;  // empty: the demo
    PlayOptions options;
};

// The problem gets its own message line, then the full usage follows so the user sees the accepted
// forms.
int usageError(std::ostream& errors, const std::string& problem) {
    errors << messageLine(problem) << kUsage;
    return CommandLine::kUnreadable;
}

// As GNU tools take it: --help (or -h) anywhere among the arguments, whatever
// the others say, or help as the command.
bool asksForHelp(const std::vector<std::string>& arguments) {
    // Checked before anything else is read. Example: `run -h`, or `--bogus --help`, prints help
    // and returns `kPlayed` although the rest could not be read.
    return (!arguments.empty() && arguments[0] == "help") ||
           std::ranges::any_of(arguments, [](const std::string& argument) {
               return argument == "--help" || argument == "-h";
           });
}

// Returns the first problem found, or nothing once every argument has been read into `invocation`.
std::optional<std::string> readInvocation(const std::vector<std::string>& arguments,
                                          Invocation& invocation) {
    // The first option that only a played scenario uses, refused with --print.
    std::string playOption;
    // Options start at index 0 when the first word is neither `run` nor `demo`, so a bare
    // `--print` also prints the demo.
    std::size_t next = 0;
    const bool runs = !arguments.empty() && arguments[0] == "run";
    if (runs) {
        // `-` passes, since it does not start with `--`. It names standard input.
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
        const bool takesFolder = option == "--root" || option == "--frames";
        // Keeps the first play-only option for the check after the loop, so the refusal does not
        // depend on order. Example: `demo --root x --print` gives "demo --print takes no --root".
        if ((option == "--realtime" || takesFolder) && playOption.empty())
            playOption = option;
        if (option == "--realtime") {
            invocation.options.realTime = true;
        } else if (option == "--print") {
            if (runs)
                return std::string("run takes no --print");
            invocation.printsDemo = true;
        } else if (takesFolder && hasValue && !arguments[next + 1].empty()) {
            (option == "--root" ? invocation.options.root : invocation.options.framesFolder) =
                arguments[++next];
        } else if (takesFolder) {
            // Reached when the folder is missing, or is given as an empty string.
            return option + " needs a folder";
        } else {
            return "unknown argument \"" + option + "\"";
        }
    }
    if (invocation.printsDemo && !playOption.empty())
        return "demo --print takes no " + playOption;
    return std::nullopt;
}

}  // namespace

int CommandLine::run(const std::vector<std::string>& arguments,
                     std::ostream& out,
                     std::ostream& errors) {
    if (asksForHelp(arguments)) {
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
    const bool isDemo = invocation.file.empty();
    // The demo needs no file read, so it has bytes and an empty problem.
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
    // This first pass only finds errors. The player's callback re-reads the text as it plays.
    auto parsed = ScenarioParser::read(*text.bytes, name, keepNone);
    if (const ParseError* error = std::get_if<ParseError>(&parsed)) {
        // Example: a bad third line of the demo is reported as "demo.scn:3: cannot read …".
        const std::string where = name + ":" + std::to_string(error->line) + ": ";
        errors << messageLine(
            where + (error->tooLong
                         ? "longer than the " + std::to_string(ScenarioParser::kLongestLine) +
                               " bytes a line may have"
                         : "cannot read \"" + error->text + "\": " + error->expected));
        return kUnreadable;
    }
    try {
        // Taken before anything is made or removed for the run, so that of
        // the runs given one folder at once only one goes on.
        std::unique_ptr<DeviceRootClaim> root;
        // Claimed before the frames folder is prepared and before the player is made, as the
        // comment above says.
        if (!invocation.options.root.empty() &&
            !(root = DeviceRootClaim::take(invocation.options.root)))
            return usageError(errors, "--root needs a new or empty folder, and " +
                                          invocation.options.root.string() + " is neither");
        if (!invocation.options.framesFolder.empty()) {
            if (const std::optional<std::string> problem =
                    FrameRecorder::prepareFolder(invocation.options.framesFolder)) {
                errors << messageLine(*problem);
                return kUnreadable;
            }
        }
        // `parsed` holds a `Scenario` here, because the `ParseError` case returned above.
        ScenarioPlayer player(std::get<Scenario>(parsed), invocation.options, out, errors);
        // `keep` is reached only once the player exists. An exception thrown earlier leaves the
        // claim to its `unique_ptr` without it.
        if (root)
            root->keep();
        // The callback parses the text again and hands each command to `playCommand` as it is
        // read.
        return player.play([&](const std::function<bool(const ScenarioCommand&)>& playCommand) {
            ScenarioParser::read(*text.bytes, name, playCommand);
        });
    } catch (const UnusableFolder& failure) {
        errors << messageLine(failure.what());
        return kUnreadable;
    } catch (const std::filesystem::filesystem_error& failure) {
        // The message names the path that could not be made, followed by the system's reason.
        errors << messageLine("cannot make " + failure.path1().string() + ": " +
                              failure.code().message());
        return ScenarioPlayer::kFailed;
    } catch (const std::exception& failure) {
        errors << messageLine(failure.what());
        return ScenarioPlayer::kFailed;
    }
}

}  // namespace sim
