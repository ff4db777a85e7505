#pragma once

#include "core/database/app_db.h"
#include "core/utils/async_utils.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// Holds the store thread until released (or destroyed), so a test sees a screen while its
// store call is still running.
class StoreHold
{
public:
    StoreHold()
    {
        unawaited([](std::shared_ptr<std::atomic<bool>> open) -> QCoro::Task<> {
            // Named first: GCC 12 destroys a lambda made inside a co_await expression twice.
            auto job = [open](DbConnection &) {
                while (!open->load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return true;
            };
            co_await AppDb::run(std::move(job));
        }(m_open));
    }
    ~StoreHold() { release(); }
    StoreHold(const StoreHold &) = delete;
    StoreHold &operator=(const StoreHold &) = delete;
    void release() { *m_open = true; }

private:
    std::shared_ptr<std::atomic<bool>> m_open = std::make_shared<std::atomic<bool>>(false);
};
