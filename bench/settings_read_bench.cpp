// Reading the settings file is on the path of every settings change the
// extension notices, so it has to stay cheap.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "platform/foundation/PropertyList.h"

namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

// The settings as a first run writes them.
Value firstRunSettings() {
    return Value(Dictionary{
        {"modules", Value(Array{Value("Back"), Value("Switcher"), Value("Home"),
                                Value("QuickSwitch"), Value("Respring")})},
        {"feedbackWhileScrolling", Value(true)},
        {"feedbackOnPress", Value(true)},
        {"feedbackOnRelease", Value(true)},
        {"animationMultiplier", Value(1.0)},
        {"tiltMultiplier", Value(1.0)},
    });
}

void BM_ReadSettingsDictionary(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("quillet-settings-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "settings.plist";
    const Value settings = firstRunSettings();
    if (!foundation::writePropertyListFile(settings, path, true)) {
        state.SkipWithError("could not write the settings file");
    } else if (foundation::readDictionaryFile(path) != *settings.asDictionary()) {
        state.SkipWithError("the settings file did not read back");
    } else {
        for (auto _ : state) {
            std::optional<Dictionary> read = foundation::readDictionaryFile(path);
            benchmark::DoNotOptimize(read);
        }
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_ReadSettingsDictionary);

}  // namespace
