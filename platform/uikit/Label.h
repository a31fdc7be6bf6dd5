/*
 * Declares a single-line text view with its alignment, colour and font, each kept as a plain field
 * with a getter and setter. It inherits everything else from View and adds no behaviour beyond the
 * constructor's default.
 */
#pragma once

#include <string>

#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/View.h"

namespace uikit {

// The values are fixed integers, so code that stores or passes them as numbers keeps the same
// meaning.
enum class TextAlignment : int {
    left = 0,
    center = 1,
    right = 2,
    justified = 3,
    natural = 4,
};

// A line of text. Like the platform's, it takes no touches by default.
class Label : public View {
  public:
    Label();
    ~Label() override;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) { textAlignment_ = alignment; }
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }
    Font font() const { return font_; }
    void setFont(Font font) { font_ = font; }

  private:
    std::string text_;
    // A new label starts with natural alignment and black text.
    TextAlignment textAlignment_ = TextAlignment::natural;
    Color textColor_ = Color::black();
    Font font_;
};

}  // namespace uikit
