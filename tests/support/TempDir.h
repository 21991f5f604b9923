#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tovrek::test {

// A fresh folder of one test's own, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& dir() const noexcept { return dirPath; }
    // The path of a file in the folder.
    std::string file(std::string_view name) const { return (dirPath / name).string(); }

private:
    std::filesystem::path dirPath;
};

} // namespace tovrek::test
