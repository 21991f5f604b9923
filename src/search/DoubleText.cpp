/*
 * Formats doubles and millisecond counts as log text. doubleToText takes the shortest scientific
 * form from std::to_chars, splits it into a digit string and a decimal exponent, and then places
 * the point itself.
 */
#include "search/DoubleText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tovrek {

std::string doubleToText(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    std::string sign = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        return sign + "0.0";
    }

    // Shortest round-trip digits, as d[.ddd]e±x.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    // For 125 the text is "1.25e+02": the digits become "125" and the exponent 2.
    std::string digits = text.substr(0, e);
    if (digits.size() > 1) {
        digits.erase(1, 1); // the point
    }
    const int exponent = std::atoi(text.c_str() + e + 1);

    if (magnitude >= 1e-3 && magnitude < 1e7) {
        const int pointAt = exponent + 1; // digits before the point
        std::string out;
        // 0.00125 has exponent -3, so pointAt is -2 and the result is "0." + "00" + "125" =
        // "0.00125".
        if (pointAt <= 0) {
            out = "0." + std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
        } else if (static_cast<std::size_t>(pointAt) >= digits.size()) {
            // 1200 gives digits "12" and pointAt 4, so two zeros are padded: "1200.0"; 125 gives
            // "125.0".
            out = digits + std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0') + ".0";
        } else {
            // 12.5 gives digits "125" and pointAt 2, so the result is "12.5".
            out = digits.substr(0, static_cast<std::size_t>(pointAt)) + "." +
                  digits.substr(static_cast<std::size_t>(pointAt));
        }
        return sign + out;
    }
    // 1e10 gives the single digit "1", so "0" is supplied as the fraction: "1.0E10"; 1.5e-5 gives
    // "1.5E-5".
    const std::string fraction = digits.size() > 1 ? digits.substr(1) : "0";
    return sign + digits.substr(0, 1) + "." + fraction + "E" + std::to_string(exponent);
}

std::string millisToSecondsText(long long millis)
{
    char rest[8];
    // The remainder is printed as three digits, zero-padded: 42 gives "0.042", and -1005 gives
    // "-1" and "005", so "-1.005".
    std::snprintf(rest, sizeof(rest), "%03d", static_cast<int>(std::llabs(millis % 1000)));
    return std::to_string(millis / 1000) + "." + rest;
}

} // namespace tovrek
