#include "core/utils/worker_manger_utils.h"

#include <QThreadPool>
#include <atomic>

namespace {
std::atomic<QThreadPool *> g_pool{nullptr};
}

QCoro::Task<> WorkerMangerUtils::init()
{
    if (!g_pool.load()) {
        auto *created = new QThreadPool;
        created->setObjectName(QStringLiteral("qv-workers"));
        QThreadPool *expected = nullptr;
        if (!g_pool.compare_exchange_strong(expected, created))
            delete created;
    }
    co_return;
}

void WorkerMangerUtils::shutdown()
{
    QThreadPool *workers = g_pool.exchange(nullptr);
    if (workers) {
        workers->waitForDone();
        delete workers;
    }
}

QThreadPool *WorkerMangerUtils::pool()
{
    return g_pool.load();
}
