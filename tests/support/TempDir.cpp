/*
 * Creates a uniquely named folder under the system temporary directory through mkdtemp, which
 * fills in the XXXXXX, and deletes it with everything inside on destruction.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace tovrek::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tovrek-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    dirPath = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(dirPath, ignored);
}

} // namespace tovrek::test
