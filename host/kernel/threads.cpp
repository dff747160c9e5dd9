// Threads over pthreads. A spawned thread waits until it is resumed; wait_for_thread joins it.
#include <host/OS.h>
#include "id_table.h"
#include <pthread.h>
#include <sched.h>
#include <atomic>
#include <condition_variable>
#include <string>

namespace {

struct Thread {
    std::mutex lock;
    std::condition_variable changed;
    bool resumed = false;
    bool cancelled = false;  // never got an id: ends without running
    bool finished = false;
    int32_t exitValue = 0;
    thread_id id = 0;
    thread_func func = nullptr;
    void *data = nullptr;
    int32_t priority = Z_NORMAL_PRIORITY;
    std::string name;
    pthread_t handle;
};

// Spawned threads get ids below kForeignIds; threads the kernel did not spawn (the main
// thread, foreign threads) get ids from there up when they ask for their own.
const int32_t kForeignIds = 0x40000000;
std::atomic<int32_t> g_nextForeignId{kForeignIds};
thread_local thread_id t_self = 0;

IdTable<Thread> &threads() {
    static IdTable<Thread> *table = new IdTable<Thread>(4096, kForeignIds - 1);  // lives until exit
    return *table;
}

void *thread_main(void *arg) {
    // The record outlives the thread: it is released only after the thread is joined.
    Thread *thread = static_cast<Thread *>(arg);
    {
        std::unique_lock<std::mutex> hold(thread->lock);
        thread->changed.wait(hold, [&] { return thread->resumed; });
        if (thread->cancelled) return nullptr;
        t_self = thread->id;
    }
    int32_t result = thread->func(thread->data);
    std::lock_guard<std::mutex> hold(thread->lock);
    thread->exitValue = result;
    thread->finished = true;
    thread->changed.notify_all();
    return nullptr;
}

void resume(Thread *thread, bool cancel) {
    std::lock_guard<std::mutex> hold(thread->lock);
    thread->resumed = true;
    thread->cancelled = cancel;
    thread->changed.notify_all();
}

}  // namespace

thread_id spawn_thread(thread_func func, const char *name, int32_t priority, void *data) {
    if (!func) return Z_BAD_VALUE;
    auto thread = std::make_shared<Thread>();
    thread->func = func;
    thread->data = data;
    thread->priority = priority;
    thread->name = name ? name : "";
    if (pthread_create(&thread->handle, nullptr, thread_main, thread.get()) != 0)
        return Z_NO_MORE_THREADS;
    pthread_setname_np(thread->handle, thread->name.substr(0, 15).c_str());
    // The thread reads its id once resumed; resuming takes the record's lock, held until the
    // id is stored.
    thread_id id;
    {
        std::lock_guard<std::mutex> hold(thread->lock);
        id = thread->id = threads().insert(thread);
    }
    if (!id) {
        resume(thread.get(), true);
        pthread_join(thread->handle, nullptr);
        return Z_NO_MORE_THREADS;
    }
    return id;
}

status_t resume_thread(thread_id id) {
    std::shared_ptr<Thread> thread = threads().find(id);
    if (!thread) return Z_BAD_THREAD_ID;
    resume(thread.get(), false);
    return Z_OK;
}

// Resumes a thread that was never resumed, waits for its end and releases it.
status_t wait_for_thread(thread_id id, status_t *exit_value) {
    std::shared_ptr<Thread> thread = threads().find(id);
    if (!thread) return Z_BAD_THREAD_ID;
    if (id == t_self) return Z_BAD_VALUE;  // waiting for oneself never ends
    resume(thread.get(), false);
    int32_t result;
    {
        std::unique_lock<std::mutex> hold(thread->lock);
        thread->changed.wait(hold, [&] { return thread->finished; });
        result = thread->exitValue;
    }
    // Several threads may wait; the one that removes the id joins.
    if (threads().remove(id)) pthread_join(thread->handle, nullptr);
    if (exit_value) *exit_value = result;
    return Z_OK;
}

thread_id find_thread(const char *name) {
    if (!name) {
        if (t_self == 0) t_self = g_nextForeignId.fetch_add(1);
        return t_self;
    }
    IdTable<Thread> &table = threads();
    std::lock_guard<std::mutex> hold(table.lock);
    for (auto &entry : table.records)
        if (entry.second->name == name) return entry.first;
    return Z_NAME_NOT_FOUND;
}

int32_t available_cpus(void) {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int n = CPU_COUNT(&set);
    return n > 0 ? n : 1;
}
