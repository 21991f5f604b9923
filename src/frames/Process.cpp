#include "frames/Process.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <typeinfo>

namespace tovrek {

void endProcess(int status)
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

void printTrace(std::ostream& out, const std::exception& failure)
{
    const char* mangled = typeid(failure).name();
    int demangled = -1;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &demangled),
                                                           &std::free);
    out << (demangled == 0 ? name.get() : mangled) << ": " << failure.what() << std::endl;
}

} // namespace tovrek
