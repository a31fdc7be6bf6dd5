/*
 * Tests that drive CommandLine::run with argument lists and scenario text, and check its exit
 * code, standard output and standard error against exact messages, the files it writes and the
 * pixels of its pictures. The fixture's play writes each scenario to test.scn in a fresh
 * TemporaryFolder and appends options after "run FILE". Other helpers decode PNG files through
 * uikit::Image and ScreenRenderer to compare colours at points of an iphone8's screen. Runs that
 * must change state of the whole process, such as file-size limits, the user, or standard input,
 * go through inChildProcess, and inChild carries the child's RunResult back as one string. The
 * exit codes checked are 0 for a run played to its end, 1 for a failed check or command, and 2 for
 * input refused.
 */
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/device/ScreenModel.h"
#include "platform/uikit/Image.h"
#include "sim/picture/ScreenRenderer.h"
#include "sim/process/CommandLine.h"
#include "sim/process/PrintableText.h"
#include "sim/scenario/BuiltInDemo.h"
#include "tests/support/InChildProcess.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace sim {
namespace {

// What one call of CommandLine::run gave: its exit code and everything it wrote to each of its two
// streams.
struct RunResult {
    // -1 stays only when no run filled it in, as when inChild gets no report from its child.
    int code = -1;
    std::string out;
    std::string errors;
};

class CommandLineTest : public ::testing::Test {
  protected:
    // Captures both streams in string buffers, so a test can check whether a message went to
    // output or to errors, and whether the other stream stayed empty.
    RunResult run(std::vector<std::string> arguments) {
        std::ostringstream out;
        std::ostringstream errors;
        RunResult result;
        result.code = CommandLine::run(arguments, out, errors);
        result.out = out.str();
        result.errors = errors.str();
        return result;
    }

    // Plays `scenario` from a file named test.scn.
    RunResult play(const std::string& scenario, std::vector<std::string> options = {}) {
        // The same name is used on every call, so each play overwrites the last scenario. Tests
        // that later pass test.scn by path rely on an earlier play having written it.
        const std::filesystem::path file = folder.path() / "test.scn";
        std::ofstream(file) << scenario;
        // Options follow the file. For example, {"--frames", dir} gives {"run", ".../test.scn",
        // "--frames", dir}.
        std::vector<std::string> arguments{"run", file.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return run(arguments);
    }

    // Reads in binary mode, so PNG bytes compare exactly. A missing file gives an empty string and
    // no error, so comparing two missing files counts as equal.
    static std::string contentsOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    static bool contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    // The colour of the picture `png` of an iphone8's screen at the screen's
    // point (x, y).
    static std::array<std::uint8_t, 4> colourAt(const std::filesystem::path& png,
                                                double x,
                                                double y) {
        // If the bytes do not decode to an image, the result is a zero-filled colour. That differs
        // from opaque black {0,0,0,255}, so a missing picture fails the black checks.
        const std::string bytes = contentsOf(png);
        const auto image = uikit::Image::imageWithData({bytes.begin(), bytes.end()});
        // Turns screen points into the picture's pixel coordinates. The picture's scale and offset
        // come from the renderer, not from this test.
        const uikit::Point pixel = ScreenRenderer().pictureLocation(
            device::geometryOf(device::ScreenModel::iphone8), {x, y});
        return image ? image->pixelAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y))
                     : std::array<std::uint8_t, 4>{};
    }

    // For each slot of a row of `count` at the bottom of an iphone8's screen,
    // whether `png` shows an indicator's disc there where `bare` shows none.
    static std::vector<bool> discsShown(const std::filesystem::path& png,
                                        const std::filesystem::path& bare,
                                        int count) {
        // Takes 375 as the screen's width and 667 as its bottom, both in points. With count 5,
        // each slot is 75 points wide and the centres are at x = 37.5, 112.5, 187.5, 262.5 and
        // 337.5.
        const double slot = 375.0 / count;
        // 37 points above the bottom edge gives y = 630, the height at which every slot is
        // sampled.
        const double rowCentre = 667 - 37;
        std::vector<bool> shown;
        for (int index = 0; index < count; ++index) {
            const double x = slot * (index + 0.5);
            // A disc counts as shown when the pixel at the slot's centre differs from the bare
            // picture's. A colour only near the centre goes unseen.
            shown.push_back(colourAt(png, x, rowCentre) != colourAt(bare, x, rowCentre));
        }
        return shown;
    }

    // The names in `frames`, in order.
    static std::vector<std::string> namesIn(const std::filesystem::path& frames) {
        // A directory iterator gives no order, so the names are sorted. Zero-padded frame numbers
        // such as frame-0002 make that sort follow the frame order.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(frames))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A new temporary folder for each test, so files from one test never reach another.
    TemporaryFolder folder;
};

// What a run in a child process of its own gave; `prepare` runs there first,
// so that what it changes of the process (limits, users) stays there.
RunResult inChild(const std::function<void()>& prepare, const std::function<RunResult()>& play) {
    // The child runs `prepare` and then `play`, and reports as "CODE\nOUTSIZE\n" followed by the
    // output and then the errors. For code 0, output "ab" and errors "e", the report is
    // "0\n2\nabe".
    const std::optional<std::string> report = inChildProcess([&]() -> std::optional<std::string> {
        prepare();
        const RunResult played = play();
        // The output's length is sent because output and errors may both hold newlines, so no
        // separator could tell where one ends and the other begins.
        return std::to_string(played.code) + "\n" + std::to_string(played.out.size()) + "\n" +
               played.out + played.errors;
    });
    // A child that ends without a report, for example through _exit in becomeNobody, counts as a
    // failure of the calling test. The returned result then keeps code -1.
    EXPECT_TRUE(report) << "the run in a child process did not end well";
    RunResult result;
    if (!report)
        return result;
    std::istringstream in(*report);
    std::size_t outSize = 0;
    in >> result.code >> outSize;
    // Skips the newline that follows OUTSIZE, since operator>> stops before it.
    in.ignore();
    result.out.resize(outSize);
    // Reads exactly OUTSIZE bytes, and what is left of the report is taken as the errors.
    in.read(result.out.data(), static_cast<std::streamsize>(outSize));
    result.errors.assign(std::istreambuf_iterator<char>(in), {});
    return result;
}

// Room on a disk for the device's own files, not for a picture of the screen.
constexpr rlim_t kRoomForTheDevice = 16 * 1024;
// Room for a scenario, not for the device's larger files.
constexpr rlim_t kRoomForNoDevice = 256;

// Runs `play` in a child process that can write no file past `largestFile`
// bytes, as on a disk that fills up.
RunResult onAFullDisk(const std::function<RunResult()>& play,
                      rlim_t largestFile = kRoomForTheDevice) {
    // Runs only in the child, so the lowered limit and the ignored signal never reach the test
    // process.
    const auto fillTheDisk = [largestFile] {
        // Sets both the soft and the hard limit, so the run cannot raise the limit back. Any write
        // that would pass `largestFile` bytes fails.
        const rlimit limit{largestFile, largestFile};
        setrlimit(RLIMIT_FSIZE, &limit);
        // A write past the limit then fails with EFBIG instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
    };
    // kRoomForTheDevice is 16384 bytes. kRoomForNoDevice is 256 bytes, enough for test.scn when
    // play writes "boot" but too little for the device's files.
    return inChild(fillTheDisk, play);
}

// The rights of a user in a folder, as chmod gives them to each kind of user.
constexpr mode_t kRead = 04;
constexpr mode_t kWrite = 02;
constexpr mode_t kEnter = 01;

// Runs `play` in a child process that has only `rights` in `folder`, a folder
// of this process's user: as root, who has every right anywhere, the child
// becomes nobody, and `rights` are everyone else's; else they are the
// owner's while it runs.
RunResult withRightsIn(const std::filesystem::path& folder,
                       mode_t rights,
                       const std::function<RunResult()>& play) {
    // Checked in the test process, which decides both the mode given to the folder and whether the
    // child gives up root.
    const bool asRoot = geteuid() == 0;
    // For a user who is not root, shifting by 6 moves the bits into the owner's place:
    // kRead|kEnter is 05 and gives 0500. As root, the owner keeps 0700 and the other users get the
    // rights, giving 0705.
    chmod(folder.c_str(), asRoot ? S_IRWXU | rights : rights << 6);
    const auto becomeNobody = [asRoot] {
        // Supplementary groups go first, then the group, then the user, because after setuid the
        // process may no longer change the other two. A failure ends the child at once instead of
        // running it as root.
        if (asRoot && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(1);
    };
    // Only the child changes user; the test process stays as it was.
    const RunResult result = inChild(becomeNobody, play);
    // Gives the owner full rights again, so later steps and the temporary folder's removal can
    // read and write it.
    chmod(folder.c_str(), S_IRWXU);
    return result;
}

// The parse error comes before the device boots, so nothing reaches standard output.
TEST_F(CommandLineTest, ALineItCannotReadExitsTwoBeforeTheDeviceStarts) {
    const RunResult result = play("boot\nwait x\n");
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.errors,
              "quillet-sim: test.scn:2: cannot read \"wait x\": expected a number of seconds up "
              "to 100000, found x\n");
    EXPECT_EQ(result.out, "");
}

// Each case pairs arguments that should be refused with the start of the first error line. Exit
// code 2 and empty output are expected for every case.
TEST_F(CommandLineTest, ArgumentsItCannotReadExitTwo) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"run"}, "run needs a scenario file"},
        {{"run", "--realtime"}, "run needs a scenario file"},
        {{"demo", "--frames"}, "--frames needs a folder"},
        {{"run", "missing.scn"}, "missing.scn: No such file or directory"},
        {{"--colour"}, "unknown argument \"--colour\""},
        // Options the command does not use are refused, not ignored.
        {{"demo", "--print", "--root", "device"}, "demo --print takes no --root"},
        {{"--realtime", "--print"}, "demo --print takes no --realtime"},
        {{"--print", "--frames", "frames"}, "demo --print takes no --frames"},
        {{"run", "test.scn", "--print"}, "run takes no --print"},
    };
    // The check uses starts_with because some messages go on after this first line, as the usage
    // text does.
    for (const auto& [arguments, message] : cases) {
        const RunResult result = run(arguments);
        EXPECT_EQ(result.code, 2) << message;
        EXPECT_TRUE(result.errors.starts_with("quillet-sim: " + message + "\n"))
            << message << "\ngave: " << result.errors;
        EXPECT_EQ(result.out, "");
    }
}

