#pragma once

#include <optional>
#include <string>
#include <vector>

namespace settingsapp {

// What the Settings app shows: the page on top of its navigation stack (a
// settings list, any table page, or a form page) and the alert or sheet
// presented over it.
struct SettingsScreen {
    struct Row {
        // The row's text as shown (its label, or a cell's own title line).
        std::string text;
        // What it shows as its value: "on" / "off" for a switch, a slider's
        // value, a list row's choice or a text; empty when none.
        std::string value;
        // The smaller line below the title of a subtitle cell; empty when none.
        std::string detail;
        bool hasImage = false;
        // Selected and showing it.
        bool highlighted = false;
    };
    struct Section {
        std::optional<std::string> header;
        std::optional<std::string> footer;
        std::vector<Row> rows;
    };
    struct Alert {
        std::string title;
        std::optional<std::string> message;
        bool isActionSheet = false;
        std::vector<std::string> actions;
    };

    std::string title;
    std::optional<std::string> rightBarButton;
    std::vector<Section> sections;
    std::optional<Alert> alert;
};

}  // namespace settingsapp
