// Scores::RateLimiter: a token bucket per key (an address, a player): each
// request takes a token, tokens come back at `perSecond` up to `burst`.
//
// The buckets live in this process only: behind a load balancer each service
// instance limits what reaches it. Full buckets are forgotten now and then, so
// the table grows with the keys seen lately, not with every key ever seen.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Scores {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst) : _perSecond(perSecond), _burst(burst < 1 ? 1 : burst) {}

    // takes a token for key; false when none is left (the request is refused).
    // A rate of 0 or less limits nothing.
    bool Take(const std::string& key, Clock::time_point now = Clock::now());
    // seconds until key has a token again (whole, at least 1)
    int RetryAfter(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    void Refill(Bucket& b, Clock::time_point now) const;
    void Prune(Clock::time_point now);

    double _perSecond;
    double _burst;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
    std::size_t _nextPrune = 4096;
};

}  // namespace Scores
