#include "board/FailureTrace.h"

#include "board/Printable.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace tovrek {

std::string failureTrace(const std::exception& failure)
{
    const char* mangled = typeid(failure).name();
    int status = -1;
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                                &std::free);
    const std::string_view name = status == 0 && demangled ? demangled.get() : mangled;
    std::string kind;
    // Our own kinds in the dotted form the logs and traces have always shown.
    if (name.starts_with("tovrek::")) {
        for (std::size_t at = 0; at < name.size(); ++at) {
            if (name.substr(at, 2) == "::") {
                kind += '.';
                ++at;
            } else {
                kind += name[at];
            }
        }
    } else {
        kind = name;
    }
    // Messages often quote input as it came (a move text, a name from a file);
    // the trace must stay one line of plain text whatever that held.
    return printable(kind + ": " + failure.what());
}

} // namespace tovrek
