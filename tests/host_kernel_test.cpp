// Kernel services of the platform layer: semaphores, threads, slots, atomics, add-ons.
#include <host/OS.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Polls until the semaphore's count reaches `count` (used to see a waiter arrive).
void await_sem_count(sem_id sem, int32_t count) {
    // A waiting thread shows as a negative count, so -1 means that one waiter has arrived. The
    // loop also ends when the call fails, so a deleted semaphore cannot hold it here.
    int32_t now = 0;
    while (get_sem_count(sem, &now) == Z_OK && now != count) snooze(500);
}

// --- semaphores ---

TEST(HostSemaphore, CountsAcrossThreads) {
    const int producers = 4, releases = 2000;
    sem_id items = create_sem(0, "items");
    ASSERT_GT(items, 0);
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; p++)
        threads.emplace_back([=] {
            for (int i = 0; i < releases; i++) ASSERT_EQ(release_sem(items), Z_OK);
        });
    // The main thread takes all 8000 units while the producers are still running, so many of these
    // calls may have to block. A lost release would leave the last one waiting.
    for (int i = 0; i < producers * releases; i++) ASSERT_EQ(acquire_sem(items), Z_OK);
    for (auto &t : threads) t.join();
    int32_t count = -1;
    EXPECT_EQ(get_sem_count(items, &count), Z_OK);
    EXPECT_EQ(count, 0);
    // With the count at 0, a timeout of 0 has to report at once instead of waiting.
    EXPECT_EQ(acquire_sem_timeout(items, 0), Z_TIMED_OUT);
    EXPECT_EQ(delete_sem(items), Z_OK);
}

TEST(HostSemaphore, GuardsACriticalSection) {
    // An initial count of 1 lets one thread in at a time, which makes the semaphore a lock.
    sem_id guard = create_sem(1, "guard");
    int total = 0;  // plain: only the semaphore protects it
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; i++) {
                acquire_sem(guard);
                total++;
                release_sem(guard);
            }
        });
    for (auto &t : threads) t.join();
    // 4 threads times 5000 rounds; two overlapping increments would lose one and end below 20000.
    EXPECT_EQ(total, 20000);
    delete_sem(guard);
}

TEST(HostSemaphore, ReleaseCountLetsThatManyThrough) {
    // 2 at creation plus 3 released lets exactly five acquires through, and the sixth times out.
    sem_id sem = create_sem(2, nullptr);
    EXPECT_EQ(release_sem_count(sem, 3), Z_OK);
    for (int i = 0; i < 5; i++) EXPECT_EQ(acquire_sem_timeout(sem, 0), Z_OK) << i;
    EXPECT_EQ(acquire_sem_timeout(sem, 1000), Z_TIMED_OUT);
    delete_sem(sem);
}

TEST(HostSemaphore, DeleteWakesWaiterWithBadId) {
    for (bool timed : {false, true}) {
        sem_id sem = create_sem(0, "doomed");
        // Starts as success, so a waiter that never stored its result would fail the check below.
        std::atomic<status_t> result{Z_OK};
        std::thread waiter([&] {
            result = timed ? acquire_sem_timeout(sem, INT64_C(60000000)) : acquire_sem(sem);
        });
        // Deletes only once the waiter is queued. Otherwise the acquire could simply meet a
        // deleted id, and waking a blocked thread would go untested.
        await_sem_count(sem, -1);
        EXPECT_EQ(delete_sem(sem), Z_OK);
        waiter.join();
        EXPECT_EQ(result.load(), Z_BAD_SEM_ID) << "timed " << timed;
    }
}

TEST(HostSemaphore, TimedAcquireSucceedsWhenReleased) {
    sem_id sem = create_sem(0, "late");
    // Starts as an error, so Z_OK can only come from the waiter's acquire.
    std::atomic<status_t> result{Z_ERROR};
    std::thread waiter([&] { result = acquire_sem_timeout(sem, INT64_C(60000000)); });
    await_sem_count(sem, -1);
    release_sem(sem);
    waiter.join();
    EXPECT_EQ(result.load(), Z_OK);
    // A timeout too long to represent as a deadline still waits and succeeds.
    release_sem(sem);
    EXPECT_EQ(acquire_sem_timeout(sem, INT64_MAX), Z_OK);
    // The count is back at 0 here, so a negative timeout must give up rather than wait forever.
    EXPECT_EQ(acquire_sem_timeout(sem, -5), Z_TIMED_OUT);
    delete_sem(sem);
}

