/*
 * Turns a scenario's text into ScenarioCommands, line by line. Each line is split into tokens, and
 * its first one or two words pick a CommandSyntax. readCommand then checks the remaining tokens
 * against that syntax and stores each as the variant alternative it names. State carries across
 * lines: whether any command or boot has been seen, which keeps model first, fresh before boot,
 * boot once and boot before the commands needing it. A running clock, fed by the commands that
 * take time, must stay within kClockLimit. read streams commands to a receiver that may stop
 * early, and parse collects them all.
 */
#include "sim/scenario/ScenarioParser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "sim/scenario/ScenarioValue.h"

namespace sim {

namespace {

// The text goes between double quotes as it stands, with nothing escaped.
std::string quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// How a reader is shown the token that was found instead.
std::string describeToken(const ScenarioToken& token) {
    // A quoted token shows in quotes, a list only as "a list", and a word as its text.
    switch (token.form) {
        case ScenarioToken::Form::quoted:
            return quote(token.text);
        case ScenarioToken::Form::list:
            return "a list";
        case ScenarioToken::Form::word:
            break;
    }
    return token.text;
}

std::string expectedButFound(std::string_view expected, const ScenarioToken* found) {
    std::string text = "expected " + std::string(expected);
    // A null token means the line ran out, giving e.g. "expected a number at the end of the line".
    return found ? text + ", found " + describeToken(*found) : text + " at the end of the line";
}

// A time past the clock's limit in seconds, to the millisecond or to as many
// more decimals as show it past: rounded to the millisecond, a time just over
// the limit would read as the limit itself.
std::string timePastTheLimit(device::Nanoseconds time) {
    // The text starts at three decimals and gains one until it reads as past the limit. A time
    // 0.0004 s over the limit reads as the limit at three decimals, and at four it shows as past
    // and stops. At nine decimals the text is returned whatever it reads.
    char text[64] = "";
    for (int decimals = 3; decimals <= 9; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, device::toSeconds(time));
        if (std::strtod(text, nullptr) > kClockLimit)
            break;
    }
    return text;
}

// "a, b or c"
std::string oneOf(const std::vector<std::string_view>& words) {
    std::string text;
    for (std::size_t index = 0; index < words.size(); ++index) {
        // Items are separated by ", ", with " or " before the last: {a, b, c} gives "a, b or c",
        // {a, b} gives "a or b", and a single word stands alone.
        if (index > 0)
            text += index + 1 == words.size() ? " or " : ", ";
        text += words[index];
    }
    return text;
}

std::string commandList() {
    // "model" is listed first because it has no CommandSyntax. Syntaxes sharing a first word
    // collapse into one entry only when they sit next to each other in commandSyntaxes().
    std::vector<std::string_view> firsts{"model"};
    for (const CommandSyntax& syntax : commandSyntaxes()) {
        const std::string_view first = syntax.name.substr(0, syntax.name.find(' '));
        if (firsts.back() != first)
            firsts.push_back(first);
    }
    return oneOf(firsts);
}

bool isWord(const ScenarioToken& token) {
    return token.form == ScenarioToken::Form::word;
}

// Words and quoted tokens count as text; lists do not.
bool isText(const ScenarioToken& token) {
    return token.form != ScenarioToken::Form::list;
}

std::optional<std::uint64_t> countIn(const ScenarioToken& token) {
    // Only a bare word can be a count, so a quoted number is refused.
    return isWord(token) ? ScenarioValue::readCount(token.text) : std::nullopt;
}

}  // namespace

ScenarioParser::ScenarioParser(std::string name) {
    scenario_.name = std::move(name);
}

std::variant<Scenario, ParseError> ScenarioParser::parse(std::string_view text, std::string name) {
    std::vector<ScenarioCommand> commands;
    // The receiver always returns true, so read goes through the whole text.
    auto read = ScenarioParser::read(text, std::move(name), [&commands](ScenarioCommand& command) {
        commands.push_back(std::move(command));
        return true;
    });
    // On an error the commands collected so far are dropped and only the ParseError is returned.
    if (Scenario* scenario = std::get_if<Scenario>(&read))
        scenario->commands = std::move(commands);
    return read;
}