// Runs in a child with its standard input replaced by a pipe holding the scenario, or by an open
// folder. This shows the name "standard input" in messages and how reading a folder fails.
TEST_F(CommandLineTest, AScenarioNamedDashIsReadFromStandardInput) {
    struct Case {
        // In that case, standard input stays the folder opened just below.
        std::optional<std::string> scenario;  // none: standard input is a folder
        int code;
        std::string told;  // on standard output for a run that plays, else on standard error
    };
    const Case cases[] = {
        {"boot\nwait 1\n", 0, "quillet-sim: standard input played to its end at 1.000 s\n"},
        {"boot\nwait x\n", 2,
         "quillet-sim: standard input:2: cannot read \"wait x\": expected a number of seconds up "
         "to 100000, found x\n"},
        {std::nullopt, 2, "quillet-sim: standard input: Is a directory\n"},
    };
    for (const Case& each : cases) {
        // The folder is opened for every case; cases with a scenario close it again and use a pipe
        // instead.
        int input = open(folder.path().c_str(), O_RDONLY);
        if (each.scenario) {
            close(input);
            int ends[2];
            // The whole scenario is written before the child starts, which works only because
            // these scenarios fit in the pipe's buffer; a longer one would block here.
            ASSERT_EQ(pipe(ends), 0);
            ASSERT_EQ(write(ends[1], each.scenario->data(), each.scenario->size()),
                      static_cast<ssize_t>(each.scenario->size()));
            // Closing the write end lets the child's read reach end of file after the scenario.
            close(ends[1]);
            input = ends[0];
        }
        const std::optional<std::string> told = inChildProcess([&]() -> std::optional<std::string> {
            // Only the child's standard input changes, so the test process keeps its own.
            dup2(input, STDIN_FILENO);
            const RunResult result = run({"run", "-"});
            // The report is the code, a space, and the stream that carries the message for that
            // code.
            return std::to_string(result.code) + " " +
                   (result.code == 0 ? result.out : result.errors);
        });
        // Closes the test process's copy of the pipe or folder, so no descriptor is left over for
        // the next case.
        close(input);
        ASSERT_TRUE(told) << each.told;
        EXPECT_TRUE(told->starts_with(std::to_string(each.code) + " ")) << *told;
        EXPECT_TRUE(told->ends_with(each.told)) << *told;
    }
}

// Each case gives either full arguments starting with "run", which are run as they are, or extra
// options for play with its scenario. The expected message is matched as a substring of standard
// error.
TEST_F(CommandLineTest, BadInputExitsWithItsCodeAndTheReason) {
    const std::filesystem::path folderFile = folder.path() / "folder.scn";
    // A folder named like a scenario file, to check the "is a folder" refusal.
    std::filesystem::create_directories(folderFile);
    const std::filesystem::path notAFolder = folder.path() / "plain";
    std::ofstream(notAFolder) << "x";
    const std::string missing = (folder.path() / "missing.scn").string();
    // As large as the file system lets a file seem; its bytes are never there.
    const std::string huge = (folder.path() / "huge.scn").string();
    // Makes an empty file, then grows it without writing bytes, so it takes little room on disk.
    std::ofstream(huge).close();
    std::error_code tooLargeForTheFileSystem;
    // Tries 15 << 40 bytes, that is 15 TiB. The error_code overload reports a failure instead of
    // throwing.
    std::filesystem::resize_file(huge, std::uintmax_t{15} << 40, tooLargeForTheFileSystem);
    // Where the file system refuses that size, 16 MiB plus one byte (16777217) is still one byte
    // past the limit on scenario size. This call throws if it fails too.
    if (tooLargeForTheFileSystem)
        std::filesystem::resize_file(huge, (std::uintmax_t{16} << 20) + 1);
    struct Case {
        // An empty list means play with no options. A list starting with anything but "run" is
        // passed to play as options.
        std::vector<std::string> arguments;  // after "run test.scn" when it starts with none
        std::string scenario;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {{"run", folderFile.string()},
         "",
         2,
         "quillet-sim: " + folderFile.string() + ": is a folder, not a scenario file\n"},
        {{"run", missing}, "", 2, "quillet-sim: " + missing + ": No such file or directory\n"},
        {{},
         "boot\nwait 2e8",
         2,
         "quillet-sim: test.scn:2: cannot read \"wait 2e8\": expected a number of seconds up to "
         "100000, found 2e8\n"},
        {{},
         "boot\ntilt 1 1e8",
         2,
         "quillet-sim: test.scn:2: cannot read \"tilt 1 1e8\": expected a number of seconds up to "
         "3600, found 1e8\n"},
        {{},
         "boot\nwait 1e308",
         2,
         "test.scn:2: cannot read \"wait 1e308\": expected a number of seconds up to 100000"},
        {{},
         "boot\nat 99999\nhold 2",
         2,
         "test.scn:3: cannot read \"hold 2\": expected the clock to stay within 100000 s"},
        {{},
         "boot\nwait \x01\x1b[2J\xff\xc3\xa9",
         2,
         "cannot read \"wait \\x01\\x1b[2J\\xff\xc3\xa9\": expected a number of seconds up to "
         "100000, found \\x01\\x1b[2J\\xff\xc3\xa9\n"},
        {{"--root", (notAFolder / "device").string()},
         "boot",
         2,
         "quillet-sim: cannot make the device folder " + (notAFolder / "device").string() +
             ": Not a directory\n"},
        {{},
         "snapshot " + (folder.path() / "no/such/folder.png").string(),
         1,
         "could not write the picture " + (folder.path() / "no/such/folder.png").string() +
             ": No such file or directory\n"},
        // A byte-order mark is a character of the line like any other, and
        // shown as one.
        {{}, "\uFEFFboot", 2, "), found \\u{FEFF}boot\n"},
        // A file of one byte is read whole.
        {{}, "x", 2, "quillet-sim: test.scn:1: cannot read \"x\": expected a command"},
        {{}, "boot\ntouch 0", 1, "touch 0: the row has 0 indicators\n"},
        {{"run", huge},
         "",
         2,
         "quillet-sim: " + huge + ": larger than the 16 MiB a scenario may have\n"},
        // It has no size and no end.
        {{"run", "/dev/zero"},
         "",
         2,
         "quillet-sim: /dev/zero: larger than the 16 MiB a scenario may have\n"},
        {{},
         "boot\nwait 1   # " + std::string(4096 - 11, '.') + "\nwait 1 " + std::string(4090, '.'),
         2,
         "quillet-sim: test.scn:3: longer than the 4096 bytes a line may have\n"},
        {{"--root", ""}, "boot", 2, "quillet-sim: --root needs a folder\nusage: "},
        {{"--frames", ""}, "boot", 2, "quillet-sim: --frames needs a folder\nusage: "},
    };
    for (const Case& test : cases) {
        // For example, {"--root", path} is given to play, while {"run", missing} is run directly
        // with no scenario file written.
        const bool playsScenario = test.arguments.empty() || test.arguments[0] != "run";
        const RunResult result =
            playsScenario ? play(test.scenario, test.arguments) : run(test.arguments);
        EXPECT_EQ(result.code, test.code) << test.scenario << result.errors;
        EXPECT_TRUE(contains(result.errors, test.message))
            << "wanted: " << test.message << "\ngave: " << result.errors;
    }
}

