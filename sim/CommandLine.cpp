#include "sim/CommandLine.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "sim/BuiltInDemo.h"
#include "sim/ScenarioParser.h"
#include "sim/ScenarioPlayer.h"

namespace sim {

namespace {

constexpr const char* kUsage =
    "usage: quillet-sim [demo] [--root DIR] [--realtime] [--frames DIR]\n"
    "       quillet-sim demo --print\n"
    "       quillet-sim run FILE [--root DIR] [--realtime] [--frames DIR]\n"
    "  demo    plays the built-in demo scenario (the default); --print shows it\n"
    "  run     plays the scenario in FILE on a fresh simulated device\n"
    "  --root DIR     makes the device in DIR (new or empty) and keeps it\n"
    "  --realtime     waits as a real device would instead of jumping ahead\n"
    "  --frames DIR   writes a picture of the screen whenever the row changes\n"
    "exit codes: 0 played to its end, 1 a check failed, 2 a line could not be read\n";

struct Invocation {
    bool printsDemo = false;
    std::string file;  // empty: the demo
    PlayOptions options;
};

int usageError(std::ostream& errors, const std::string& problem) {
    errors << "quillet-sim: " << problem << "\n" << kUsage;
    return CommandLine::kUnreadable;
}

std::optional<std::string> readInvocation(const std::vector<std::string>& arguments,
                                          Invocation& invocation) {
    std::size_t next = 0;
    const bool runs = !arguments.empty() && arguments[0] == "run";
    if (runs) {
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
        } else if ((option == "--root" || option == "--frames") && hasValue) {
            (option == "--root" ? invocation.options.root : invocation.options.framesFolder) =
                arguments[++next];
        } else if (option == "--root" || option == "--frames") {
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
    std::error_code error;
    if (!std::filesystem::exists(folder, error))
        return !error;
    return std::filesystem::is_directory(folder, error) &&
           std::filesystem::is_empty(folder, error) && !error;
}

std::optional<std::string> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A file of known size is read straight into its one copy: a long
    // scenario is most of the memory a run needs at its start.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

}  // namespace

int CommandLine::run(const std::vector<std::string>& arguments,
                     std::ostream& out,
                     std::ostream& errors) {
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << kUsage;
        return ScenarioPlayer::kPlayed;
    }
    Invocation invocation;
    if (std::optional<std::string> problem = readInvocation(arguments, invocation))
        return usageError(errors, *problem);
    if (invocation.printsDemo) {
        out << builtInDemoScenario();
        return ScenarioPlayer::kPlayed;
    }
    if (!invocation.options.root.empty() && !isNewOrEmpty(invocation.options.root))
        return usageError(errors, "--root needs a new or empty folder, and " +
                                      invocation.options.root.string() + " is neither");

    const bool isDemo = invocation.file.empty();
    std::optional<std::string> text =
        isDemo ? std::string(builtInDemoScenario()) : readFile(invocation.file);
    if (!text) {
        errors << "quillet-sim: cannot read " << invocation.file << "\n";
        return kUnreadable;
    }
    const std::string name =
        isDemo ? "demo.scn" : std::filesystem::path(invocation.file).filename().string();
    // Every line is read before the device starts; the commands are read
    // again one at a time as they play, so that a long scenario keeps none.
    const auto keepNone = [](ScenarioCommand&) { return true; };
    auto parsed = ScenarioParser::read(*text, name, keepNone);
    if (const ParseError* error = std::get_if<ParseError>(&parsed)) {
        errors << "quillet-sim: " << name << ":" << error->line << ": cannot read \"" << error->text
               << "\": " << error->expected << "\n";
        return kUnreadable;
    }
    try {
        ScenarioPlayer player(std::get<Scenario>(parsed), invocation.options, out, errors);
        return player.play([&](const std::function<bool(const ScenarioCommand&)>& playCommand) {
            ScenarioParser::read(*text, name, playCommand);
        });
    } catch (const std::exception& failure) {
        errors << "quillet-sim: " << failure.what() << "\n";
        return ScenarioPlayer::kFailed;
    }
}

}  // namespace sim
