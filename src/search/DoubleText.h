#pragma once

#include <string>

namespace tovrek {

// A double as the engine's logs have always shown it: the shortest decimal
// that reads back as the same double, with a point and at least one digit
// after it; exponent form ("1.0E10") below 1e-3 and from 1e7 on; "NaN",
// "Infinity", "-Infinity".
std::string doubleToText(double value);

// Milliseconds as whole seconds, a point and three digits: 1005 is "1.005".
std::string millisToSecondsText(long long millis);

} // namespace tovrek