// Each scenario ends exactly at or near the 100000 s limit of the clock: 0.6 + 99999 = 99999.6,
// and 96400 + 3600 = 100000. In the third, five waits of 0.1 after 99999.5 reach 100000, and the
// run does not treat their sum as past the limit.
TEST_F(CommandLineTest, TheLongestLegalTimesPlayToTheirEnd) {
    // The clock's last second with a row up, and the longest tilt, each ends
    // where the scenario says.
    for (const auto& [scenario, end] : std::vector<std::pair<std::string, std::string>>{
             {"boot\nfinger on\nwait 0.6\nwait 99999\nclick", "99999.600 s"},
             {"boot\nfinger on\nwait 0.6\nat 96400\ntilt 1 3600\nclick", "100000.000 s"},
             {"boot\nat 99999.5\nwait 0.1\nwait 0.1\nwait 0.1\nwait 0.1\nwait 0.1",
              "100000.000 s"}}) {
        const RunResult result = play(scenario);
        EXPECT_EQ(result.code, 0) << result.errors;
        EXPECT_TRUE(contains(result.out, "played to its end at " + end)) << result.out;
    }
}

// Builds a scenario of exactly 16 MiB (16777216 bytes) whose comment lines are 4096 bytes long
// without their newline, the longest allowed.
TEST_F(CommandLineTest, AScenarioOfTheLargestSizeWithLinesOfTheLongestLengthPlays) {
    const std::size_t largest = std::size_t{16} << 20;
    // 4097 bytes with its newline.
    const std::string longest = "#" + std::string(4095, '.') + "\n";
    std::string scenario = "boot\n";
    // After "boot\n" (5 bytes), 4094 such lines fit (16773118 bytes), which leaves 4093 bytes.
    while (scenario.size() + longest.size() <= largest)
        scenario += longest;
    // The last line uses those 4093 bytes: "#", 4091 dots and a newline. The -2 accounts for "#"
    // and "\n". This needs at least 2 bytes left, which the numbers above give.
    scenario += "#" + std::string(largest - scenario.size() - 2, '.') + "\n";
    ASSERT_EQ(scenario.size(), largest);
    const RunResult result = play(scenario);
    EXPECT_EQ(result.code, 0) << result.errors;
}

// The timeline prints lines as "[seconds] source  text". Commands the scenario gives are marked ">
// ". Names with spaces are quoted, the selected indicator is in brackets, and no selection prints
// as "none".
TEST_F(CommandLineTest, TheTimelineShowsSoundsQuotedNamesAndNoIndexAsNone) {
    const RunResult result = play(
        "boot\nfile set modules [Back, ToggleTouch, LastApp]\nnotify "
        "com.kestro.Quillet/prefsChanged\nlock\nunlock\nfinger on\nprint\nwait 0.6\n");
    ASSERT_EQ(result.code, 0) << result.errors;
    for (const char* line : {
             "[   0.000] quillet-sim  > notify com.kestro.Quillet/prefsChanged\n",
             "[   0.000] quillet-sim  > lock\n",
             "[   0.000] quillet-sim  > unlock\n",
             "[   0.000] quillet-sim  row: Back \"Toggle Touch Mode\" \"Last App\"\n",
             "[   0.000] quillet-sim    cursor 0.000, last selected none\n",
             "[   0.500] SpringBoard  sound 1519\n",
             "[   0.500] quillet-sim  row: Back [\"Toggle Touch Mode\"] \"Last App\"\n",
         }) {
        EXPECT_TRUE(contains(result.out, line)) << line << "\nin:\n" << result.out;
    }
}

// Checks what settings set says when the row already shows the value, how settings get prints a
// stored value, and what modules open lists for a page with settings and for one without.
TEST_F(CommandLineTest, TheSettingsCommandsSayWhatTheyDidAndWhatThePageShows) {
    // A file written before boot keeps the first launch from adding
    // feedbackOnPress; its switch shows the row's default, on.
    const RunResult result = play(
        "file set modules [Back, Favorites]\nboot\ninstall com.example.mail Mail\n"
        "settings set feedbackOnPress true\nexpect no-setting feedbackOnPress\n"
        "settings set feedbackOnPress false\nexpect setting feedbackOnPress false\n"
        "settings get feedbackOnPress\nmodules open 1\nmodules open 0\n");
    ASSERT_EQ(result.code, 0) << result.errors;
    for (const char* lines : {
             "[   0.000] quillet-sim  the row for feedbackOnPress already shows true: nothing is "
             "written\n",
             "[   0.000] quillet-sim  feedbackOnPress = \"0\"\n",
             "[   0.000] quillet-sim  opened \"Favorites Settings\"\n"
             "[   0.000] quillet-sim    [Enabled Apps]\n"
             "[   0.000] quillet-sim    [Disabled Apps]\n"
             "[   0.000] quillet-sim      Mail\n",
             "[   0.000] quillet-sim  opened a page\n"
             "[   0.000] quillet-sim    [No Settings to Configure...]\n",
         }) {
        EXPECT_TRUE(contains(result.out, lines)) << lines << "\nin:\n" << result.out;
    }
}

