#include "search/FailureTrace.h"

#include "board/Printable.h"
#include "search/StrategyException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace tovrek {

std::string failureTrace(const std::exception& failure)
{
    // Messages often quote input as it came (a move text, a name from a file);
    // the trace must stay one line of plain text whatever that held.
    if (const auto* strategyFailure = dynamic_cast<const StrategyException*>(&failure)) {
        return printable(strategyFailure->toString());
    }
    const char* mangled = typeid(failure).name();
    int status = -1;
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                                &std::free);
    return printable(std::string(status == 0 && demangled ? demangled.get() : mangled) + ": " + failure.what());
}

} // namespace tovrek
