#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "sim/scenario/ScenarioTokenizer.h"

namespace sim {

// Settings values as a scenario writes them: 1.5 (real), 7 (integer), true,
// false, "text", [A, B, C] (texts) and [].
class ScenarioValue {
  public:
    // The value a token writes; nothing when it is none of those forms.
    static std::optional<foundation::Value> read(const ScenarioToken& token);

    // A number written as a word, in full; nothing for anything else,
    // including infinities and not-a-number.
    static std::optional<double> readNumber(std::string_view word);
    static std::optional<std::uint64_t> readCount(std::string_view word);

    // Whether a stored value is the one a scenario expects: numbers
    // numerically whatever their kind, at the precision the stored one has
    // (a single-precision real holds 0.3 as the float nearest to it),
    // booleans, texts exactly, arrays element by element. A stored real
    // that a float holds exactly counts as single precision: the settings
    // file keeps no precision of its own.
    static bool matches(const foundation::Value& stored, const foundation::Value& expected);

    // A value as a scenario would write it, with the kind of a number shown
    // by its form (1.0 is a real, 1 an integer) and a real in the shortest
    // form that reads back at its precision (a single-precision 0.3 as 0.3).
    static std::string describe(const foundation::Value& value);
};

}  // namespace sim
