#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sim {

// One argument of a scenario line: a word, a text in double quotes, or a
// list in brackets whose elements are words or quoted texts.
struct ScenarioToken {
    enum class Form { word, quoted, list };

    Form form = Form::word;
    std::string text;
    std::vector<ScenarioToken> elements;
};

// Why a line could not be split: what was expected where it broke off.
struct TokenizeError {
    std::string expected;
};

// Splits a scenario line at blanks. A text in double quotes keeps its blanks
// (\" and \\ stand for a quote and a backslash), a list runs from "[" to the
// matching "]", and "#" outside quotes starts a comment that runs to the end.
class ScenarioTokenizer {
  public:
    static std::variant<std::vector<ScenarioToken>, TokenizeError> split(std::string_view line);

    // The line without its comment, trimmed: how messages quote a command.
    static std::string withoutComment(std::string_view line);
    // The comment's text after "#", trimmed; empty when there is none.
    static std::string commentOf(std::string_view line);
    // A text as a line writes it so that it reads back as one word: as it is,
    // or in double quotes when it has blanks or characters that would read
    // otherwise.
    static std::string written(std::string_view text);
    // A text in double quotes, with its quotes and backslashes escaped.
    static std::string quoted(std::string_view text);

  private:
    // Where the comment's "#" stands, or the line's length.
    static std::size_t commentStart(std::string_view line);

    explicit ScenarioTokenizer(std::string_view line) : line_(line) {}

    bool atBlank() const;
    bool atEnd() const { return position_ >= line_.size() || line_[position_] == '#'; }
    void skipBlanks();
    // Each reads one token at the present position, or says what it expected.
    bool readQuoted(std::string& text);
    bool readList(ScenarioToken& list);
    std::string readWord(std::string_view stops);

    std::string_view line_;
    std::size_t position_ = 0;
    std::string expected_;
};

}  // namespace sim
