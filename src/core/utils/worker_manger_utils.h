#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>
#include <type_traits>

class QThreadPool;

// The pool for heavy pure computations (word counts of long texts, long screenshots). A task
// receives copies of its inputs and hands back a value; it never touches UI or store state.
class WorkerMangerUtils
{
public:
    // Starts the pool once; a failure leaves the pool unset and later work fails when submitted.
    static QCoro::Task<> init();
    // Stops accepting work and waits for the running tasks (called once on the way out).
    static void shutdown();
    static QThreadPool *pool();

    template <typename F> static QCoro::Task<std::invoke_result_t<F>> execute(F task)
    {
        QThreadPool *workers = pool();
        if (!workers)
            throw std::runtime_error("worker pool is not started");
        co_return co_await QtConcurrent::run(workers, std::move(task));
    }
};