// Each part is looked for as a substring of the help text, with its column padding and line ends,
// so a change to the layout of the help fails here.
TEST_F(CommandLineTest, HelpListsTheLanguageAndWhatTheSystemReads) {
    const RunResult help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* part :
         {"  wait S ", "  app tabs \"A\" \"B\" ... ", "  triple-click ",
          "  modules move S1 R1 S2 R2 ", "  iphonex ",
          "  ToggleTouch                       \"Toggle Touch Mode\"\n",
          "  tiltMultiplier                    number",
          "  invertTilt                        boolean\n",
          "  tapSensorAction                   text, one of Back,",
          "  com.kestro.Quillet/prefsChanged ", "exit codes: 0 played to its end; 1 a check failed",
          "at most 100000 s, a tilt at most 3600 s",
          // Which keys settings set takes, and where the log checks look.
          "settings set the page's rows, all but modules",
          "  modules                           list of module names (as above), in row order; not "
          "a row of the page: file set or modules move writes it\n",
          // What settings get prints, and which release calls a click makes.
          "  settings get KEY                  print what the getter of the Settings app's row "
          "for KEY answers: the stored value as text, or nothing\n",
          "  click                             click the home button: a press, then three release "
          "calls (initialButtonUp:, singlePressUp:, observeAnyPressUp), each a release sound "
          "while the row is up\n",
          "  expect sounds N M ...             exactly these sounds, in this order, played since "
          "the last sound check\n",
          "  expect log and no-log search the log lines after the one that the last\n"
          "  expect log that held found, from the start (boot's own lines too) when none\n"
          "  has; expect effect and no-effect search the system effects likewise\n"}) {
        EXPECT_TRUE(contains(help.out, part)) << part;
    }
    // The help is asked for anywhere among the arguments, whatever the others.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"help"},
                                               {"-h"},
                                               {"--help", "extra"},
                                               {"run", "test.scn", "--help"},
                                               {"run", "--help"},
                                               {"demo", "--print", "--root", "device", "-h"},
                                               {"help", "run"}}) {
        const RunResult result = run(arguments);
        EXPECT_EQ(result.code, 0) << arguments.back();
        // The same help, byte for byte, wherever --help, -h or help appears, and even after
        // arguments that would be refused otherwise.
        EXPECT_TRUE(result.out == help.out) << arguments.back();
        EXPECT_EQ(result.errors, "") << arguments.back();
    }
}

// Each scenario ends in a check that fails. The error must say what was found, then give a "recent
// log" block, whose first line is a system line at 0.000 s in every case.
TEST_F(CommandLineTest, AFailedCheckShowsWhatItFoundAndTheRecentLog) {
    struct Case {
        const char* scenario;
        const char* found;
    };
    const Case cases[] = {
        {"boot\nexpect row Back", "found: an empty row"},
        {"boot\nfinger on\nexpect log Presenting\nexpect log Presenting",
         "found: nothing containing it after the line that the last check found, at 0.000 s"},
        {"boot\nexpect setting tiltMultiplier 2", "found: tiltMultiplier = 1.0"},
        // Boot's own lines are in the window of a log check.
        {"boot\nexpect no-log \"setup is complete\"",
         "found: [   0.000] SpringBoard  [QLE] setup is complete"},
        {"boot\nexpect no-setting modules",
         "found: modules = [Back, Switcher, Home, QuickSwitch, Respring]"},
        {"boot\ninstall com.example.mail Mail\nlaunch com.example.mail\nexpect no-effect launched",
         "found: [   0.000] SpringBoard  * launched com.example.mail"},
        {"boot\nfinger on\nwait 0.6\nexpect sound 1520",
         "found: sounds since the last sound check: 1519 at 0.500 s"},
        // A sound check that names its sounds takes exactly those.
        {"boot\nfinger on\nwait 0.6\nexpect sounds 1519 1519",
         "found: sounds since the last sound check: 1519 at 0.500 s"},
        {"boot\nfinger on\nwait 0.6\ntilt -2 0.1\nexpect sounds 1519",
         "found: sounds since the last sound check: 1519 at 0.500 s, 1519 at 0.670 s"},
        {"boot\nexpect front com.example.mail", "found: the home screen in front"},
        {"boot\nfinger on\nexpect state showing", "found: state presenting"},
        {"boot\nfinger on\nexpect state down", "found: state presenting"},
        {"boot\nfinger on\nwait 0.6\nexpect selected none", "found: selected 2 (Home)"},
        {"boot\nexpect selected 0", "found: no indicator of the row selected"},
        {"boot\ninstall com.example.mail Mail\nlaunch com.example.mail\napp push Inbox\nexpect "
         "screen Mail",
         "found: the top screen \"Inbox\""},
    };
    for (const Case& test : cases) {
        const RunResult result = play(test.scenario);
        EXPECT_EQ(result.code, 1) << test.scenario;
        EXPECT_TRUE(contains(result.errors, test.found)) << result.errors;
        // Every case boots first, so the recent log starts with boot's own system lines.
        EXPECT_TRUE(contains(result.errors, "  recent log:\n    [   0.000] SpringBoard  * system "))
            << result.errors;
    }
    // The failing line is named with its number.
    EXPECT_TRUE(contains(play("boot\n\nexpect style drag").errors,
                         "quillet-sim: test.scn:3: expect style drag\n  found: style tilt\n"));
}

// Each scenario gives a command that cannot be carried out. The run must exit 1 with the command
// and its reason on standard error.
TEST_F(CommandLineTest, ACommandThatCannotBeCarriedOutSaysWhy) {
    struct Case {
        const char* scenario;
        const char* why;
    };
    const Case cases[] = {
        {"boot\ntouch 0", "touch 0: the row has 0 indicators"},
        {"boot\ntouch-up 1", "touch-up 1: no finger rests on indicator 1"},
        {"boot\nwait 2\nat 1", "at 1: the clock is already at 2.000 s"},
        {"boot\nlaunch com.example.none",
         "launch com.example.none: com.example.none is not installed"},
        // No app takes the identifier of a process the device runs as its own.
        {"install com.apple.springboard Home",
         "install com.apple.springboard Home: com.apple.springboard is the identifier of the "
         "device's own SpringBoard"},
        {"boot\ninstall com.apple.Preferences Settings",
         "com.apple.Preferences is the identifier of the device's own Settings app"},
        {"boot\ninstall \"\" Tool", "\"\" is the identifier of the device's own programs"},
        {"boot\napp push Inbox", "app push Inbox: no app is in front"},
        {"boot\ninstall com.example.mail Mail\nlaunch com.example.mail\napp tab 0",
         "app tab 0: the front app shows no tab bar"},
        {"boot\ninstall com.example.mail Mail\nlaunch com.example.mail\napp tabs A B\napp tab 2",
         "app tab 2: the tab bar has 2 tabs"},
        // A person pushes and picks tabs only on the screen in front.
        {"boot\ninstall com.example.mail Mail\nlaunch com.example.mail\napp present Photo\n"
         "app push Inbox",
         "app push Inbox: the front screen \"Photo\" is a presented screen with no navigation "
         "stack"},
        {"boot\ninstall com.example.mail Mail\nlaunch com.example.mail\napp tabs A B\n"
         "app present-nav Compose\napp tab 1",
         "app tab 1: the presented screen \"Compose\" covers the tab bar"},
        {"boot\nsettings set modules 3",
         "settings set modules 3: the page has no row for modules that takes 3"},
        // A value the row's control cannot show is not taken.
        {"boot\nsettings set presentationDelay \"abc\"",
         "settings set presentationDelay \"abc\": the row for presentationDelay takes a number "
         "from 0.0 to 2.0"},
        {"boot\nsettings set animationMultiplier 3.5",
         "the row for animationMultiplier takes a number from 0.0 to 3.0"},
        {"boot\nsettings set invertTilt 5",
         "settings set invertTilt 5: the row for invertTilt takes true or false"},
        {"boot\nsettings set tapSensorAction \"Jump\"",
         "the row for tapSensorAction takes one of \"Back\", \"Home\", \"Lock\", \"Switcher\", "
         "\"Toggle Touch Mode\" or \"Do Nothing\""},
        {"boot\nsettings get nothing", "settings get nothing: the page has no row for nothing"},
        {"boot\nmodules move 0 9 1 0", "modules move 0 9 1 0: the page cannot move that row there"},
        {"boot\nmodules open 7", "modules open 7: the enabled modules have no row 7"},
    };
    for (const Case& test : cases) {
        const RunResult result = play(test.scenario);
        EXPECT_EQ(result.code, 1) << test.scenario;
        EXPECT_TRUE(contains(result.errors, test.why)) << result.errors;
    }
}

