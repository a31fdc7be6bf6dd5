#include "bench/BusyScenario.h"

std::string busyScenario(int minutes) {
    std::string text =
        "boot\n"
        "install com.example.mail \"Mail\"\n"
        "install com.example.notes \"Notes\"\n"
        "launch com.example.mail\n"
        "launch com.example.notes\n";
    for (int minute = 1; minute <= minutes; ++minute) {
        text += "wait 0   # minute " + std::to_string(minute) + "\n";
        // A settings change from another process, then ten rests of six
        // seconds: the row up, tilting both ways, a click on Switcher or
        // Search, the finger off and the row out.
        text += minute % 2 ? "file set modules [Back, Switcher, Home, Search]\n"
                           : "file set modules [Switcher, Back, Home, Search, Lock]\n";
        text += "notify com.kestro.Quillet/prefsChanged\n";
        for (int rest = 0; rest < 10; ++rest) {
            text +=
                "finger on\n"
                "tilt -1.5 1.5\n"
                "click\n"
                "tilt 1.5 1.5\n"
                "click\n"
                "tilt -1.5 1.9\n"
                "finger off\n"
                "tilt 0.5 1\n";
        }
    }
    return text;
}
