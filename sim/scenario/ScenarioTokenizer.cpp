/*
 * Turns one scenario line into tokens, and writes texts back in a form that reads again as one
 * token. split drives a single-use tokenizer over the line. It skips blanks, then looks at the
 * first character to choose a quoted text, a bracketed list or a bare word. It stops at the end of
 * the line or at a "#" where a token would start. The read methods share the position, and on
 * failure they leave in expected_ the text that split returns as the error.
 */
#include "sim/scenario/ScenarioTokenizer.h"

namespace sim {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Only blanks at either end are cut, so "  a b  " gives "a b".
std::string trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return std::string(text);
}

}  // namespace

std::variant<std::vector<ScenarioToken>, TokenizeError> ScenarioTokenizer::split(
    std::string_view line) {
    ScenarioTokenizer tokenizer(line);
    std::vector<ScenarioToken> tokens;
    for (tokenizer.skipBlanks(); !tokenizer.atEnd(); tokenizer.skipBlanks()) {
        ScenarioToken token;
        const char first = line[tokenizer.position_];
        bool read = true;
        if (first == '"') {
            token.form = ScenarioToken::Form::quoted;
            read = tokenizer.readQuoted(token.text);
        } else if (first == '[') {
            token.form = ScenarioToken::Form::list;
            read = tokenizer.readList(token);
        } else {
            // A word stops at a blank or at "#", so a#b gives the word a followed by a comment.
            token.text = tokenizer.readWord("#");
        }
        // Only a quoted text or a list can end on anything but a blank or "#", since a word stops
        // at both. For example "a"b fails here with "a blank after the closing quote".
        if (read && !tokenizer.atEnd() && !tokenizer.atBlank()) {
            tokenizer.expected_ =
                "a blank after " + std::string(first == '"' ? "the closing quote" : "the list");
            read = false;
        }
        if (!read)
            return TokenizeError{tokenizer.expected_};
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::size_t ScenarioTokenizer::commentStart(std::string_view line) {
    bool quoted = false;
    for (std::size_t index = 0; index < line.size(); ++index) {
        // A backslash counts only inside quotes, where it hides the next character, so "a\"#"
        // keeps its "#" inside the text. Outside quotes the first "#" starts the comment.
        if (line[index] == '\\' && quoted && index + 1 < line.size())
            ++index;
        else if (line[index] == '"')
            quoted = !quoted;
        else if (line[index] == '#' && !quoted)
            return index;
    }
    return line.size();
}

std::string ScenarioTokenizer::withoutComment(std::string_view line) {
    return trimmed(line.substr(0, commentStart(line)));
}

std::string ScenarioTokenizer::commentOf(std::string_view line) {
    const std::size_t start = commentStart(line);
    // The "#" itself is left out, and a line with no comment gives an empty text.
    return start < line.size() ? trimmed(line.substr(start + 1)) : std::string();
}

std::string ScenarioTokenizer::written(std::string_view text) {
    // Bare only when it reads back as the same single word: Quick Switch, or an empty text, comes
    // back in double quotes.
    const bool plain = !text.empty() && text.front() != '"' && text.front() != '[' &&
                       text.find_first_of(" \t\r#") == std::string_view::npos;
    return plain ? std::string(text) : quoted(text);
}

std::string ScenarioTokenizer::quoted(std::string_view text) {
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            result += '\\';
        result += c;
    }
    return result + "\"";
}

bool ScenarioTokenizer::atBlank() const {
    return position_ < line_.size() && isBlank(line_[position_]);
}

void ScenarioTokenizer::skipBlanks() {
    while (atBlank())
        ++position_;
}

bool ScenarioTokenizer::readQuoted(std::string& text) {
    ++position_;
    while (position_ < line_.size()) {
        const char c = line_[position_++];
        if (c == '"')
            return true;
        if (c == '\\' && position_ < line_.size() &&
            (line_[position_] == '"' || line_[position_] == '\\')) {
            text += line_[position_++];
            continue;
        }
        text += c;
    }
    expected_ = "a closing double quote";
    return false;
}

bool ScenarioTokenizer::readList(ScenarioToken& list) {
    ++position_;
    skipBlanks();
    // Blanks may stand inside the brackets, so "[ ]" is an empty list.
    if (position_ < line_.size() && line_[position_] == ']') {
        ++position_;
        return true;
    }
    while (position_ < line_.size()) {
        ScenarioToken element;
        const char first = line_[position_];
        if (first == '"') {
            element.form = ScenarioToken::Form::quoted;
            if (!readQuoted(element.text))
                return false;
        } else if (first == '[') {
            expected_ = "a list element (lists do not nest)";
            return false;
        } else {
            element.text = readWord(",]");
            // Blanks before an element were already skipped; the ones before "," or "]" are cut
            // here, so "[Quick Switch , Back]" gives Quick Switch and Back.
            while (!element.text.empty() && isBlank(element.text.back()))
                element.text.pop_back();
            // An element with no text, as in [,a] or [a,], is an error naming the character met
            // there.
            if (element.text.empty()) {
                expected_ = "a list element before \"" + std::string(1, first) + "\"";
                return false;
            }
        }
        list.elements.push_back(std::move(element));
        skipBlanks();
        // A line that ends before its "]" falls through to the closing-bracket error.
        if (position_ >= line_.size())
            break;
        const char separator = line_[position_++];
        if (separator == ']')
            return true;
        if (separator != ',') {
            expected_ = "\",\" or \"]\" after a list element";
            return false;
        }
        skipBlanks();
    }
    expected_ = "\"]\" closing the list";
    return false;
}

std::string ScenarioTokenizer::readWord(std::string_view stops) {
    std::string word;
    // Inside a list an element may hold blanks ([Quick Switch, Back]); a word
    // on its own ends at the first blank.
    const bool inList = stops.find(']') != std::string_view::npos;
    while (position_ < line_.size()) {
        const char c = line_[position_];
        if (stops.find(c) != std::string_view::npos || (!inList && isBlank(c)))
            break;
        word += c;
        ++position_;
    }
    return word;
}

}  // namespace sim