// Each case prints a name or word made of `hostile`, through the timeline, through failure
// messages or through file paths. Every printed line must come out in the escaped form `shown`.
TEST_F(CommandLineTest, NothingPrintedReachesTheTerminalUnescaped) {
    // An escape sequence, a bell, a C1 control, the bidirectional marks, bytes
    // of no character and characters that show nothing.
    const std::string hostile =
        "e\x1b[31mX\x07\xc2\x9b\xe2\x80\xae\xe2\x80\x8f\xf8\x80\x80\xef\xbb\xbf\xe2\x80\x8b";
    const std::string shown =
        "e\\x1b[31mX\\x07\\u{009B}\\u{202E}\\u{200F}\\xf8\\x80\\x80\\u{FEFF}\\u{200B}";
    // The file name itself holds the control bytes, so the run's own messages about the file must
    // escape them.
    const std::filesystem::path named = folder.path() / (hostile + ".scn");
    std::ofstream(named) << "boot\ninstall com.example.mail Mail\nlaunch com.example.mail\n"
                            "app push \"" +
                                hostile + "\"\nexpect screen Mail\n";
    // A folder that is not empty, to be refused as a --root, with its name escaped in the message.
    const std::filesystem::path fullFolder = folder.path() / (hostile + "-full");
    std::filesystem::create_directories(fullFolder / "inside");
    const std::filesystem::path file = folder.path() / (hostile + "-file");
    std::ofstream(file) << "not a folder";
    const std::string at = folder.path().string() + "/";
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> shows;
    };
    const Case cases[] = {
        {{"run", named.string()},
         {"quillet-sim: " + shown + ".scn on a fresh ", "  > app push \"" + shown + "\"\n",
          "quillet-sim: " + shown + ".scn:5: expect screen Mail\n",
          "  found: the top screen \"" + shown + "\"\n"}},
        {{"--" + hostile}, {"unknown argument \"--" + shown + "\""}},
        {{"run", named.string(), "--root", fullFolder.string()},
         {"and " + at + shown + "-full is neither"}},
        {{"run", named.string(), "--frames", file.string()},
         {"cannot make the folder " + at + shown + "-file"}},
        {{"run", at + hostile + "-missing.scn"},
         {"quillet-sim: " + at + shown + "-missing.scn: No such file or directory\n"}},
    };
    for (const Case& test : cases) {
        const RunResult result = run(test.arguments);
        const std::string printed = result.out + result.errors;
        for (const std::string& shows : test.shows)
            EXPECT_TRUE(contains(printed, shows)) << shows << "\nin:\n" << printed;
        // Beyond the expected pieces, every line of both streams must already be printable:
        // escaping it again must change nothing.
        std::istringstream lines(printed);
        for (std::string line; std::getline(lines, line);)
            EXPECT_EQ(printableText(line), line);
    }
}

// TMPDIR picks where a device without --root is made. Empty counts as unset. A TMPDIR that is
// missing or is a file ends the run with code 2 and names TMPDIR.
TEST_F(CommandLineTest, ATemporaryFolderIsMadeWhereTmpdirSaysOrExitsTwo) {
    const std::filesystem::path file = folder.path() / "file";
    std::ofstream(file) << "not a folder";
    const std::filesystem::path chosen = folder.path() / "chosen";
    std::filesystem::create_directories(chosen);
    struct Case {
        std::string tmpdir;
        int code;
        std::string shows;
    };
    const Case cases[] = {
        {chosen.string(), 0, " in " + chosen.string() + "/quillet-sim-"},
        // Empty is as good as unset.
        {"", 0, " on a fresh iphone8 in /"},
        {(folder.path() / "missing").string(), 2,
         "quillet-sim: TMPDIR " + (folder.path() / "missing").string() +
             " cannot hold the device: No such file or directory\n"},
        {file.string(), 2,
         "quillet-sim: TMPDIR " + file.string() + " cannot hold the device: Not a directory\n"},
    };
    for (const Case& test : cases) {
        // Sets the variable only for this case; ScopedEnvironment puts it back when the case ends.
        const ScopedEnvironment tmpdir("TMPDIR", test.tmpdir);
        const RunResult result = play("boot");
        EXPECT_EQ(result.code, test.code) << test.tmpdir << result.errors;
        EXPECT_TRUE(contains(result.out + result.errors, test.shows))
            << test.shows << "\nin:\n"
            << result.out << result.errors;
    }
    // A place whose disk cannot hold the device is named, and keeps nothing
    // of it; without TMPDIR, memory gives way to /tmp first.
    for (const std::optional<std::string>& tmpdir :
         {std::optional<std::string>(chosen.string()), std::optional<std::string>()}) {
        const ScopedEnvironment environment("TMPDIR", tmpdir);
        // At 256 bytes, "boot" fits in test.scn but the device's files do not. The message names
        // TMPDIR when it is set, and /tmp when it is not.
        const RunResult full = onAFullDisk([&] { return play("boot"); }, kRoomForNoDevice);
        EXPECT_EQ(full.code, 2);
        EXPECT_EQ(full.errors, "quillet-sim: " + (tmpdir ? "TMPDIR " + *tmpdir : "/tmp") +
                                   " cannot hold the device: File too large\n");
        EXPECT_EQ(full.out, "");
    }
    // Neither a successful run nor the full-disk runs leave anything in the chosen folder.
    EXPECT_TRUE(std::filesystem::is_empty(chosen));
}

// A --root that does not exist is made and keeps the device's files after the run. A root that
// holds anything, or is a file, is refused with code 2 and left unchanged.
TEST_F(CommandLineTest, TheDeviceRootIsANewFolderKeptAfterwards) {
    const std::filesystem::path root = folder.path() / "device";
    EXPECT_EQ(play("boot", {"--root", root.string()}).code, 0);
    EXPECT_TRUE(std::filesystem::exists(
        root / "var/mobile/Library/Preferences/com.kestro.QuilletSettings.plist"));
    EXPECT_TRUE(
        std::filesystem::exists(root / "Library/MobileSubstrate/DynamicLibraries/Quillet.plist"));
    // A folder that holds anything is never written into, nor is a file.
    const std::filesystem::path file = folder.path() / "file";
    std::ofstream(file) << "not a folder";
    // `root` is not empty here because the first run filled it.
    for (const std::filesystem::path& taken : {root, file}) {
        const RunResult again = play("boot", {"--root", taken.string()});
        EXPECT_EQ(again.code, 2);
        EXPECT_TRUE(contains(again.errors, "--root needs a new or empty folder, and " +
                                               taken.string() + " is neither\n"))
            << again.errors;
    }
    EXPECT_EQ(contentsOf(file), "not a folder");
}

// Six processes race for one --root. Exactly one may take it, and each of the others must exit 2
// with the usual "is neither" message.
TEST_F(CommandLineTest, OfTheRunsGivenOneRootAtOnceOnePlaysThere) {
    const std::filesystem::path file = folder.path() / "test.scn";
    std::ofstream(file) << "boot\n";
    const std::filesystem::path root = folder.path() / "device";
    // Four rounds: rounds 1 and 3 make the root as an empty folder first, rounds 0 and 2 leave it
    // missing.
    constexpr int kRuns = 6;
    for (int round = 0; round < 4; ++round) {
        // A new folder in some rounds, an empty one in the others.
        if (round % 2 == 1)
            std::filesystem::create_directory(root);
        // A pipe used as a start gate. No byte is ever written; the children wait until every
        // write end is closed.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> runs;
        for (int run = 0; run < kRuns; ++run) {
            // If fork fails, the child is not recorded, so the count of exit codes below comes out
            // short and the round fails.
            const pid_t child = fork();
            if (child == 0) {
                // Held until every run has started.
                close(gate[1]);
                // Each child must close its own write end first, or its read would never see end
                // of file. The parent closes its copy only after all six forks.
                char nothing = 0;
                // read returns 0 at end of file, and -1 on an error; either one releases the
                // child.
                while (read(gate[0], &nothing, 1) > 0) {
                }
                std::ostringstream out;
                std::ostringstream errors;
                // Runs in the child directly, not through run(), since the fixture's helpers
                // belong to the parent's object.
                const int code =
                    CommandLine::run({"run", file.string(), "--root", root.string()}, out, errors);
                // A run that loses says why, as for any folder that is taken.
                const bool toldWhy = code == 0 || errors.str().starts_with(
                                                      "quillet-sim: --root needs a new or "
                                                      "empty folder, and " +
                                                      root.string() + " is neither\n");
                // Exit code 3 marks a losing run that gave some other message, so it cannot pass
                // as 2.
                _exit(toldWhy ? code : 3);
            }
            if (child > 0)
                runs.push_back(child);
        }
        // Closing the last write end releases all six children at nearly the same moment.
        close(gate[0]);
        close(gate[1]);
        std::map<int, int> runsByExitCode;
        for (const pid_t child : runs) {
            int status = 0;
            waitpid(child, &status, 0);
            // A child killed by a signal counts under -1, which fails the expected map.
            ++runsByExitCode[WIFEXITED(status) ? WEXITSTATUS(status) : -1];
        }
        // Expected: one run with code 0 and five with code 2.
        EXPECT_EQ(runsByExitCode, (std::map<int, int>{{0, 1}, {2, kRuns - 1}})) << round;
        EXPECT_TRUE(std::filesystem::exists(
            root / "Library/MobileSubstrate/DynamicLibraries/Quillet.plist"));
        // Removes the root so the next round starts from a missing folder again.
        std::filesystem::remove_all(root);
    }
}