std::variant<Scenario, ParseError> ScenarioParser::read(std::string_view text,
                                                        std::string name,
                                                        const CommandReceiver& receive) {
    ScenarioParser parser(std::move(name));
    Scenario& scenario = parser.scenario_;
    int number = 0;
    // A last line without a newline is still read, and a final newline adds no empty line.
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // An over-long line is refused before it is tokenized. Its ParseError carries only the
        // line number and the flag set.
        if (line.size() > kLongestLine)
            return ParseError{number, {}, {}, true};
        std::optional<ScenarioCommand> command;
        // readLine can fill the command or return an error. With neither, the line was blank, only
        // a comment, or the model line.
        if (std::optional<std::string> expected = parser.readLine(number, line, command))
            return ParseError{number, ScenarioTokenizer::withoutComment(line),
                              std::move(*expected)};
        if (!command)
            continue;
        // Each later check of a family overwrites the line recorded for it, so these fields end at
        // the last one, or 0 when there is none.
        if (command->kind == CommandKind::expectLog || command->kind == CommandKind::expectNoLog)
            scenario.lastLogCheckLine = number;
        if (command->kind == CommandKind::expectEffect ||
            command->kind == CommandKind::expectNoEffect)
            scenario.lastEffectCheckLine = number;
        if (command->kind == CommandKind::expectSound ||
            command->kind == CommandKind::expectSounds ||
            command->kind == CommandKind::expectNoSound)
            scenario.lastSoundCheckLine = number;
        // A false from the receiver ends reading without error, returning the scenario read so
        // far.
        if (!receive(*command))
            break;
    }
    // The returned Scenario holds no commands of its own; parse moves its collected commands in.
    return std::move(scenario);
}

std::optional<std::string> ScenarioParser::readLine(int number,
                                                    std::string_view line,
                                                    std::optional<ScenarioCommand>& read) {
    auto split = ScenarioTokenizer::split(line);
    if (TokenizeError* error = std::get_if<TokenizeError>(&split))
        return "expected " + error->expected;
    const std::vector<ScenarioToken>& tokens = std::get<std::vector<ScenarioToken>>(split);
    if (tokens.empty())
        return std::nullopt;
    // A line must begin with a bare word. A quoted or list token there fails, and the error lists
    // every command's first word.
    if (!isWord(tokens[0]))
        return expectedButFound("a command (" + commandList() + ")", &tokens[0]);
    if (tokens[0].text == "model")
        return readModel(tokens);

    const std::string& first = tokens[0].text;
    // A first word shared by two-word commands gives their possible second words; then the second
    // token must be one of them.
    const std::vector<std::string_view> seconds = secondWordsOf(first);
    const bool twoWords = !seconds.empty();
    // The second token is used whatever its form. With none, the empty text finds no syntax and
    // the error points at the line's end.
    const std::string second = twoWords && tokens.size() > 1 ? tokens[1].text : "";
    const CommandSyntax* syntax = findCommandSyntax(first, second);
    if (!syntax && twoWords) {
        return expectedButFound(oneOf(seconds) + " after " + quote(first),
                                tokens.size() > 1 ? &tokens[1] : nullptr);
    }
    if (!syntax)
        return expectedButFound("a command (" + commandList() + ")", &tokens[0]);
    // Order is checked before the arguments, so a misplaced command is reported even when its
    // arguments are also wrong.
    if (std::optional<std::string> expected = checkOrder(*syntax))
        return expected;

    ScenarioCommand command;
    command.kind = syntax->kind;
    command.line = number;
    command.text = ScenarioTokenizer::withoutComment(line);
    command.comment = ScenarioTokenizer::commentOf(line);
    if (std::optional<std::string> expected =
            readCommand(*syntax, tokens, twoWords ? 2 : 1, command))
        return expected;
    // The clock moves only after the arguments are read, since it takes them by index.
    if (std::optional<std::string> expected = advanceClock(command))
        return expected;
    sawCommand_ = true;
    if (syntax->kind == CommandKind::boot)
        booted_ = true;
    read = std::move(command);
    return std::nullopt;
}

