#pragma once

#include <string>

// The scenario text of a busy stretch of use, minute by minute: a finger
// rests and the row comes up, the gyroscope tilts at 100 Hz throughout,
// clicks run modules, rows go in and out, and each minute brings a settings
// change from another process. Each minute begins with the comment
// "# minute N", which the timeline echoes.
std::string busyScenario(int minutes);