// Three ways the root cannot hold the device: a full disk, a folder without write rights, and a
// path too long for the device's files. Each time the run exits 2, and an existing folder stays
// empty while a new one is removed.
TEST_F(CommandLineTest, ARootThatCannotHoldTheDeviceExitsTwoAndIsLeftAsItWas) {
    const std::filesystem::path existing = folder.path() / "existing";
    std::filesystem::create_directory(existing);
    const std::filesystem::path made = folder.path() / "made";
    for (const std::filesystem::path& root : {existing, made}) {
        // The 256-byte limit lets play write test.scn but not the device's files.
        const RunResult full = onAFullDisk(
            [&] {
                return play("boot", {"--root", root.string()});
            },
            kRoomForNoDevice);
        EXPECT_EQ(full.code, 2) << root;
        EXPECT_EQ(full.errors, "quillet-sim: cannot make the device folder " + root.string() +
                                   ": File too large\n");
        EXPECT_EQ(full.out, "");
    }
    // The existing folder stays and keeps nothing, while the one the run made is removed again.
    EXPECT_TRUE(std::filesystem::is_empty(existing));
    EXPECT_FALSE(std::filesystem::exists(made));

    const std::filesystem::path file = folder.path() / "test.scn";
    // Read and enter but no write, so the device folder's contents cannot be made.
    const RunResult unwritable = withRightsIn(existing, kRead | kEnter, [&] {
        return run({"run", file.string(), "--root", existing.string()});
    });
    EXPECT_EQ(unwritable.code, 2);
    EXPECT_EQ(unwritable.errors, "quillet-sim: cannot make the device folder " + existing.string() +
                                     ": Permission denied\n");
    EXPECT_TRUE(std::filesystem::is_empty(existing));

    // A new root so deep that nothing fits in it goes again.
    const std::size_t longest = PATH_MAX - 1 - std::string("/var").size();
    // Room is left for "/var" and one byte less, so `longest` plus "/var" reaches PATH_MAX - 1
    // characters.
    std::filesystem::path deep = folder.path();
    // Adds 201 characters at a time (a separator and 200 letters) until at most 202 remain. Each
    // part is then no longer than 202 letters. This assumes the temporary folder's path is shorter
    // than `longest`.
    while (longest - deep.string().size() > 202)
        deep /= std::string(200, 'd');
    // The separator plus the rest brings the length to longest + 1. Adding "/var" then makes
    // PATH_MAX characters, one more than a path can have with its terminating null.
    const std::filesystem::path tooDeep = deep / std::string(longest - deep.string().size(), 'e');
    const RunResult nothingFits = play("boot", {"--root", tooDeep.string()});
    EXPECT_EQ(nothingFits.code, 2);
    EXPECT_EQ(nothingFits.errors, "quillet-sim: cannot make the device folder " + tooDeep.string() +
                                      ": File name too long\n");
    // The run made tooDeep, failed inside it, and removed it again, while the deep parents stay.
    EXPECT_FALSE(std::filesystem::exists(tooDeep));
    EXPECT_TRUE(std::filesystem::exists(deep));
}

// Compares snapshots, which show the screen at one instant, with the --frames pictures, which show
// each change of the row once every spring has settled.
TEST_F(CommandLineTest, AFrameShowsItsChangeWithEverySpringAtItsTarget) {
    const std::filesystem::path beforeChange = folder.path() / "before.png";
    const std::filesystem::path atChange = folder.path() / "change.png";
    const std::filesystem::path frames = folder.path() / "frames";
    // The finger lifts before the springs of the selection have come to rest.
    const RunResult result =
        play("boot\nfinger on\nat 0.49\nsnapshot " + beforeChange.string() + "\nat 0.5\nsnapshot " +
                 atChange.string() + "\nwait 0.5\nfinger off\nwait 2",
             {"--frames", frames.string()});
    ASSERT_EQ(result.code, 0) << result.errors;
    ASSERT_TRUE(contains(result.out, "[   0.500] quillet-sim  row: Back Switcher [Home]"))
        << result.out;
    const std::filesystem::path atRest = folder.path() / "rest.png";
    // A separate run whose row has had 3 seconds to settle, as a picture of the row at rest.
    ASSERT_EQ(play("boot\nfinger on\nwait 3\nsnapshot " + atRest.string()).code, 0);
    // A snapshot is the instant itself, before the middle has grown; the frame
    // of that change is the same row with every spring at rest.
    EXPECT_NE(contentsOf(atChange), contentsOf(atRest));
    // Frames are named frame-NNNN-T.TTTs.png with the frame number and the time of the change.
    EXPECT_EQ(contentsOf(frames / "frame-0002-0.500s.png"), contentsOf(atRest));
    // The rise's frame shows the whole row at rest, unlike the screen on the
    // way up.
    EXPECT_NE(contentsOf(frames / "frame-0001-0.000s.png"), contentsOf(beforeChange));
    EXPECT_NE(contentsOf(frames / "frame-0001-0.000s.png"), contentsOf(atRest));
}

// After Respring is chosen and confirmed, the screen is black while the home screen restarts and
// is no longer black a second later. The frame of the row's removal is the black screen.
TEST_F(CommandLineTest, TheScreenIsBlackWhileTheHomeScreenRestarts) {
    const std::filesystem::path gap = folder.path() / "gap.png";
    const std::filesystem::path after = folder.path() / "after.png";
    const std::filesystem::path frames = folder.path() / "frames";
    // Respring, then Confirm.
    const RunResult result = play(
        "file set modules [Respring]\nboot\nfinger on\nwait 0.6\nclick\n"
        "wait 0.5\nclick\nwait 0.5\nsnapshot " +
            gap.string() + "\nwait 1\nsnapshot " + after.string(),
        {"--frames", frames.string()});
    ASSERT_EQ(result.code, 0) << result.errors;
    ASSERT_TRUE(contains(result.out, "[   1.100] quillet-sim  row: (empty)")) << result.out;
    // Opaque black in RGBA order.
    const std::array<std::uint8_t, 4> black{0, 0, 0, 255};
    // Points near each corner and down the middle of the 375 by 667 point screen.
    for (const auto& [x, y] :
         {std::pair{1.0, 1.0}, {187.0, 66.0}, {187.0, 600.0}, {374.0, 666.0}}) {
        EXPECT_EQ(colourAt(gap, x, y), black) << x << "," << y;
        EXPECT_NE(colourAt(after, x, y), black) << x << "," << y;
    }
    // The row goes with the home screen: its frame is the black screen.
    EXPECT_EQ(contentsOf(frames / "frame-0004-1.100s.png"), contentsOf(gap));
}

