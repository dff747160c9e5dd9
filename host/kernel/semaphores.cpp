// Counted named semaphores over a mutex and a condition variable.
#include <host/OS.h>
#include "id_table.h"
#include <chrono>
#include <condition_variable>
#include <string>

namespace {

// Counts units that threads take and give back, with each semaphore a shared record found by id.
// Acquirers sleep until the count is positive or the semaphore is deleted; a release adds units
// and wakes them. Deletion removes the id first, so new calls fail, then marks the record and
// wakes the sleepers, which return Z_BAD_SEM_ID. The pointer held by each call keeps the record
// alive until the last of them has left.
struct Semaphore {
    std::mutex lock;
    std::condition_variable wake;
    int32_t count = 0;
    int32_t waiters = 0;
    bool deleted = false;
    std::string name;
};

IdTable<Semaphore> &semaphores() {
    static IdTable<Semaphore> *table = new IdTable<Semaphore>(65536);  // lives until exit
    return *table;
}

// Longer waits than this (about 100 years) wait forever; it keeps the deadline representable.
const int64_t kForeverMicroseconds = INT64_C(3153600000000000);

// Waits for a unit of the count; a negative timeout waits forever.
status_t acquire(sem_id id, int64_t microseconds) {
    std::shared_ptr<Semaphore> sem = semaphores().find(id);
    if (!sem) return Z_BAD_SEM_ID;
    std::unique_lock<std::mutex> hold(sem->lock);
    // Checked under the lock before sleeping and after each wake-up, so a spurious wake-up does no
    // harm and a timeout of 0 still takes a free unit.
    auto ready = [&] { return sem->deleted || sem->count > 0; };
    sem->waiters++;
    bool ok = true;
    if (microseconds < 0 || microseconds > kForeverMicroseconds)
        sem->wake.wait(hold, ready);
    else
        ok = sem->wake.wait_for(hold, std::chrono::microseconds(microseconds), ready);
    sem->waiters--;
    // Deletion is tested first: it wins over a timeout and over units still in the count.
    if (sem->deleted) return Z_BAD_SEM_ID;
    if (!ok) return Z_TIMED_OUT;
    sem->count--;
    return Z_OK;
}

}  // namespace

sem_id create_sem(int32_t count, const char *name) {
    if (count < 0) return Z_BAD_VALUE;
    auto sem = std::make_shared<Semaphore>();
    sem->count = count;
    sem->name = name ? name : "";
    sem_id id = semaphores().insert(std::move(sem));
    return id ? id : Z_NO_MORE_SEMS;
}

status_t delete_sem(sem_id id) {
    std::shared_ptr<Semaphore> sem = semaphores().remove(id);
    if (!sem) return Z_BAD_SEM_ID;
    std::lock_guard<std::mutex> hold(sem->lock);
    // Set under the lock, so a waiter cannot miss it between checking the condition and going to
    // sleep.
    sem->deleted = true;
    sem->wake.notify_all();
    return Z_OK;
}

status_t acquire_sem(sem_id id) { return acquire(id, -1); }

status_t acquire_sem_timeout(sem_id id, int64_t microseconds) {
    // A negative timeout becomes 0 here, because acquire would take it as waiting forever.
    return acquire(id, microseconds < 0 ? 0 : microseconds);
}

status_t release_sem_count(sem_id id, int32_t count) {
    std::shared_ptr<Semaphore> sem = semaphores().find(id);
    if (!sem) return Z_BAD_SEM_ID;
    if (count < 1) return Z_BAD_VALUE;
    std::lock_guard<std::mutex> hold(sem->lock);
    if (sem->deleted) return Z_BAD_SEM_ID;
    // Subtracting keeps the test itself from overflowing, as the stored count is never negative.
    if (count > INT32_MAX - sem->count) return Z_BAD_VALUE;
    sem->count += count;
    // One unit can satisfy only one waiter; several units may satisfy several.
    if (count == 1)
        sem->wake.notify_one();
    else
        sem->wake.notify_all();
    return Z_OK;
}

status_t release_sem(sem_id id) { return release_sem_count(id, 1); }

// The count less the threads waiting: negative while acquirers wait.
status_t get_sem_count(sem_id id, int32_t *count) {
    std::shared_ptr<Semaphore> sem = semaphores().find(id);
    if (!sem) return Z_BAD_SEM_ID;
    if (!count) return Z_BAD_VALUE;
    std::lock_guard<std::mutex> hold(sem->lock);
    *count = sem->count - sem->waiters;
    return Z_OK;
}
