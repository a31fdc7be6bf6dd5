/*
 * Tests the reading of scenario files. ScenarioParser::parse turns a whole text into a Scenario,
 * or into a ParseError naming the line, what was expected there and whether the line was too long;
 * read hands each command to a receiver instead. ScenarioTokenizer splits a line into tokens and
 * writes a text back as one token. ScenarioValue reads setting values, compares them and describes
 * them. The clock a scenario drives may not pass 100000 s, and the errors show how far a line
 * would take it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "sim/scenario/ScenarioParser.h"
#include "sim/scenario/ScenarioValue.h"

namespace sim {
namespace {

using foundation::Array;
using foundation::Value;

// The error must name line and hold expected somewhere in its message, so a case need give only a
// telling piece of a long message.
struct UnreadableCase {
    const char* scenario;
    int line;
    const char* expected;
};

TEST(ScenarioParserTest, ALineItCannotReadIsNamedWithWhatWasExpected) {
    // Worked times: at 99999.95, the 0.1 s of tap-sensor gives 100000.050. After wait 60000, at
    // 50000 leaves the clock at 60000, so wait 40000.5 reaches 100000.5. Tilt's second number is
    // its seconds, so 99000 + 1001 gives 100001.
    const UnreadableCase cases[] = {
        {"wait", 1, "expected a number of seconds up to 100000 at the end of the line"},
        {"wait soon", 1, "expected a number of seconds up to 100000, found soon"},
        {"wait -1", 1, "expected a number of seconds up to 100000, found -1"},
        {"wait 2e8", 1, "expected a number of seconds up to 100000, found 2e8"},
        {"wait 1e308", 1, "expected a number of seconds up to 100000, found 1e308"},
        {"at 100000.001", 1, "expected a time in seconds up to 100000, found 100000.001"},
        {"boot\nhold 1e5\nhold 0.001", 3,
         "expected the clock to stay within 100000 s, and this line takes it to 100000.001 s"},
        {"at 99999.95\nboot\ntap-sensor", 3, "takes it to 100000.050 s"},
        {"wait 60000\nat 50000\nwait 40000.5", 3, "takes it to 100000.500 s"},
        {"boot\ntilt 1 3601", 2, "expected a number of seconds up to 3600, found 3601"},
        {"boot\nat 99000\ntilt 1 1001", 3, "takes it to 100001.000 s"},
        // As many digits as show the time past the bound.
        {"at 99999.999\nwait 0.0011", 2, "takes it to 100000.0001 s"},
        {"at 100000\nwait 0.000000001", 2, "takes it to 100000.000000001 s"},
        {"boot\napp tabs", 2, "expected tab titles at the end of the line"},
        {"# a comment\n\nwait 1 2", 3, "expected the end of the line, found 2"},
        {"blink", 1, "expected a command (model, fresh, file, boot, wait, at,"},
        {"\"boot\"", 1, "expected a command (model, fresh"},
        {"file sett x 1", 1, "expected set, remove, delete or garbage after \"file\", found sett"},
        {"file set modules Back", 1,
         "expected a value (1.5, 7, true, false, \"text\", [A, B] or []), found Back"},
        {"file set modules [A, B", 1, "expected \"]\" closing the list"},
        {"file set modules [A,, B]", 1, "expected a list element before \",\""},
        {"file set modules [A, [B]]", 1, "expected a list element (lists do not nest)"},
        {"expect log \"unclosed", 1, "expected a closing double quote"},
        {"expect log \"a\"b", 1, "expected a blank after the closing quote"},
        {"model iphone9", 1, "expected iphone8 or iphonex after \"model\", found iphone9"},
        {"fresh\nmodel iphonex", 2, "expected \"model\" only as the first command"},
        {"click", 1, "expected \"boot\" before \"click\""},
        {"sensor 1", 1, "expected \"boot\" before \"sensor\""},
        {"triple-click", 1, "expected \"boot\" before \"triple-click\""},
        {"expect stack 0", 1, "expected \"boot\" before \"expect stack\""},
        {"boot\nboot", 2, "expected \"boot\" only once"},
        {"boot\nfresh", 2, "expected \"fresh\" before \"boot\""},
        {"boot\nexpect state up", 2, "expected down, presenting or showing, found up"},
        {"boot\nexpect selected some", 2, "expected a position in the row or none, found some"},
        {"boot\ntouch -1", 2, "expected a position in the row (0, 1, ...), found -1"},
        {"boot\nswipe move 1 2 force", 2, "expected a force (a number) after \"force\" at the end"},
        {"boot\nswipe move 1 2 hard 3", 2,
         "expected \"force\" and a number or the end of the line, found hard"},
        {"snapshot screen.jpg", 1, "expected a picture file name ending in .png, found screen.jpg"},
        {"boot\nexpect row Back [Home]", 2, "expected indicator names, found a list"},
        {"expect sounds", 1, "expected system sound numbers at the end of the line"},
        {"expect sounds 1520 loud", 1, "expected system sound numbers, found loud"},
    };
    for (const UnreadableCase& test : cases) {
        const auto parsed = ScenarioParser::parse(test.scenario, "test.scn");
        // get_if answers null when the text was read without error, and that fails the case.
        const ParseError* error = std::get_if<ParseError>(&parsed);
        ASSERT_NE(error, nullptr) << test.scenario;
        EXPECT_EQ(error->line, test.line) << test.scenario;
        EXPECT_NE(error->expected.find(test.expected), std::string::npos)
            << test.scenario << "\n  gave: " << error->expected;
    }
}

TEST(ScenarioParserTest, TakesTimesUpToTheClocksLimitAndAppsBeforeBoot) {
    // Ten 0.1 s waits after 99999 end at 100000, exactly on the bound.
    std::string tenthsToTheLimit = "at 99999\n";
    for (int tenth = 0; tenth < 10; ++tenth)
        tenthsToTheLimit += "wait 0.1\n";
    // Each tenth is a whole number of nanoseconds, so ten of them end exactly
    // at the limit.
    for (const std::string& scenario : std::vector<std::string>{
             "wait 100000", "at 100000\nat 100000",
             "file set x 1\nexpect setting x 1\nexpect no-setting y",
             "install com.example.mail \"Mail\"\nboot\nat 96399.9\ntilt -1 3600\ntap-sensor",
             tenthsToTheLimit}) {
        // Each scenario ends at or under the bound. In the install one, the tilt takes 96399.9 +
        // 3600 = 99999.9 and tap-sensor adds 0.1 s more. The file and expect setting lines come
        // before any boot.
        const auto parsed = ScenarioParser::parse(scenario, "test.scn");
        EXPECT_TRUE(std::holds_alternative<Scenario>(parsed))
            << scenario << ": " << std::get<ParseError>(parsed).expected;
    }
}

TEST(ScenarioParserTest, ALineLongerThanItsBoundIsNotRead) {
    // The padding sits in a comment, so the line stays a valid wait however long it grows.
    const std::string comment = "wait 1   # ";
    const std::string longest =
        comment + std::string(ScenarioParser::kLongestLine - comment.size(), 'x');
    // A line of exactly kLongestLine characters is still read.
    EXPECT_TRUE(std::holds_alternative<Scenario>(
        ScenarioParser::parse("boot\n" + longest + "\n", "test.scn")));
    const auto parsed = ScenarioParser::parse("boot\n" + longest + "x\nwait 1", "test.scn");
    const ParseError* error = std::get_if<ParseError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, 2);
    EXPECT_TRUE(error->tooLong);
    EXPECT_EQ(error->text, "");
}

TEST(ScenarioParserTest, ReadsQuotesListsCommentsAndOptionalParts) {
    const auto parsed = ScenarioParser::parse(
        "model iphonex   # the home-indicator model\n"
        "file set modules [Quick Switch, \"A, B\", C]\n"
        "file set title \"say \\\"hi\\\"\"\n"
        "file set n -7\n"
        "file set r 1.5\n"
        "file set none []\n"
        "boot\n"
        "swipe move 10 20\n"
        "swipe move 10 20 force 6.5\n"
        "expect row Back \"Toggle Touch Mode\"\n"
        "expect selected none\n"
        "expect log \"# no comment\"   # a comment\n",
        "test.scn");
    ASSERT_TRUE(std::holds_alternative<Scenario>(parsed)) << std::get<ParseError>(parsed).expected;
    const Scenario& scenario = std::get<Scenario>(parsed);
    EXPECT_EQ(scenario.model, device::ScreenModel::iphonex);
    ASSERT_EQ(scenario.commands.size(), 11u);
    const auto& commands = scenario.commands;
    EXPECT_EQ(commands[0].kind, CommandKind::fileSet);
    EXPECT_EQ(commands[0].line, 2);
    // A quoted element keeps its comma; elements without quotes keep their inner blanks.
    EXPECT_EQ(commands[0].value(1), Value(Array{"Quick Switch", "A, B", "C"}));
    EXPECT_EQ(commands[1].value(1), Value("say \"hi\""));
    EXPECT_EQ(commands[2].value(1), Value(-7));
    EXPECT_EQ(commands[3].value(1), Value(1.5));
    EXPECT_EQ(commands[4].value(1), Value(Array{}));
    // Without "force" the swipe holds only its two numbers; with it, number(2) is the force.
    EXPECT_EQ(commands[6].arguments.size(), 2u);
    EXPECT_EQ(commands[7].number(2), 6.5);
    EXPECT_EQ(commands[8].word(1), "Toggle Touch Mode");
    EXPECT_TRUE(commands[9].hasWord(0));
    // A # inside quotes is text. The # after the closing quote begins a comment, which the
    // command's text leaves out along with the blanks before it.
    EXPECT_EQ(commands[10].word(0), "# no comment");
    EXPECT_EQ(commands[10].text, "expect log \"# no comment\"");
}

TEST(ScenarioTokenizerTest, ATextWrittenForALineReadsBackAsOneToken) {
    // Texts with blanks, quotes, a backslash, a leading #, brackets, or nothing at all are written
    // in quotes, with a backslash before each quote and backslash; the rest stay bare.
    const std::pair<const char*, const char*> cases[] = {
        {"Back", "Back"},
        {"Toggle Touch Mode", "\"Toggle Touch Mode\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b c", "\"a\\\\b c\""},
        {"#tag", "\"#tag\""},
        {"[x]", "\"[x]\""},
        {"", "\"\""},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(ScenarioTokenizer::written(text), written);
        // Splitting what written gives must yield one token holding the original text.
        const auto tokens = ScenarioTokenizer::split(ScenarioTokenizer::written(text));
        ASSERT_EQ(std::get<std::vector<ScenarioToken>>(tokens).size(), 1u) << text;
        EXPECT_EQ(std::get<std::vector<ScenarioToken>>(tokens)[0].text, text);
    }
}

TEST(ScenarioValueTest, ValuesReadAsTheyAreWrittenAndNothingElse) {
    // A plus sign and an exponent are read. A twenty-digit whole number, inf, nan, trailing
    // letters and words other than true and false are not.
    const std::pair<const char*, std::optional<Value>> cases[] = {
        {"7", Value(7)},
        {"+7", Value(7)},
        {"1.5", Value(1.5)},
        {"1e3", Value(1000.0)},
        {"true", Value(true)},
        {"false", Value(false)},
        {"99999999999999999999", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1.5x", std::nullopt},
        {"yes", std::nullopt},
    };
    for (const auto& [word, value] : cases)
        EXPECT_EQ(ScenarioValue::read(ScenarioToken{ScenarioToken::Form::word, word, {}}), value)
            << word;
}

TEST(ScenarioValueTest, SettingsCompareNumbersNumericallyAndTheRestByKind) {
    struct Case {
        Value stored;
        Value expected;
        bool matches;
    };
    // Numbers match across int, float and double. A bool never matches a number, nor a string a
    // number. Lists match element by element, with the same kinds and the same length.
    const Case cases[] = {
        {Value(1.0f), Value(1.0), true},
        {Value(7), Value(7.0), true},
        {Value(7.5), Value(7), false},
        {Value(true), Value(1), false},
        {Value(1), Value(true), false},
        {Value("7"), Value(7), false},
        {Value(Array{"A", "B"}), Value(Array{"A", "B"}), true},
        {Value(Array{"A"}), Value(Array{"A", "B"}), false},
        {Value(Array{1}), Value(Array{"1"}), false},
        // A float is compared at its own precision, also once the file has
        // kept it as a double; a double that no float holds at its own.
        {Value(0.3f), Value(0.3), true},
        {Value(static_cast<double>(0.3f)), Value(0.3), true},
        {Value(static_cast<double>(0.3f)), Value(0.3001), false},
        {Value(0.1), Value(0.1), true},
        {Value(0.1), Value(static_cast<double>(0.1f)), false},
        {Value(std::numeric_limits<float>::max()), Value(3.4028235e38), true},
        {Value(Array{0.3f}), Value(Array{0.3}), true},
    };
    // 3.4028235e38 is the largest float written out, so it matches a stored float max.
    for (const Case& test : cases) {
        EXPECT_EQ(ScenarioValue::matches(test.stored, test.expected), test.matches)
            << ScenarioValue::describe(test.stored) << " vs "
            << ScenarioValue::describe(test.expected);
    }
    // Words with blanks are quoted and the others left bare, and a whole float gets ".0".
    EXPECT_EQ(ScenarioValue::describe(Value(Array{"Back", "Quick Switch", 1.0f})),
              "[Back, \"Quick Switch\", 1.0]");
    // 0.30000000000000004 keeps all its digits, since 0.3 would name another double; whole reals
    // get ".0", and very large ones take exponent form.
    const std::pair<Value, const char*> reals[] = {
        {Value(0.3f), "0.3"}, {Value(static_cast<double>(0.3f)), "0.3"},
        {Value(0.1), "0.1"},  {Value(0.30000000000000004), "0.30000000000000004"},
        {Value(2.0), "2.0"},  {Value(1e300), "1e+300"},
    };
    for (const auto& [real, text] : reals)
        EXPECT_EQ(ScenarioValue::describe(real), text);
}

TEST(ScenarioParserTest, ReadingHandsOverEachCommandAndNotesWhereTheLastLogChecksAre) {
    const std::string text =
        "model iphonex\nboot\nexpect log \"a\"\nexpect effect \"b\"\n"
        "expect no-log \"c\"\nclick\nexpect no-effect \"d\"\nwait 1\nexpect sounds 1520 1519\n";
    std::vector<int> lines;
    // read gives each command to the receiver as it is read, and the Scenario keeps none of them.
    const auto read = ScenarioParser::read(text, "x.scn", [&lines](ScenarioCommand& command) {
        lines.push_back(command.line);
        return true;
    });
    const Scenario& scenario = std::get<Scenario>(read);
    // The model line is not handed over; it only sets scenario.model.
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(scenario.commands.empty());
    EXPECT_EQ(scenario.model, device::ScreenModel::iphonex);
    EXPECT_EQ(scenario.lastLogCheckLine, 5);
    EXPECT_EQ(scenario.lastEffectCheckLine, 7);
    EXPECT_EQ(scenario.lastSoundCheckLine, 9);

    // A receiver that answers false stops the reading, even of a line it
    // could not read.
    lines.clear();
    ScenarioParser::read("boot\nclick\nwait x\n", "x.scn", [&lines](ScenarioCommand& command) {
        lines.push_back(command.line);
        return command.line < 2;
    });
    EXPECT_EQ(lines, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace sim
