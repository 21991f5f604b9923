#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrek {

// A byte as two upper-case hexadecimal digits: 0x1B gives "1B".
inline std::string hexByte(std::uint8_t byte)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

// Text from outside (an input line, a name read from a file) made fit for a
// one-line message: control bytes and non-ASCII bytes become escapes (\r, \n,
// \t, \xHH), so a reader sees exactly one line of plain ASCII. The backslash
// stays as it is, so a message made printable twice reads the same.
inline std::string printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte >= 0x20 && byte < 0x7F) {
                out += c;
            } else {
                out += "\\x";
                out += hexByte(byte);
            }
        }
    }
    return out;
}

} // namespace tovrek
