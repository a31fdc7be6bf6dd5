/*
 * Tests how the scenario player keeps its device log and played sounds only while a later check
 * may still read them. play parses the text, runs it with default options into string streams, and
 * collects the exit code, the counts of log entries kept and written, and the sounds kept across
 * all processes. longRun builds a boot followed by 200 finger rests, which makes the log long
 * enough for dropping entries to show.
 */
#include "sim/ScenarioPlayer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/audio/AudioServices.h"
#include "platform/device/Process.h"
#include "sim/ScenarioParser.h"

namespace sim {
namespace {

// Boot, then many rests of a finger: a long log after the boot's lines.
std::string longRun(const std::string& end, const std::string& afterBoot = "") {
    // afterBoot comes before the rests, so a final check's window has to reach back past all of
    // them.
    std::string text = "boot\n" + afterBoot;
    for (int rest = 0; rest < 200; ++rest)
        text += "finger on\nwait 0.1\nfinger off\nwait 0.1\n";
    return text + end;
}

struct Played {
    // Stays -1 until play returns.
    int code = -1;
    std::size_t kept = 0;
    std::size_t written = 0;
    std::size_t soundsKept = 0;
    std::string errors;
};

Played play(const std::string& text) {
    // std::get throws if parsing returned an error instead of a Scenario, which fails the test.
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
    played.errors = errors.str();
    return played;
}

TEST(ScenarioPlayerTest, AScenarioWithoutCommandsPlaysToItsEnd) {
    EXPECT_EQ(play("# nothing but a comment\n").code, ScenarioPlayer::kPlayed);
}

TEST(ScenarioPlayerTest, ALogNoCheckWillReadIsNotKept) {
    const Played played = play(longRun(""));
    EXPECT_EQ(played.code, ScenarioPlayer::kPlayed);
    EXPECT_GT(played.written, 800u);
    // Far more entries were written than kept: with no check left to read them, the player drops
    // entries.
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
    // The final check fails because "setup is complete" was written at boot, before the line found
    // at 2 s where its window now begins.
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
    // Sounds were played, but none are kept when no sound check follows.
    EXPECT_EQ(unchecked.soundsKept, 0u);
    const Played checked = play(rest + "wait 1\nexpect sound 1519\n");
    EXPECT_EQ(checked.code, ScenarioPlayer::kPlayed) << checked.errors;
    EXPECT_EQ(play(rest + "expect sound 1519\nexpect no-sound\n").code, ScenarioPlayer::kPlayed);
}

TEST(ScenarioPlayerTest, AFailedCheckStillShowsTheRecentLog) {
    // The failing check comes after the 200 rests, when most of the log has already been dropped.
    const Played played = play(longRun("expect state presenting\n"));
    EXPECT_EQ(played.code, ScenarioPlayer::kFailed);
    std::size_t shown = 0;
    std::istringstream lines(played.errors);
    for (std::string line; std::getline(lines, line);)
        shown += line.starts_with("    [") ? 1 : 0;
    EXPECT_EQ(shown, 12u) << played.errors;
}

}  // namespace
}  // namespace sim
