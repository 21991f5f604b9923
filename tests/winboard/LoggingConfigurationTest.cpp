#include "winboard/WinBoardTovrek.h"

#include <gtest/gtest.h>
#include <log4cplus/logger.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tovrek {
namespace {

namespace fs = std::filesystem;

class NoMoveStrategy : public Strategy {
public:
    std::optional<Move> makeMove(const Board&) override { return std::nullopt; }
};

// The configuration is read from the working directory, so each test runs
// in an empty directory of its own and goes back afterwards.
class LoggingConfiguration : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tovrek-winboard-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }

    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(dir_);
        log4cplus::Logger::getInstance("tovrek.WinBoardTovrek").setLogLevel(log4cplus::NOT_SET_LOG_LEVEL);
    }

private:
    fs::path dir_;
    fs::path previous_;
};

TEST_F(LoggingConfiguration, MissingFileLeavesLoggingUnconfiguredAndStdoutClean)
{
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(WinBoardTovrek::configureLogging());

    NoMoveStrategy strategy;
    WinBoardTovrek driver(strategy);
    std::istringstream in("new\nprint\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(driver.run(in, out, err), RunResult::EndOfInput);

    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(out.str(), Board().toString() + "\n");
    EXPECT_EQ(log4cplus::Logger::getInstance("tovrek.WinBoardTovrek").getLogLevel(), log4cplus::NOT_SET_LOG_LEVEL);
}

TEST_F(LoggingConfiguration, ReadsThePropertiesFileInTheWorkingDirectory)
{
    std::ofstream("log4cplus.properties") << "log4cplus.logger.tovrek.WinBoardTovrek=ERROR\n";
    WinBoardTovrek::configureLogging();
    EXPECT_EQ(log4cplus::Logger::getInstance("tovrek.WinBoardTovrek").getLogLevel(), log4cplus::ERROR_LOG_LEVEL);
}

} // namespace
} // namespace tovrek
