#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace tovrek {

// Widgets accept calls on the toolkit's thread only. Runs the work there and
// waits until it is done; on that thread itself the work runs at once. A
// failure of the work comes back to the caller instead of unwinding through
// the event loop.
template <class Work>
std::invoke_result_t<Work&> onGuiThread(Work&& work)
{
    using Result = std::invoke_result_t<Work&>;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        return work();
    }
    std::exception_ptr failure;
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(
            app,
            [&] {
                try {
                    work();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure) {
            std::rethrow_exception(failure);
        }
    } else {
        std::optional<Result> result;
        QMetaObject::invokeMethod(
            app,
            [&] {
                try {
                    result.emplace(work());
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure) {
            std::rethrow_exception(failure);
        }
        return std::move(*result);
    }
}

// Deletes a widget on the toolkit's thread, whichever thread lets go of it.
struct GuiThreadDelete {
    void operator()(QObject* object) const
    {
        onGuiThread([object] { delete object; });
    }
};

} // namespace tovrek
