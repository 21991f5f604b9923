/*
 * Attaches a recording appender to a named log4cplus logger for the lifetime of a LogCapture and
 * opens that logger to every level. On destruction it detaches the appender and restores the
 * level. The recorded lines sit behind a mutex, so appends and reads from different threads do not
 * race.
 */
#include "support/LogCapture.h"

#include <log4cplus/spi/loggingevent.h>

namespace tovrek::test {

class LogCapture::Recorder : public log4cplus::Appender {
public:
    Recorder() { setName(LOG4CPLUS_TEXT("tovrek-test-capture")); }
    // destructorImpl is log4cplus's appender cleanup, which derived appenders call from their own
    // destructors.
    ~Recorder() override { destructorImpl(); }
    void close() override {}

    std::vector<Line> lines() const
    {
        std::lock_guard lock(mutex);
        return recorded;
    }
    void clear()
    {
        std::lock_guard lock(mutex);
        recorded.clear();
    }

protected:
    void append(const log4cplus::spi::InternalLoggingEvent& event) override
    {
        std::lock_guard lock(mutex);
        // Keeps only the level and the message of each event.
        recorded.push_back({event.getLogLevel(), event.getMessage()});
    }

private:
    mutable std::mutex mutex;
    std::vector<Line> recorded;
};

LogCapture::LogCapture(const std::string& loggerName)
    : logger(log4cplus::Logger::getInstance(loggerName)),
      previousLevel(logger.getLogLevel()),
      appender(new Recorder()),
      recorder(static_cast<Recorder*>(appender.get()))
{
    // ALL_LOG_LEVEL lets DEBUG lines through whatever level the logger had before.
    logger.setLogLevel(log4cplus::ALL_LOG_LEVEL);
    logger.addAppender(appender);
}

LogCapture::~LogCapture()
{
    // Detaches before restoring the level, so the recorder receives nothing after the capture
    // ends.
    logger.removeAppender(appender);
    logger.setLogLevel(previousLevel);
}

std::vector<LogCapture::Line> LogCapture::lines() const
{
    return recorder->lines();
}

std::vector<std::string> LogCapture::messages() const
{
    // Takes one copy of the lines and keeps only their messages.
    std::vector<std::string> result;
    for (const auto& line : lines()) {
        result.push_back(line.message);
    }
    return result;
}

void LogCapture::clear()
{
    recorder->clear();
}

} // namespace tovrek::test