TEST(HostSemaphore, BadIdsAndValues) {
    sem_id deleted = create_sem(1, "gone");
    ASSERT_EQ(delete_sem(deleted), Z_OK);
    int32_t count = 0;
    // Zero, a negative id, an id never handed out and one already deleted are all refused alike.
    // No semaphore is created since the delete, so the old id cannot have come back into use
    // through this test.
    for (sem_id id : {sem_id(0), sem_id(-7), sem_id(0x7ffffff0), deleted}) {
        EXPECT_EQ(delete_sem(id), Z_BAD_SEM_ID) << id;
        EXPECT_EQ(acquire_sem(id), Z_BAD_SEM_ID) << id;
        EXPECT_EQ(acquire_sem_timeout(id, 10), Z_BAD_SEM_ID) << id;
        EXPECT_EQ(release_sem(id), Z_BAD_SEM_ID) << id;
        EXPECT_EQ(release_sem_count(id, 2), Z_BAD_SEM_ID) << id;
        EXPECT_EQ(get_sem_count(id, &count), Z_BAD_SEM_ID) << id;
    }
    EXPECT_EQ(create_sem(-1, "negative"), Z_BAD_VALUE);
    sem_id sem = create_sem(1, "values");
    EXPECT_EQ(release_sem_count(sem, 0), Z_BAD_VALUE);
    EXPECT_EQ(release_sem_count(sem, -3), Z_BAD_VALUE);
    EXPECT_EQ(release_sem_count(sem, INT32_MAX), Z_BAD_VALUE);  // would overflow the count
    EXPECT_EQ(get_sem_count(sem, nullptr), Z_BAD_VALUE);
    EXPECT_EQ(get_sem_count(sem, &count), Z_OK);
    // The refused releases left the count as it was created.
    EXPECT_EQ(count, 1);
    delete_sem(sem);
}

// --- threads ---

int32_t count_and_return(void *data) {
    auto *runs = static_cast<std::atomic<int32_t> *>(data);
    // The first run returns 101 and a second would return 102, so the result tells both that the
    // data pointer arrived and how often the function ran.
    return 100 + ++*runs;
}

TEST(HostThread, StartsSuspendedAndReturnsItsResult) {
    std::atomic<int32_t> runs{0};
    thread_id thread = spawn_thread(count_and_return, "suspended", Z_DISPLAY_PRIORITY, &runs);
    ASSERT_GT(thread, 0);
    // Gives a thread that was wrongly started time to show itself before the counter is checked.
    snooze(20000);
    EXPECT_EQ(runs.load(), 0);
    EXPECT_EQ(resume_thread(thread), Z_OK);
    status_t result = 0;
    EXPECT_EQ(wait_for_thread(thread, &result), Z_OK);
    EXPECT_EQ(result, 101);
    EXPECT_EQ(runs.load(), 1);
    // Once waited for, the id is gone.
    EXPECT_EQ(wait_for_thread(thread, &result), Z_BAD_THREAD_ID);
    // The wait above used up the id, so a late resume is refused as well.
    EXPECT_EQ(resume_thread(thread), Z_BAD_THREAD_ID);
}

TEST(HostThread, WaitResumesANeverResumedThread) {
    std::atomic<int32_t> runs{0};
    thread_id thread = spawn_thread(count_and_return, "waited", Z_NORMAL_PRIORITY, &runs);
    status_t result = 0;
    // The thread was never resumed; if waiting did not start it, this call would not return.
    EXPECT_EQ(wait_for_thread(thread, &result), Z_OK);
    EXPECT_EQ(result, 101);
}

int32_t own_id(void *) { return find_thread(nullptr); }

TEST(HostThread, FindsThreadsByNameAndSelf) {
    // Still suspended, so the thread is sure to exist while it is looked up by name.
    thread_id thread = spawn_thread(own_id, "kernel test finder", Z_NORMAL_PRIORITY, nullptr);
    EXPECT_EQ(find_thread("kernel test finder"), thread);
    EXPECT_EQ(find_thread("no thread by this name"), Z_NAME_NOT_FOUND);
    thread_id self = find_thread(nullptr);
    EXPECT_GT(self, 0);
    EXPECT_EQ(find_thread(nullptr), self);
    EXPECT_NE(self, thread);
    resume_thread(thread);
    status_t result = 0;
    wait_for_thread(thread, &result);
    // The id the thread finds for itself is the one its creator was given.
    EXPECT_EQ(result, thread);
}

