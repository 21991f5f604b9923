#include "winboard/WinBoardTovrek.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <log4cplus/logger.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
        folder = pattern;
        previousFolder = fs::current_path();
        fs::current_path(folder);
    }

    void TearDown() override
    {
        fs::current_path(previousFolder);
        fs::remove_all(folder);
        log4cplus::Logger::getInstance("tovrek.WinBoardTovrek").setLogLevel(log4cplus::NOT_SET_LOG_LEVEL);
    }

private:
    fs::path folder;
    fs::path previousFolder;
};

TEST_F(LoggingConfiguration, MissingFileLeavesLoggingUnconfiguredAndStdoutClean)
{
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(WinBoardTovrek::configureLogging());

    std::vector<std::string> logged;
    std::ostringstream out;
    {
        // Sees what the driver logs, whatever the configuration did with it.
        const test::LogCapture log("tovrek.WinBoardTovrek");
        NoMoveStrategy strategy;
        WinBoardTovrek driver(strategy);
        std::istringstream in("new\nprint\n");
        std::ostringstream err;
        EXPECT_EQ(driver.run(in, out, err), RunResult::EndOfInput);
        logged = log.messages();
    }
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    const std::string stdoutText = ::testing::internal::GetCapturedStdout();

    // The start was logged, and no appender took it anywhere: not to
    // standard output, which the protocol owns, and not to standard error,
    // where log4cplus says nothing of the missing file either.
    EXPECT_EQ(logged, std::vector<std::string>{"Tovrek started"});
    EXPECT_EQ(stdoutText, "");
    EXPECT_EQ(stderrText, "");
    EXPECT_TRUE(log4cplus::Logger::getRoot().getAllAppenders().empty());
    EXPECT_EQ(log4cplus::Logger::getInstance("tovrek.WinBoardTovrek").getLogLevel(), log4cplus::NOT_SET_LOG_LEVEL);
    EXPECT_EQ(out.str(), Board().toString() + "\n");
}

TEST_F(LoggingConfiguration, ReadsThePropertiesFileInTheWorkingDirectory)
{
    std::ofstream("log4cplus.properties") << "log4cplus.logger.tovrek.WinBoardTovrek=ERROR\n";
    WinBoardTovrek::configureLogging();
    EXPECT_EQ(log4cplus::Logger::getInstance("tovrek.WinBoardTovrek").getLogLevel(), log4cplus::ERROR_LOG_LEVEL);
}

} // namespace
} // namespace tovrek