std::optional<std::string> ScenarioParser::readModel(const std::vector<ScenarioToken>& tokens) {
    // Once any command or an earlier model line is seen, a model line is refused.
    if (sawCommand_)
        return std::string("expected \"model\" only as the first command");
    const ScenarioToken* name = tokens.size() > 1 ? &tokens[1] : nullptr;
    if (!name || !isWord(*name) || (name->text != "iphone8" && name->text != "iphonex"))
        return expectedButFound("iphone8 or iphonex after \"model\"", name);
    if (tokens.size() > 2)
        return expectedButFound("the end of the line", &tokens[2]);
    scenario_.model =
        name->text == "iphonex" ? device::ScreenModel::iphonex : device::ScreenModel::iphone8;
    sawCommand_ = true;
    return std::nullopt;
}

std::optional<std::string> ScenarioParser::checkOrder(const CommandSyntax& syntax) {
    const std::string name(syntax.name);
    // A second boot is refused, as is fresh after boot.
    if (syntax.kind == CommandKind::boot && booted_)
        return std::string("expected \"boot\" only once");
    if (syntax.kind == CommandKind::fresh && booted_)
        return std::string("expected \"fresh\" before \"boot\"");
    if (syntax.needsBoot && !booted_)
        return "expected \"boot\" before " + quote(name);
    return std::nullopt;
}

std::optional<std::string> ScenarioParser::advanceClock(const ScenarioCommand& command) {
    switch (command.kind) {
        case CommandKind::wait:
        case CommandKind::hold:
            // wait and hold add argument 0 and tilt adds argument 1. at only moves the clock
            // forward, so "at 2" with the clock at 5 s leaves it at 5.
            clock_ += device::toNanoseconds(command.number(0));
            break;
        case CommandKind::tilt:
            clock_ += device::toNanoseconds(command.number(1));
            break;
        case CommandKind::tapSensor:
            clock_ += device::toNanoseconds(kSensorTapLength);
            break;
        case CommandKind::at:
            clock_ = std::max(clock_, device::toNanoseconds(command.number(0)));
            break;
        default:
            return std::nullopt;
    }
    // The limit is inclusive: reaching exactly kClockLimit passes.
    if (clock_ <= device::toNanoseconds(kClockLimit))
        return std::nullopt;
    char text[128];
    std::snprintf(text, sizeof text,
                  "expected the clock to stay within %.0f s, and this line takes it to %s s",
                  kClockLimit, timePastTheLimit(clock_).c_str());
    return std::string(text);
}

