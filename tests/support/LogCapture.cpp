#include "support/LogCapture.h"

#include <log4cplus/spi/loggingevent.h>

namespace tovrek::test {

class LogCapture::Recorder : public log4cplus::Appender {
public:
    Recorder() { setName(LOG4CPLUS_TEXT("tovrek-test-capture")); }
    ~Recorder() override { destructorImpl(); }
    void close() override {}

    std::vector<Line> lines() const
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void clear()
    {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

protected:
    void append(const log4cplus::spi::InternalLoggingEvent& event) override
    {
        std::lock_guard lock(mutex_);
        lines_.push_back({event.getLogLevel(), event.getMessage()});
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

LogCapture::LogCapture(const std::string& loggerName)
    : logger_(log4cplus::Logger::getInstance(loggerName)),
      oldLevel_(logger_.getLogLevel()),
      appender_(new Recorder()),
      recorder_(static_cast<Recorder*>(appender_.get()))
{
    logger_.setLogLevel(log4cplus::ALL_LOG_LEVEL);
    logger_.addAppender(appender_);
}

LogCapture::~LogCapture()
{
    logger_.removeAppender(appender_);
    logger_.setLogLevel(oldLevel_);
}

std::vector<LogCapture::Line> LogCapture::lines() const
{
    return recorder_->lines();
}

std::vector<std::string> LogCapture::messages() const
{
    std::vector<std::string> result;
    for (const auto& line : lines()) {
        result.push_back(line.message);
    }
    return result;
}

void LogCapture::clear()
{
    recorder_->clear();
}

} // namespace tovrek::test
