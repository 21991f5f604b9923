// The windows need one QApplication for the whole test program, made on the
// thread that runs the tests, which so becomes the toolkit's thread.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Run directly as well as under ctest, which sets it already.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // A death test's child runs in a fresh process, started anew.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void TearDown() override { app.reset(); }

private:
    int argc = 1;
    char name[16] = "frames_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
