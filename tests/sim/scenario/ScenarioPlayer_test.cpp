#include "sim/scenario/ScenarioPlayer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioServices.h"
#include "platform/device/Process.h"
#include "sim/scenario/ScenarioParser.h"

namespace sim {
namespace {

// Boot, then many rests of a finger: a long log after the boot's lines.
std::string longRun(const std::string& end, const std::string& afterBoot = "") {
    std::string text = "boot\n" + afterBoot;
    for (int rest = 0; rest < 200; ++rest)
        text += "finger on\nwait 0.1\nfinger off\nwait 0.1\n";
    return text + end;
}

struct Played {
    int code = -1;
    std::size_t kept = 0;
    std::size_t written = 0;
    std::size_t soundsKept = 0;
    std::string out;
    std::string errors;
};

Played play(const std::string& text) {
    const Scenario scenario = std::get<Scenario>(ScenarioParser::parse(text, "long.scn"));
    std::ostringstream out;
    std::ostringstream errors;
    ScenarioPlayer player(scenario, PlayOptions{}, out, errors);
    Played played;
    played.code = player.play();
    played.kept = player.device().log().entries().size();
    played.written = player.device().log().written();
    for (device::Process* process : player.device().processes())
        played.soundsKept += audio::playedSounds(*process).size();
    played.out = out.str();
    played.errors = errors.str();
    return played;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The row up with Respring's Confirm selected at 1.5 s; the finger still
// rests on the sensor. A press now restarts the home screen, which starts
// again at 2.5 s.
const std::string kConfirmSelected =
    "boot\ninstall com.example.mail \"Mail\"\nfinger on\nwait 0.6\ntilt -2 0.3\nclick\n"
    "wait 0.5\ntilt 2 0.1\nexpect row Confirm Cancel\nexpect selected 0\n";
// The touch style with Respring's Confirm touchable at 1.6 s.
const std::string kConfirmTouchable =
    "boot\nfile set modules [Back, ToggleTouch, Respring]\n"
    "file set tapSensorAction \"Toggle Touch Mode\"\nnotify com.kestro.Quillet/prefsChanged\n"
    "tap-sensor\nwait 1\ntouch 2\nwait 0.5\nexpect row Confirm Cancel\n";

TEST(ScenarioPlayerTest, AScenarioWithoutCommandsPlaysToItsEnd) {
    EXPECT_EQ(play("# nothing but a comment\n").code, ScenarioPlayer::kPlayed);
}

TEST(ScenarioPlayerTest, ALogNoCheckWillReadIsNotKept) {
    const Played played = play(longRun(""));
    EXPECT_EQ(played.code, ScenarioPlayer::kPlayed);
    EXPECT_GT(played.written, 800u);
    EXPECT_LT(played.kept, 100u);
}

TEST(ScenarioPlayerTest, ACheckToComeStillReadsItsWholeWindow) {
    for (const std::string check :
         {"expect log \"setup is complete\"", "expect effect \"applicationDidFinishLaunching\"",
          "expect no-log \"no such line\"\nexpect log \"setup is complete\""}) {
        EXPECT_EQ(play(longRun(check + "\n")).code, ScenarioPlayer::kPlayed) << check;
    }
    // Found once, a line is out of the window from then on; the failure
    // still tells when the window begins.
    const Played again =
        play(longRun("expect log \"setup is complete\"\n",
                     "at 2\nfinger on\nexpect log \"state changed to 1\"\nfinger off\n"));
    EXPECT_EQ(again.code, ScenarioPlayer::kFailed);
    EXPECT_NE(again.errors.find("after the line that the last check found, at 2.000 s"),
              std::string::npos)
        << again.errors;
}

TEST(ScenarioPlayerTest, SoundsAreKeptOnlyForASoundCheckToCome) {
    // The row comes up and its middle is selected, with a sound, then the
    // selection sweeps over the row with a sound at each step.
    const std::string rest = "boot\nfinger on\nwait 0.6\ntilt -1.5 1\n";
    const Played unchecked = play(rest + "wait 1\n");
    EXPECT_EQ(unchecked.code, ScenarioPlayer::kPlayed);
    EXPECT_EQ(unchecked.soundsKept, 0u);
    const Played checked = play(rest + "wait 1\nexpect sound 1519\n");
    EXPECT_EQ(checked.code, ScenarioPlayer::kPlayed) << checked.errors;
    EXPECT_EQ(play(rest + "expect sound 1519\nexpect no-sound\n").code, ScenarioPlayer::kPlayed);
}

TEST(ScenarioPlayerTest, AFailedCheckStillShowsTheRecentLog) {
    const Played played = play(longRun("expect state presenting\n"));
    EXPECT_EQ(played.code, ScenarioPlayer::kFailed);
    std::size_t shown = 0;
    std::istringstream lines(played.errors);
    for (std::string line; std::getline(lines, line);)
        shown += line.starts_with("    [") ? 1 : 0;
    EXPECT_EQ(shown, 12u) << played.errors;
}

// The timeline's lines that say an input, or the rest of one, was dropped.
std::vector<std::string> droppedLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) {
        if (line.ends_with(" is dropped"))
            lines.push_back(line);
    }
    return lines;
}

TEST(ScenarioPlayerTest, TheRestOfAnInputWhoseHomeScreenEndedOrNeverRanIsDroppedWithALine) {
    const std::string finger = "the home screen the finger was on has ended: the lift is dropped";
    const std::string button =
        "the home screen the button was pressed on has ended: the release is dropped";
    const std::string swipe = "the home screen the swipe began on has ended: the swipe is dropped";
    const std::string gap =
        "no home screen is running (it restarts at 2.500 s): the input is dropped";
    // The row up and Confirm pressed at 1.5 s; the home screen starts again at
    // 2.5 s.
    const std::string inGap = kConfirmSelected + "click\nwait 0.5\n";
    struct Case {
        std::string scenario;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {kConfirmTouchable + "touch 0\n", {"[   1.600] quillet-sim  " + finger}},
        {kConfirmTouchable + "touch-down 0\nwait 1.5\ntouch-up 0\n",
         {"[   3.100] quillet-sim  " + finger}},
        {kConfirmSelected + "click\n", {"[   1.500] quillet-sim  " + button}},
        {kConfirmSelected + "hold 2\n", {"[   3.500] quillet-sim  " + button}},
        {kConfirmSelected + "button down\nwait 1.5\nbutton up\n",
         {"[   3.000] quillet-sim  " + button}},
        {kConfirmSelected + "button down\nwait 1.5\nfinger off\n",
         {"[   3.000] quillet-sim  " + finger}},
        {kConfirmSelected + "swipe begin 100 660\nbutton down\nwait 1.5\nswipe move 100 600\n",
         {"[   3.000] quillet-sim  " + swipe}},
        // Each later part is told as the rest of the one swipe.
        {kConfirmSelected + "swipe begin 100 660\nbutton down\nswipe move 100 640\nswipe end\n",
         {"[   1.500] quillet-sim  " + swipe, "[   1.500] quillet-sim  " + swipe}},
        // Begun while no home screen runs, an input is dropped whole.
        {inGap + "button down\nwait 0.6\nbutton up\n",
         {"[   1.500] quillet-sim  " + button, "[   2.000] quillet-sim  " + gap,
          "[   2.600] quillet-sim  the button was pressed while no home screen ran: the release "
          "is dropped"}},
        {inGap + "button down\nbutton up\n",
         {"[   1.500] quillet-sim  " + button, "[   2.000] quillet-sim  " + gap,
          "[   2.000] quillet-sim  the button was pressed while no home screen ran: the release "
          "is dropped"}},
        {inGap + "finger on\nwait 0.6\nfinger off\n",
         {"[   1.500] quillet-sim  " + button, "[   2.000] quillet-sim  " + gap,
          "[   2.600] quillet-sim  the finger landed while no home screen ran: the lift is "
          "dropped"}},
        {inGap + "swipe begin 100 660\nswipe move 100 640\nwait 0.6\nswipe move 100 600\n"
                 "swipe end\n",
         {"[   1.500] quillet-sim  " + button, "[   2.000] quillet-sim  " + gap,
          "[   2.000] quillet-sim  the swipe began while no home screen ran: the swipe is dropped",
          "[   2.600] quillet-sim  the swipe began while no home screen ran: the swipe is dropped",
          "[   2.600] quillet-sim  the swipe began while no home screen ran: the swipe is "
          "dropped"}},
        // One command, one line: the lift after the restart is dropped with the tap.
        {kConfirmSelected + "click\nat 2.45\ntap-sensor\n",
         {"[   1.500] quillet-sim  " + button, "[   2.450] quillet-sim  " + gap}},
    };
    for (const Case& test : cases) {
        // The new home screen takes none of it.
        const Played played = play(test.scenario +
                                   "wait 1\nexpect effect \"restarted SpringBoard\"\n"
                                   "expect no-effect \"system initialButtonUp:\"\n"
                                   "expect log \"setup is complete\"\n"
                                   "expect log \"setup is complete\"\n"
                                   "expect no-log \"state changed\"\n");
        EXPECT_EQ(played.code, ScenarioPlayer::kPlayed) << test.scenario << played.errors;
        EXPECT_EQ(droppedLines(played.out), test.lines) << test.scenario << played.out;
    }
    // Dropped once, the finger rests on nothing any more.
    const Played twice =
        play(kConfirmTouchable + "touch-down 0\nwait 1.5\ntouch-up 0\ntouch-up 0\n");
    EXPECT_EQ(twice.code, ScenarioPlayer::kFailed);
    EXPECT_TRUE(contains(twice.errors, "touch-up 0: no finger rests on indicator 0\n"))
        << twice.errors;
}

TEST(ScenarioPlayerTest, AnInputWhileNoHomeScreenRunsIsDroppedOrRefusedWithTheReason) {
    const std::string gap = "no home screen is running (it restarts at 2.500 s)";
    // Said once, as it is made, also of an input that lasts past the restart.
    for (const std::string input :
         {"click", "double-tap", "swipe begin 100 660", "hold 1", "tap-sensor"}) {
        const Played played = play(kConfirmSelected + "button down\nwait 0.5\n" + input + "\n");
        EXPECT_EQ(played.code, ScenarioPlayer::kPlayed) << input << played.errors;
        EXPECT_EQ(
            droppedLines(played.out),
            std::vector<std::string>{"[   2.000] quillet-sim  " + gap + ": the input is dropped"})
            << input << played.out;
    }
    for (const std::string input : {"launch com.example.mail", "home", "touch 0"}) {
        const Played played = play(kConfirmSelected + "button down\nwait 0.5\n" + input + "\n");
        EXPECT_EQ(played.code, ScenarioPlayer::kFailed) << input;
        EXPECT_TRUE(contains(played.errors, input + ": " + gap + "\n")) << played.errors;
    }
    // Once it runs again, the app launches.
    EXPECT_EQ(play(kConfirmSelected +
                   "button down\nwait 1\nlaunch com.example.mail\nexpect front com.example.mail\n")
                  .code,
              ScenarioPlayer::kPlayed);
}

TEST(ScenarioPlayerTest, AnInputOfAPartTheModelLacksIsRefusedNamingIt) {
    const std::string sensor = "the iphonex has no fingerprint sensor";
    const std::string button = "the iphonex has no home button";
    const std::pair<std::string, std::string> cases[] = {
        {"finger on", sensor},    {"finger off", sensor}, {"sensor 1", sensor},
        {"tap-sensor", sensor},   {"click", button},      {"double-click", button},
        {"triple-click", button}, {"hold 1", button},     {"double-tap", button},
        {"button down", button},  {"button up", button},
    };
    for (const auto& [input, reason] : cases) {
        const Played played = play("model iphonex\nboot\n" + input + "\n");
        EXPECT_EQ(played.code, ScenarioPlayer::kFailed) << input;
        EXPECT_TRUE(contains(played.errors, input + ": " + reason + "\n")) << played.errors;
        // Nothing of it reached the home screen.
        EXPECT_TRUE(played.out.ends_with("> " + input + "\n")) << played.out;
    }
    // The home indicator's swipe is the iphonex's.
    EXPECT_EQ(play("model iphonex\nboot\nswipe begin 187 800\nexpect state showing\n").code,
              ScenarioPlayer::kPlayed);
}

}  // namespace
}  // namespace sim