std::optional<std::string> ScenarioParser::readCommand(const CommandSyntax& syntax,
                                                       const std::vector<ScenarioToken>& tokens,
                                                       std::size_t first,
                                                       ScenarioCommand& command) {
    std::size_t next = first;
    // Each argument syntax consumes tokens from next. names, counts and force are handled first,
    // since they take many, many or two tokens; every other kind takes exactly one.
    for (const ArgumentSyntax& argument : syntax.arguments) {
        const ScenarioToken* token = next < tokens.size() ? &tokens[next] : nullptr;
        switch (argument.kind) {
            case ArgumentKind::names:
                // names takes every remaining token, so any argument after it in a syntax finds
                // none.
                for (; next < tokens.size(); ++next) {
                    if (!isText(tokens[next]))
                        return expectedButFound(argument.expected, &tokens[next]);
                    command.arguments.emplace_back(tokens[next].text);
                }
                // A tab bar has at least one tab; a row may be empty.
                if (command.arguments.empty() && syntax.kind == CommandKind::appTabs)
                    return expectedButFound(argument.expected, nullptr);
                continue;
            case ArgumentKind::counts: {
                const std::size_t firstCount = next;
                for (; next < tokens.size(); ++next) {
                    const std::optional<std::uint64_t> count = countIn(tokens[next]);
                    if (!count)
                        return expectedButFound(argument.expected, &tokens[next]);
                    command.arguments.emplace_back(*count);
                }
                // counts needs at least one whole number; a line ending before it fails at the end
                // of the line.
                if (next == firstCount)
                    return expectedButFound(argument.expected, nullptr);
                continue;
            }
            case ArgumentKind::force: {
                // force is optional and may be absent at the line's end. If present it is the word
                // force then a number, two tokens, e.g. "force 0.5" stores 0.5.
                if (!token)
                    continue;
                const ScenarioToken* amount =
                    next + 1 < tokens.size() ? &tokens[next + 1] : nullptr;
                if (!isWord(*token) || token->text != "force")
                    return expectedButFound(
                        std::string(argument.expected) + " or the end of the line", token);
                const std::optional<double> force = amount && isWord(*amount)
                                                        ? ScenarioValue::readNumber(amount->text)
                                                        : std::nullopt;
                if (!force)
                    return expectedButFound("a force (a number) after \"force\"", amount);
                command.arguments.emplace_back(*force);
                next += 2;
                continue;
            }
            default:
                break;
        }
        // Every single-token argument is required, so a missing token fails here.
        if (!token)
            return expectedButFound(argument.expected, nullptr);
        ++next;
        switch (argument.kind) {
            case ArgumentKind::seconds:
            case ArgumentKind::number: {
                const std::optional<double> number =
                    isWord(*token) ? ScenarioValue::readNumber(token->text) : std::nullopt;
                // seconds must also lie from 0 to argument.maximum inclusive; number takes any
                // value readNumber accepts.
                if (!number || (argument.kind == ArgumentKind::seconds &&
                                (*number < 0 || *number > argument.maximum)))
                    return expectedButFound(argument.expected, token);
                command.arguments.emplace_back(*number);
                break;
            }
            case ArgumentKind::countOrChoice:
            case ArgumentKind::count: {
                // countOrChoice tries a whole number first and falls through to the choices, so a
                // token that reads as a count is stored as a count.
                if (const std::optional<std::uint64_t> count = countIn(*token)) {
                    command.arguments.emplace_back(*count);
                    break;
                }
                if (argument.kind == ArgumentKind::count)
                    return expectedButFound(argument.expected, token);
                [[fallthrough]];
            }
            case ArgumentKind::choice: {
                bool chosen = false;
                // A choice must be a bare word equal to one of the syntax's choices, and it is
                // stored as text.
                for (const std::string_view choice : argument.choices)
                    chosen = chosen || (isWord(*token) && token->text == choice);
                if (!chosen)
                    return expectedButFound(argument.expected, token);
                command.arguments.emplace_back(token->text);
                break;
            }
            case ArgumentKind::word:
                if (!isText(*token))
                    return expectedButFound(argument.expected, token);
                command.arguments.emplace_back(token->text);
                break;
            case ArgumentKind::picture: {
                const std::string& file = token->text;
                // A picture is text ending in ".png" with at least one character before it:
                // "a.png" passes, ".png" fails.
                if (!isText(*token) || file.size() <= 4 || !file.ends_with(".png"))
                    return expectedButFound(argument.expected, token);
                command.arguments.emplace_back(file);
                break;
            }
            case ArgumentKind::value: {
                // A value goes to ScenarioValue::read in whatever form it has, lists included.
                std::optional<foundation::Value> value = ScenarioValue::read(*token);
                if (!value)
                    return expectedButFound(argument.expected, token);
                command.arguments.emplace_back(std::move(*value));
                break;
            }
            // These kinds were handled by the first switch and are listed here to cover every
            // kind.
            case ArgumentKind::names:
            case ArgumentKind::counts:
            case ArgumentKind::force:
                break;
        }
    }
    // Tokens left after the last argument make the line fail.
    if (next < tokens.size())
        return expectedButFound("the end of the line", &tokens[next]);
    return std::nullopt;
}

}  // namespace sim