TEST(HostThread, BadIdsAndArguments) {
    for (thread_id id : {thread_id(0), thread_id(-3), thread_id(0x3ffffff0)}) {
        EXPECT_EQ(resume_thread(id), Z_BAD_THREAD_ID) << id;
        EXPECT_EQ(wait_for_thread(id, nullptr), Z_BAD_THREAD_ID) << id;
    }
    // A missing function is refused at creation, before there is a thread to resume.
    EXPECT_EQ(spawn_thread(nullptr, "no function", Z_NORMAL_PRIORITY, nullptr), Z_BAD_VALUE);
}

// --- thread-local slots ---

TEST(HostTls, SlotsArePerThread) {
    static const int32_t a = tls_allocate(), b = tls_allocate();  // slots are never freed
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    int mine = 0, theirs = 0;
    tls_set(a, &mine);
    EXPECT_EQ(tls_get(a), &mine);
    // A slot nobody has set reads as null.
    EXPECT_EQ(tls_get(b), nullptr);
    // Starts non-null, so the null checked below must have been read by the other thread.
    void *seenByOther = &mine;
    std::thread other([&] {
        seenByOther = tls_get(a);
        tls_set(a, &theirs);
    });
    other.join();
    EXPECT_EQ(seenByOther, nullptr);
    EXPECT_EQ(tls_get(a), &mine);
    // The slot outlives this test, so the pointer to a local variable is taken out before the
    // function returns.
    tls_set(a, nullptr);
    tls_set(-1, &mine);  // ignored, never a slot
}

// --- atomics ---

TEST(HostAtomic, AddReturnsEachPreviousValueOnce) {
    const int threads = 8, adds = 20000;
    // Volatile does not make the increments atomic; that rests on atomic_add alone.
    volatile int32_t counter = 0;
    std::vector<std::vector<int32_t>> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; t++)
        workers.emplace_back([&, t] {
            // Each worker appends to its own inner vector, and the outer one keeps its size, so
            // the recording needs no lock.
            for (int i = 0; i < adds; i++) seen[t].push_back(atomic_add(&counter, 1));
        });
    for (auto &w : workers) w.join();
    EXPECT_EQ(counter, threads * adds);
    std::vector<int32_t> all;
    for (auto &s : seen) all.insert(all.end(), s.begin(), s.end());
    std::sort(all.begin(), all.end());
    // The 160000 returned values, sorted, must be 0 to 159999. Two threads given the same previous
    // value would show as a repeat.
    for (int32_t i = 0; i < threads * adds; i++) ASSERT_EQ(all[i], i);
    // A negative amount also returns the value from before: 160000 comes back and 159995 stays.
    EXPECT_EQ(atomic_add(&counter, -5), threads * adds);
    EXPECT_EQ(counter, threads * adds - 5);
}

// --- add-on images ---

struct HostAddOn : ::testing::Test {
    // The search path is an environment variable of the whole process. It is saved before each
    // test and put back after, so one test's path cannot reach the next.
    std::string saved;
    // Tells a variable that was unset from one that was set but empty, so that TearDown restores
    // the right one of the two.
    bool hadPath = false;
    void SetUp() override {
        const char *path = getenv("ZHOST_ADDON_PATH");
        hadPath = path != nullptr;
        // Copied into a string because later setenv calls may invalidate the pointer from getenv.
        saved = path ? path : "";
    }
    void TearDown() override {
        if (hadPath)
            setenv("ZHOST_ADDON_PATH", saved.c_str(), 1);
        else
            unsetenv("ZHOST_ADDON_PATH");
    }
    // Loads, checks both symbols and unloads.
    void expect_usable(image_id image) {
        // A failed ASSERT leaves just this helper; the calling test carries on with its next step.
        ASSERT_GT(image, 0);
        void *add = nullptr, *datum = nullptr;
        ASSERT_EQ(get_image_symbol(image, "test_addon_add", Z_SYMBOL_TYPE_TEXT, &add), Z_OK);
        ASSERT_EQ(get_image_symbol(image, "test_addon_datum", Z_SYMBOL_TYPE_DATA, &datum), Z_OK);
        EXPECT_EQ(reinterpret_cast<int32_t (*)(int32_t, int32_t)>(add)(40, 2), 42);
        EXPECT_EQ(*static_cast<int32_t *>(datum), 1234);
        EXPECT_EQ(unload_add_on(image), Z_OK);
    }
};