// When the finger lifts, the five indicators leave one at a time, leftmost first. Each leaving
// gets a row line and a frame of its own.
TEST_F(CommandLineTest, ARowThatSpringsOutShowsAsOneFrameForEachChange) {
    const std::filesystem::path frames = folder.path() / "frames";
    const std::filesystem::path bare = folder.path() / "bare.png";
    // The five leave the row one by one; each frame shows those its line
    // lists as they stood before they began to leave, Home enlarged.
    const RunResult result =
        play("boot\nfinger on\nwait 2\nfinger off\nwait 1\nsnapshot " + bare.string(),
             {"--frames", frames.string()});
    ASSERT_EQ(result.code, 0) << result.errors;
    // Counts every "row: " line in the output. Each search starts one past the last match, so no
    // match is counted twice.
    std::size_t rowLines = 0;
    for (std::size_t at = result.out.find("quillet-sim  row: "); at != std::string::npos;
         at = result.out.find("quillet-sim  row: ", at + 1))
        ++rowLines;
    // Seven frames: the rise, the selection at 0.500 s, and the five leavings.
    const std::vector<std::string> pictures = namesIn(frames);
    ASSERT_EQ(rowLines, 7u) << result.out;
    ASSERT_EQ(pictures.size(), 7u);
    ASSERT_TRUE(contains(result.out, "[   2.617] quillet-sim  row: Switcher [Home]")) << result.out;
    // No two frames in a row are the same picture.
    for (std::size_t index = 1; index < pictures.size(); ++index) {
        EXPECT_NE(contentsOf(frames / pictures[index]), contentsOf(frames / pictures[index - 1]))
            << pictures[index];
    }
    EXPECT_EQ(pictures[0], "frame-0001-0.000s.png");
    EXPECT_EQ(pictures[1], "frame-0002-0.500s.png");
    EXPECT_EQ(pictures[2], "frame-0003-2.617s.png");
    // Frame by frame, from left to right, which slots still show a disc. This follows the order in
    // which the indicators leave.
    const std::vector<std::vector<bool>> discs = {
        {true, true, true, true, true},     {true, true, true, true, true},
        {false, true, true, true, true},    {false, false, true, true, true},
        {false, false, false, true, true},  {false, false, false, false, true},
        {false, false, false, false, false}};
    // `bare` is the snapshot after the row is gone, so a slot counts only where a disc covers the
    // background.
    for (std::size_t index = 0; index < pictures.size(); ++index)
        EXPECT_EQ(discsShown(frames / pictures[index], bare, 5), discs[index]) << pictures[index];

    // An indicator pressed as its row springs out keeps its scale and leaves
    // by falling alone: it is drawn where it stood too.
    const std::filesystem::path touchFrames = folder.path() / "touch-frames";
    const RunResult touched = play(
        "file set modules [Back, ToggleTouch, Home]\n"
        "file set tapSensorAction \"Toggle Touch Mode\"\nboot\ntap-sensor\nwait 1\n"
        "touch 1\nwait 1\nsnapshot " +
            bare.string(),
        {"--frames", touchFrames.string()});
    ASSERT_EQ(touched.code, 0) << touched.errors;
    ASSERT_TRUE(
        contains(touched.out, "[   1.100] quillet-sim  row: Back [\"Toggle Touch Mode\"] Home\n"))
        << touched.out;
    // Frame 4 at 1.100 s still shows all three discs: the touched indicator stays drawn where it
    // stood while it leaves.
    EXPECT_EQ(discsShown(touchFrames / "frame-0004-1.100s.png", bare, 3),
              (std::vector<bool>{true, true, true}));
}

// Earlier files with frame names are removed before new frames are written. Files whose names only
// look like frames are kept.
TEST_F(CommandLineTest, FramesReplaceTheFramesOfAnEarlierRunAndNothingElse) {
    const std::filesystem::path frames = folder.path() / "frames";
    std::filesystem::create_directories(frames);
    for (const char* name : {"frame-0007-9.000s.png", "frame-0012-10.250s.png", "notes.txt",
                             "frame-7.png", "frame-0001-1.000s.png.txt"})
        std::ofstream(frames / name) << "earlier";
    // Links named like frames go themselves; what they point to stays as it is.
    const std::filesystem::path outside = folder.path() / "outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "kept.png") << "outside";
    // A dangling link named like a frame this run writes. The new frame must replace the link, not
    // create outside/x.png through it.
    std::filesystem::create_symlink("../outside/x.png", frames / "frame-0001-0.000s.png");
    std::filesystem::create_symlink("../outside/kept.png", frames / "frame-0003-1.000s.png");
    // This run writes frames only for the changes its scenario makes, so the old frame-0003 link
    // is removed and not replaced.
    ASSERT_EQ(play("boot\nfinger on\nwait 0.6", {"--frames", frames.string()}).code, 0);
    EXPECT_FALSE(std::filesystem::exists(frames / "frame-0007-9.000s.png"));
    EXPECT_FALSE(std::filesystem::exists(frames / "frame-0012-10.250s.png"));
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(frames / "frame-0003-1.000s.png")));
    // The pattern must match the whole name: "frame-7.png" lacks the four digits and the time, and
    // ".png.txt" has an extra ending.
    for (const char* kept : {"notes.txt", "frame-7.png", "frame-0001-1.000s.png.txt"})
        EXPECT_EQ(contentsOf(frames / kept), "earlier") << kept;
    // Looks at the link itself, not at what it points to, so this checks that the link became a
    // regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(frames / "frame-0001-0.000s.png")));
    EXPECT_FALSE(std::filesystem::exists(outside / "x.png"));
    EXPECT_EQ(contentsOf(outside / "kept.png"), "outside");
}

// --frames paths the run cannot use end it with code 2 and empty output before anything plays.
TEST_F(CommandLineTest, AFramesFolderThatCannotTakeTheFramesExitsTwoBeforeTheRun) {
    const std::filesystem::path file = folder.path() / "file";
    std::ofstream(file) << "not a folder";
    const std::filesystem::path dangling = folder.path() / "dangling";
    std::filesystem::create_symlink(folder.path() / "nowhere", dangling);
    // No frame can be written in place of the folder, which is not removed.
    const std::filesystem::path holding = folder.path() / "holding";
    // A folder named like a frame cannot be removed as an earlier frame.
    std::filesystem::create_directories(holding / "frame-0001-0.000s.png");
    std::ofstream(holding / "frame-0002-0.500s.png") << "earlier";
    struct Case {
        std::filesystem::path frames;
        std::string message;
    };
    const Case cases[] = {
        {file, "cannot make the folder " + file.string() + ": "},
        {dangling, "cannot make the folder " + dangling.string() + ": File exists\n"},
        {holding, "cannot remove the earlier frame " +
                      (holding / "frame-0001-0.000s.png").string() + ": Is a directory\n"},
    };
    for (const Case& test : cases) {
        const RunResult result = play("boot\nfinger on", {"--frames", test.frames.string()});
        EXPECT_EQ(result.code, 2) << test.frames;
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.errors.starts_with("quillet-sim: " + test.message)) << result.errors;
    }
    EXPECT_EQ(contentsOf(file), "not a folder");
    EXPECT_EQ(contentsOf(holding / "frame-0002-0.500s.png"), "earlier");

    const std::filesystem::path closed = folder.path() / "closed";
    std::filesystem::create_directory(closed);
    const std::filesystem::path scenario = folder.path() / "test.scn";
    // Read and enter without write stops the run from writing frames. Write and enter without read
    // stops it from listing the folder for earlier frames. Each gives its own message.
    for (const auto& [rights, cannot] :
         {std::pair{kRead | kEnter, "write in"}, std::pair{kWrite | kEnter, "read"}}) {
        const RunResult result = withRightsIn(closed, rights, [&] {
            return run({"run", scenario.string(), "--frames", closed.string()});
        });
        EXPECT_EQ(result.code, 2) << cannot;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.errors, "quillet-sim: cannot " + std::string(cannot) + " the folder " +
                                     closed.string() + ": Permission denied\n");
    }
}

