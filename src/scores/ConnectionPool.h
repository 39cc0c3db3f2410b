// Scores::ConnectionPool: a fixed number of database connections shared by the
// service's worker threads. A thread leases one for one transaction and hands
// it back; a lease waits while all are out. A connection that failed is
// dropped instead of returned, and made anew by the next lease.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Scores {

template <class Connection>
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(std::size_t size, Factory factory) : _size(size < 1 ? 1 : size), _factory(std::move(factory)) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : _pool(pool), _connection(std::move(connection)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { _pool.Return(std::move(_connection), _broken); }
        Connection& operator*() { return *_connection; }
        Connection* operator->() { return _connection.get(); }
        // the connection is not to be used again (its transaction failed midway)
        void Break() { _broken = true; }

    private:
        ConnectionPool& _pool;
        std::unique_ptr<Connection> _connection;
        bool _broken = false;
    };

    // waits for a free connection; makes one when fewer than the pool's size exist
    Lease Acquire() {
        std::unique_lock lock(_mutex);
        _freed.wait(lock, [&] { return !_idle.empty() || _made < _size; });
        if (!_idle.empty()) {
            std::unique_ptr<Connection> c = std::move(_idle.back());
            _idle.pop_back();
            return Lease(*this, std::move(c));
        }
        ++_made;
        lock.unlock();
        try {
            return Lease(*this, _factory());
        } catch (...) {
            Return(nullptr, true);
            throw;
        }
    }

private:
    void Return(std::unique_ptr<Connection> connection, bool broken) {
        {
            std::lock_guard lock(_mutex);
            if (broken || !connection)
                --_made;
            else
                _idle.push_back(std::move(connection));
        }
        _freed.notify_one();
    }

    const std::size_t _size;
    Factory _factory;
    std::mutex _mutex;
    std::condition_variable _freed;
    std::vector<std::unique_ptr<Connection>> _idle;
    std::size_t _made = 0;
};

}  // namespace Scores