TEST_F(HostAddOn, LoadsByPathAndThroughTheSearchPath) {
    expect_usable(load_add_on(VEXA_TEST_ADDON_PATH));

    // The list holds a missing directory, an empty entry and then the right one, so the search
    // must get past the first two.
    setenv("ZHOST_ADDON_PATH", "/nonexistent/vexa::" VEXA_TEST_ADDON_DIR, 1);
    expect_usable(load_add_on(VEXA_TEST_ADDON_NAME));

    // A relative path with a directory part is searched too, below each directory.
    std::string dir = VEXA_TEST_ADDON_DIR;
    std::string parent = dir.substr(0, dir.rfind('/'));
    // For a directory /a/b the search path becomes /a and the name asked for becomes b/ plus the
    // add-on's name.
    std::string sub = dir.substr(dir.rfind('/') + 1) + "/" + VEXA_TEST_ADDON_NAME;
    setenv("ZHOST_ADDON_PATH", parent.c_str(), 1);
    expect_usable(load_add_on(sub.c_str()));
}

TEST_F(HostAddOn, DefaultSearchPathLeavesOutTheWorkingDirectory) {
    unsetenv("ZHOST_ADDON_PATH");
    std::string dir = VEXA_TEST_ADDON_DIR;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // Moves to where the add-on lies, so a search that included the working directory would find
    // it.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    image_id image = load_add_on(VEXA_TEST_ADDON_NAME);
    // Goes back before the result is checked, so that a failed check does not leave later tests in
    // the wrong directory.
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(image, Z_ENTRY_NOT_FOUND);
}

TEST_F(HostAddOn, MissingImagesAndSymbols) {
    setenv("ZHOST_ADDON_PATH", "/nonexistent/vexa", 1);
    EXPECT_EQ(load_add_on(VEXA_TEST_ADDON_NAME), Z_ENTRY_NOT_FOUND);
    EXPECT_EQ(load_add_on("/nonexistent/vexa/none.so"), Z_ENTRY_NOT_FOUND);
    EXPECT_EQ(load_add_on(VEXA_TEST_ADDON_DIR), Z_ERROR);  // exists, but not an image
    EXPECT_EQ(load_add_on(""), Z_BAD_VALUE);
    EXPECT_EQ(load_add_on(nullptr), Z_BAD_VALUE);

    image_id image = load_add_on(VEXA_TEST_ADDON_PATH);
    ASSERT_GT(image, 0);
    // Points at a known address, so the check below can tell that a failed lookup left the output
    // alone.
    void *symbol = &image;
    EXPECT_EQ(get_image_symbol(image, "no_such_symbol", Z_SYMBOL_TYPE_ANY, &symbol),
              Z_ENTRY_NOT_FOUND);
    EXPECT_EQ(symbol, &image);
    EXPECT_EQ(get_image_symbol(image, nullptr, Z_SYMBOL_TYPE_ANY, &symbol), Z_BAD_VALUE);
    EXPECT_EQ(get_image_symbol(image, "test_addon_add", Z_SYMBOL_TYPE_ANY, nullptr), Z_BAD_VALUE);
    EXPECT_EQ(unload_add_on(image), Z_OK);

    // The last id was valid until the unload just above; a stale id is refused like one that never
    // existed.
    for (image_id id : {image_id(0), image_id(-1), image}) {
        EXPECT_EQ(unload_add_on(id), Z_BAD_IMAGE_ID) << id;
        EXPECT_EQ(get_image_symbol(id, "test_addon_add", Z_SYMBOL_TYPE_ANY, &symbol),
                  Z_BAD_IMAGE_ID)
            << id;
    }
}

// --- debugger and time ---

void stop_without_core(const char *message) {
    // Soft and hard limit are both 0, so the stop writes no core file.
    struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    debugger(message);
}

TEST(HostKernelDeathTest, DebuggerPrintsAndStops) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The statement runs in a child process, so neither the lowered limit nor the stop touches the
    // test program. The message is looked for on the child's error output.
    EXPECT_DEATH(stop_without_core("kernel test stop here"), "kernel test stop here");
}

TEST(HostTime, ClockAdvancesAcrossASnooze) {
    int64_t before = system_time();
    snooze(2000);
    EXPECT_GE(system_time() - before, 2000);
    snooze(-1);  // returns at once
}

}  // namespace