// A snapshot that cannot be written makes the run exit 1 and leaves what is in the way as it was.
TEST_F(CommandLineTest, ASnapshotThatCannotBeWrittenFails) {
    const RunResult unwritable =
        play("snapshot " + (folder.path() / "no/such/folder.png").string());
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_TRUE(contains(unwritable.errors, "could not write the picture")) << unwritable.errors;

    // A folder in the way is left as it was, and so is the folder it is in.
    const std::filesystem::path pictures = folder.path() / "pictures";
    std::filesystem::create_directories(pictures / "screen.png");
    const RunResult onAFolder = play("snapshot " + (pictures / "screen.png").string());
    EXPECT_EQ(onAFolder.code, 1);
    EXPECT_TRUE(contains(
        onAFolder.errors,
        "could not write the picture " + (pictures / "screen.png").string() + ": Is a directory\n"))
        << onAFolder.errors;
    // The run added nothing beside the folder in the way, not even a temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures), {}), 1);
    EXPECT_TRUE(std::filesystem::is_empty(pictures / "screen.png"));
}

// Snapshots to a link, whether it points to a file or dangles, replace the link with a regular
// file and leave the link's target untouched.
TEST_F(CommandLineTest, ASnapshotReplacesALinkAndNeverWritesThroughIt) {
    const std::filesystem::path outside = folder.path() / "outside.png";
    std::ofstream(outside) << "outside";
    const std::filesystem::path toFile = folder.path() / "to-file.png";
    const std::filesystem::path dangling = folder.path() / "dangling.png";
    std::filesystem::create_symlink(outside, toFile);
    std::filesystem::create_symlink(folder.path() / "nowhere.png", dangling);
    const std::filesystem::path plain = folder.path() / "plain.png";
    const RunResult result = play("boot\nsnapshot " + toFile.string() + "\nsnapshot " +
                                  dangling.string() + "\nsnapshot " + plain.string());
    ASSERT_EQ(result.code, 0) << result.errors;
    EXPECT_EQ(contentsOf(outside), "outside");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "nowhere.png"));
    for (const std::filesystem::path& png : {toFile, dangling}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(png))) << png;
        EXPECT_EQ(contentsOf(png), contentsOf(plain)) << png;
    }
    // A picture gets the permissions any new file gets.
    EXPECT_EQ(std::filesystem::status(plain).permissions(),
              std::filesystem::status(folder.path() / "test.scn").permissions());
}

// Under a 16 KiB file limit the device fits but pictures do not. A failed snapshot or frame exits
// 1 and leaves no file behind.
TEST_F(CommandLineTest, APictureTheDiskCannotHoldFailsWithTheReasonAndLeavesNothing) {
    const std::filesystem::path png = folder.path() / "screen.png";
    const RunResult snapshot = onAFullDisk([&] { return play("boot\nsnapshot " + png.string()); });
    EXPECT_EQ(snapshot.code, 1);
    EXPECT_TRUE(contains(snapshot.errors,
                         "could not write the picture " + png.string() + ": File too large\n"))
        << snapshot.errors;

    const std::filesystem::path frames = folder.path() / "frames";
    const RunResult framed = onAFullDisk([&] {
        return play("boot\nfinger on\nwait 0.6", {"--frames", frames.string()});
    });
    EXPECT_EQ(framed.code, 1);
    EXPECT_TRUE(contains(framed.errors, "could not write the picture " +
                                            (frames / "frame-0001-0.000s.png").string() +
                                            ": File too large\n"))
        << framed.errors;
    // The failed frame leaves nothing in the frames folder.
    EXPECT_TRUE(std::filesystem::is_empty(frames));

    // Sorted names of all that remain in the temporary folder: only the frames folder and
    // test.scn, with no partial pictures and no temporary files.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"frames", "test.scn"}));
}

// The built-in demo's timeline must contain these lines, match the indented timeline in README.md,
// and print as builtInDemoScenario with --print. Its frames must all be different pictures.
TEST_F(CommandLineTest, TheDemoTellsItsStory) {
    const std::filesystem::path frames = folder.path() / "frames";
    const RunResult demo = run({"demo", "--frames", frames.string()});
    EXPECT_EQ(demo.code, 0) << demo.errors;
    for (const char* line : {
             "[   0.000] SpringBoard  * launched com.example.notes\n",
             "[   1.000] quillet-sim  > finger on   # a finger rests on the sensor: the row "
             "rises\n",
             "[   1.000] SpringBoard  [QLE] Presenting\n",
             "[   1.500] quillet-sim  row: Back Switcher [Home] QuickSwitch Respring\n",
             "[   1.670] quillet-sim  row: Back Switcher Home [QuickSwitch] Respring\n",
             "[   2.000] quillet-sim  stack 1: Back Switcher Home [QuickSwitch] Respring\n"
             "[   2.000] quillet-sim  row:     QuickSwitchApp:com.example.mail Cancel\n",
             "[   2.600] SpringBoard  * launched com.example.mail\n",
             "[   4.733] quillet-sim  row: (empty)\n",
             "quillet-sim: demo.scn played to its end at 5.000 s\n",
         }) {
        EXPECT_TRUE(contains(demo.out, line)) << line << "\nin:\n" << demo.out;
    }
    // The README's timeline is the demo's, line for line.
    std::ifstream readme("README.md");
    // README.md is opened relative to the current directory, so the test must run from the folder
    // that holds it.
    ASSERT_TRUE(readme) << "run from the project's folder";
    std::string excerpt;
    for (std::string line; std::getline(readme, line);) {
        // Takes lines indented four spaces that start with "[ ", and drops the indent. They must
        // appear in the demo's output one after another, in this order.
        if (line.starts_with("    [ "))
            excerpt += line.substr(4) + "\n";
    }
    EXPECT_FALSE(excerpt.empty());
    EXPECT_TRUE(contains(demo.out, excerpt)) << excerpt;

    // With --print the output is the scenario text itself and nothing more.
    const RunResult printed = run({"demo", "--print"});
    EXPECT_EQ(printed.out, builtInDemoScenario());

    // A frame for each change of the rows, each unlike every other: the rows
    // spring out as five, four, three, two, one and no indicators, the row of
    // recent apps, which no line lists any more, with none of them.
    const std::vector<std::string> pictures = namesIn(frames);
    // Twelve changes, each at its own time. The last six are the five indicators leaving, ending
    // with the bare screen at 4.733 s.
    EXPECT_EQ(pictures,
              (std::vector<std::string>{
                  "frame-0001-1.000s.png", "frame-0002-1.500s.png", "frame-0003-1.670s.png",
                  "frame-0004-2.000s.png", "frame-0005-2.510s.png", "frame-0006-2.580s.png",
                  "frame-0007-4.100s.png", "frame-0008-4.617s.png", "frame-0009-4.650s.png",
                  "frame-0010-4.667s.png", "frame-0011-4.700s.png", "frame-0012-4.733s.png"}));
    std::vector<std::string> contents;
    for (const std::string& picture : pictures)
        contents.push_back(contentsOf(frames / picture));
    // After sorting, equal pictures would sit side by side, and std::unique would then return
    // something before the end.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(std::unique(contents.begin(), contents.end()), contents.end());
    const std::filesystem::path bare = frames / "frame-0012-4.733s.png";
    // Frames 7 through 12 are indexes 6 through 11. Frame 12 is the bare frame itself, so it shows
    // no discs.
    for (int leaving = 0; leaving <= 5; ++leaving) {
        std::vector<bool> discs(5, true);
        // The leftmost `leaving` slots have lost their discs. For leaving = 2, that gives {false,
        // false, true, true, true}.
        std::fill_n(discs.begin(), leaving, false);
        EXPECT_EQ(discsShown(frames / pictures[6 + leaving], bare, 5), discs) << leaving;
    }
    // Mail's icon, selected, would cover the gap between Back and Switcher.
    EXPECT_EQ(colourAt(frames / "frame-0007-4.100s.png", 75, 630), colourAt(bare, 75, 630));
}

}  // namespace
}  // namespace sim
