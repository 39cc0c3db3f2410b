#include "platform/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Engine::Parallel {
namespace {

// a few helpers are plenty for start-up work, and leave the rest of the machine alone
constexpr unsigned MaxHelpers = 7;

class Pool {
public:
    ~Pool() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        for (std::thread& t : _threads) t.join();
    }

    void For(int count, int minPerThread, const std::function<void(int, int)>& body) {
        const int helpers = static_cast<int>(Helpers());
        const int threads = std::min(helpers + 1, count / std::max(1, minPerThread));
        std::unique_lock running(_running, std::try_to_lock);
        if (threads < 2 || !running.owns_lock()) {
            if (count > 0) body(0, count);
            return;
        }
        {
            std::lock_guard lock(_mutex);
            Start(helpers);
            _body = &body;
            _count = count;
            // several ranges a thread, so one slow range does not hold the others up
            _chunk = std::max(1, count / (threads * 4));
            _next = 0;
            ++_generation;
        }
        _wake.notify_all();
        Work(body, count, _chunk);
        std::unique_lock lock(_mutex);
        _done.wait(lock, [this] { return _active == 0; });
        // a helper waking after this sees no job
        _body = nullptr;
        _count = 0;
    }

private:
    static unsigned Helpers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        // a browser build without threads does every job on its one thread
        return 0;
#else
        const unsigned cores = std::thread::hardware_concurrency();
        return std::min(MaxHelpers, cores > 1 ? cores - 1 : 0u);
#endif
    }
    // with _mutex held
    void Start(int helpers) {
        // a thread the system refuses leaves the work to those there are
        try {
            while (static_cast<int>(_threads.size()) < helpers) _threads.emplace_back([this] { Run(); });
        } catch (const std::system_error&) {}
    }
    void Work(const std::function<void(int, int)>& body, int count, int chunk) {
        for (;;) {
            const int begin = _next.fetch_add(chunk);
            if (begin >= count) return;
            body(begin, std::min(count, begin + chunk));
        }
    }
    void Run() {
        std::uint64_t seen = 0;
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [&] { return _stop || _generation != seen; });
            if (_stop) return;
            seen = _generation;
            if (!_body) continue;
            const std::function<void(int, int)>* body = _body;
            const int count = _count, chunk = _chunk;
            ++_active;
            lock.unlock();
            Work(*body, count, chunk);
            lock.lock();
            if (--_active == 0) _done.notify_all();
        }
    }

    // held by the one job running
    std::mutex _running;
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    std::vector<std::thread> _threads;
    // the job: null between jobs; _count and _chunk go with it
    const std::function<void(int, int)>* _body = nullptr;
    int _count = 0, _chunk = 1;
    // the next item not yet taken
    std::atomic<int> _next{0};
    // helpers inside the job now
    int _active = 0;
    // bumped for every job, so a helper takes each once
    std::uint64_t _generation = 0;
    bool _stop = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void For(int count, int minPerThread, const std::function<void(int, int)>& body) {
    ThePool().For(count, minPerThread, body);
}

}  // namespace Engine::Parallel
