// Scores::Service: the scores service's HTTP API (docs/scores-service.md) on
// a cpp-httplib server: keep-alive, read and write time-outs, a bound on the
// request's size, a fixed pool of worker threads.
//
// It keeps nothing between requests but its rate limiters: the board, the
// players and their games are all in the store, so several services on one
// database answer alike.
//
// Every answer is JSON (but a recording, which is its own bytes); an error is
// {"error": code, "message": words for a person}, never the inside of the
// service, which goes to the log. The log names the request's method, path,
// status and time, never a header or a body: no secret reaches it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scores/RateLimiter.h"
#include "scores/Replayer.h"
#include "scores/Store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Scores {

class Service {
public:
    struct Config {
        std::size_t workers = 16;
        // the largest request, headers aside; the largest recording inside it
        // (a recording is sent in base64, a third larger than itself)
        std::size_t maxRequestBytes = 6 * 1024 * 1024;
        std::size_t maxRecordingBytes = 4 * 1024 * 1024;
        int readTimeoutSeconds = 10;
        int writeTimeoutSeconds = 10;
        int keepAliveSeconds = 5;
        std::size_t keepAliveRequests = 100;
        // requests per second per address and per player (0: no limit), and their bursts
        double addressRate = 20;
        double addressBurst = 60;
        double playerRate = 5;
        double playerBurst = 20;
        // games a player may submit per second, and at once: each costs a replay
        double submitRate = 0.2;
        double submitBurst = 5;
        // the address of a request is the last one in X-Forwarded-For (behind a proxy)
        bool trustForwardedFor = false;
        // requests are logged one line each
        bool logRequests = true;
        // pages of these origins (https://host[:port], as NormalOrigin writes
        // them; "*" for any) may call the API from a browser: their requests get
        // the CORS headers, and their preflight requests an answer
        std::vector<std::string> allowedOrigins;
    };

    // an origin as a browser sends it (scheme and host in lower case, no
    // trailing slash), or none when it is not one: a path, a query, a user, no host
    static std::optional<std::string> NormalOrigin(std::string origin);

    Service(Store& store, Replayer& replayer, const Config& config);
    ~Service();

    // binds host:port (port 0: any free port); the port bound, or -1
    int Bind(const std::string& host, int port);
    // serves until Stop (from another thread or a signal's watcher)
    bool Listen();
    void Stop();

private:
    void Routes();
    // the player a request is signed as; none when it is not (res then holds 401)
    std::optional<PlayerRecord> SignedIn(const httplib::Request& req, httplib::Response& res);
    std::string AddressOf(const httplib::Request& req) const;
    // the request's Origin when it may call the API from a page, else empty
    std::string AllowedOrigin(const httplib::Request& req) const;

    void CreatePlayer(const httplib::Request& req, httplib::Response& res);
    void Me(const httplib::Request& req, httplib::Response& res);
    void RenameMe(const httplib::Request& req, httplib::Response& res);
    void Submit(const httplib::Request& req, httplib::Response& res);
    void Leaderboard(const httplib::Request& req, httplib::Response& res);
    void Around(const httplib::Request& req, httplib::Response& res);
    void AchievementsOf(const httplib::Request& req, httplib::Response& res);
    void RecordingOf(const httplib::Request& req, httplib::Response& res);

    Store& _store;
    Replayer& _replayer;
    Config _config;
    RateLimiter _byAddress;
    RateLimiter _byPlayer;
    RateLimiter _submissions;
    std::unique_ptr<httplib::Server> _server;
};

}  // namespace Scores
