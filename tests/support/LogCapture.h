#pragma once

#include <log4cplus/appender.h>
#include <log4cplus/logger.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tovrek::test {

// Records what one named logger receives while it is alive; sets the logger's
// level to ALL so DEBUG lines are seen too, and restores it afterwards.
class LogCapture {
public:
    struct Line {
        log4cplus::LogLevel level;
        std::string message;
        bool operator==(const Line&) const = default;
    };

    explicit LogCapture(const std::string& loggerName);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    std::vector<std::string> messages() const;
    void clear();

private:
    class Recorder;
    log4cplus::Logger logger;
    log4cplus::LogLevel previousLevel;
    log4cplus::SharedAppenderPtr appender;
    Recorder* recorder;
};

} // namespace tovrek::test
