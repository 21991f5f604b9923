#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace tovrek::test {

// Collects what is written to std::cout while it lives.
class CoutCapture {
public:
    CoutCapture() : previousBuffer(std::cout.rdbuf(captured.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(previousBuffer); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string text() const { return captured.str(); }

private:
    std::ostringstream captured;
    std::streambuf* previousBuffer;
};

} // namespace tovrek::test
