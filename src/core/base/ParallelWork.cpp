#include "core/base/ParallelWork.h"

#ifdef __linux__
#include <sched.h>
#include <unistd.h>
#endif

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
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

class WorkerPool {
public:
    WorkerPool() {
        const unsigned nThreads = WorkerCount() - 1;
        for (unsigned k = 0; k < nThreads; ++k) {
            try {
                m_threads.emplace_back([this] { Loop(); });
            } catch (const std::system_error&) {
                break;  // fewer threads: the caller takes more chunks
            }
        }
    }

    ~WorkerPool() {
        {
            std::lock_guard lock(m_mutex);
            m_bStop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) t.join();
    }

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
    std::vector<std::thread> m_threads;
#ifdef __linux__
    const pid_t m_owner = ::getpid();
#endif
};

}  // namespace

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
    static WorkerPool pool;
    pool.Run(nChunks, job);
}

}  // namespace tremvik
