#include "scores/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace Scores {

void RateLimiter::Refill(Bucket& b, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - b.at).count();
    if (seconds > 0) b.tokens = std::min(_burst, b.tokens + seconds * _perSecond);
    b.at = std::max(b.at, now);
}

bool RateLimiter::Take(const std::string& key, Clock::time_point now) {
    if (_perSecond <= 0) return true;
    std::lock_guard lock(_mutex);
    if (_buckets.size() >= _nextPrune) Prune(now);
    auto [it, made] = _buckets.try_emplace(key, Bucket{_burst, now});
    Bucket& b = it->second;
    if (!made) Refill(b, now);
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

int RateLimiter::RetryAfter(const std::string& key, Clock::time_point now) {
    if (_perSecond <= 0) return 1;
    std::lock_guard lock(_mutex);
    auto it = _buckets.find(key);
    if (it == _buckets.end()) return 1;
    Refill(it->second, now);
    const double wait = (1 - it->second.tokens) / _perSecond;
    return std::max(1, static_cast<int>(std::ceil(wait)));
}

void RateLimiter::Prune(Clock::time_point now) {
    for (auto it = _buckets.begin(); it != _buckets.end();) {
        Refill(it->second, now);
        it = it->second.tokens >= _burst ? _buckets.erase(it) : std::next(it);
    }
    // what is left is busy: look again once the table has doubled
    _nextPrune = std::max<std::size_t>(4096, _buckets.size() * 2);
}

}  // namespace Scores
