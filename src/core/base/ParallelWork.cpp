// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/ParallelWork.h"

#ifdef __linux__
#include <malloc.h>
#include <sched.h>
#endif
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tremvik {

namespace {

struct Job {
    const std::function<void(std::size_t)>* pFn = nullptr;
    std::size_t nChunks = 0;
    std::atomic<std::size_t> nNext{0};
    std::atomic<std::size_t> nDone{0};
    std::mutex mutex;
    std::condition_variable done;
};

// Takes chunks of the job until none is left.
void Work(Job& job) {
    for (std::size_t i; (i = job.nNext.fetch_add(1)) < job.nChunks;) {
        (*job.pFn)(i);
        if (job.nDone.fetch_add(1) + 1 == job.nChunks) {
            std::lock_guard lock(job.mutex);
            job.done.notify_all();
        }
    }
}

// Small stacks: a part's work lives in the caller's arrays, and a default stack of 8 MB per
// thread is what fills a limited address space first.
constexpr std::size_t kWorkerStackBytes = 256 * 1024;
// Room kept for the arrays of the work itself and for the threads the window system starts.
constexpr std::uint64_t kWorkMarginBytes = 96ull << 20;
// What one more thread costs in address space: its stack, its guard page and a share of the
// C library's bookkeeping.
constexpr std::uint64_t kBytesPerWorker = kWorkerStackBytes + (64u << 10);

class WorkerPool {
public:
    WorkerPool() {
        LimitMallocArenas();
        const std::uint64_t nLeft = AddressSpaceLeft();
        unsigned nThreads = WorkerCount() - 1;
        if (nLeft < kWorkMarginBytes)
            nThreads = 0;
        else
            nThreads = static_cast<unsigned>(
                std::min<std::uint64_t>(nThreads, (nLeft - kWorkMarginBytes) / kBytesPerWorker));
        pthread_attr_t attr;
        if (nThreads == 0 || pthread_attr_init(&attr) != 0)
            return;
        pthread_attr_setstacksize(&attr, kWorkerStackBytes);
        m_threads.reserve(nThreads);
        for (unsigned k = 0; k < nThreads; ++k) {
            pthread_t thread;
            if (pthread_create(&thread, &attr, &WorkerPool::Start, this) != 0)
                break;  // fewer threads: the caller takes more chunks
            m_threads.push_back(thread);
        }
        pthread_attr_destroy(&attr);
    }

    ~WorkerPool() {
        {
            std::lock_guard lock(m_mutex);
            m_bStop = true;
        }
        m_wake.notify_all();
        for (pthread_t t : m_threads) pthread_join(t, nullptr);
    }

    unsigned ThreadCount() const { return static_cast<unsigned>(m_threads.size()); }

    void Run(std::size_t nChunks, const std::function<void(std::size_t)>& fn) {
        // A forked child has none of the threads, only copies of their locks and condition
        // variables in whatever state the fork found them: it must not touch them.
        if (!IsPoolProcess()) {
            for (std::size_t i = 0; i < nChunks; ++i) fn(i);
            return;
        }
        std::unique_lock busy(m_busy, std::try_to_lock);
        if (!busy.owns_lock() || m_threads.empty()) {
            for (std::size_t i = 0; i < nChunks; ++i) fn(i);
            return;
        }
        // Threads that wake late find every chunk taken; the job outlives them.
        auto job = std::make_shared<Job>();
        job->pFn = &fn;
        job->nChunks = nChunks;
        {
            std::lock_guard lock(m_mutex);
            m_job = job;
            ++m_nGeneration;
        }
        m_wake.notify_all();
        Work(*job);
        std::unique_lock lock(job->mutex);
        job->done.wait(lock, [&] { return job->nDone.load() == nChunks; });
    }

private:
    bool IsPoolProcess() const {
#ifdef __linux__
        return ::getpid() == m_owner;
#else
        return true;
#endif
    }

    static void* Start(void* pPool) {
        static_cast<WorkerPool*>(pPool)->Loop();
        return nullptr;
    }

    void Loop() {
        std::uint64_t nSeen = 0;
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_bStop || m_nGeneration != nSeen; });
                if (m_bStop)
                    return;
                nSeen = m_nGeneration;
                job = m_job;
            }
            Work(*job);
        }
    }

    std::mutex m_busy;  // one job at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::shared_ptr<Job> m_job;
    std::uint64_t m_nGeneration = 0;
    bool m_bStop = false;
    std::vector<pthread_t> m_threads;
#ifdef __linux__
    const pid_t m_owner = ::getpid();
#endif
};

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

}  // namespace

void LimitMallocArenas() {
#ifdef __linux__
    // Each arena reserves 64 MB of address space; a few are enough for the pool and Qt.
    static const bool bDone = [] {
        rlimit limit{};
        const bool bLimited = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
        return mallopt(M_ARENA_MAX, bLimited ? 1 : 4) == 1;
    }();
    (void)bDone;
#endif
}

std::uint64_t AddressSpaceLeft() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return UINT64_MAX;
    std::uint64_t nMapped = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        unsigned long long nPages = 0;
        if (std::fscanf(f, "%llu", &nPages) == 1)
            nMapped = nPages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
        std::fclose(f);
    }
    const auto nLimit = static_cast<std::uint64_t>(limit.rlim_cur);
    return nLimit > nMapped ? nLimit - nMapped : 0;
}

unsigned PoolThreadCount() {
    return Pool().ThreadCount();
}

unsigned WorkerCount() {
    // The cores this process may run on (taskset, containers), else all the machine has.
    static const unsigned nCount = [] {
#ifdef __linux__
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
            return static_cast<unsigned>(CPU_COUNT(&set));
#endif
        return std::max(1u, std::thread::hardware_concurrency());
    }();
    return nCount;
}

void RunChunks(std::size_t nChunks, const std::function<void(std::size_t)>& job) {
    if (nChunks == 0)
        return;
    if (nChunks == 1) {
        job(0);
        return;
    }
    Pool().Run(nChunks, job);
}

}  // namespace tremvik
