// scores_load: many simulated players against a scores service on this
// machine, at once: each signs in, submits recorded games, reads the board,
// the board around itself and its own record. Loopback only: an address
// other than 127.0.0.0/8, localhost or [::1] is refused. Bounded in players,
// requests and time; it stops by itself and prints one JSON line of figures
// (requests per second, p50/p99 latency per kind, games accepted per second).
//
//   scores_load --url http://127.0.0.1:8787 [--url ...] --recordings DIR [--players 200]
//               [--concurrency 32] [--seconds 30] [--max-requests 50000]
//               [--submissions 2]
//
// DIR holds recordings (*.brec) of finished games; each is submitted once as
// a fresh game, and once they are used up a submission repeats one (refused as
// a duplicate before any replay: the cheap path a replayed submission takes).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "platform/Base64.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// An address that has passed Loopback. The host is held without brackets or port, as the HTTP
// client takes it, so "[::1]" is kept as "::1".
struct Target {
    std::string host;
    int port = 0;
};

// the service's address, when it is on this machine's loopback. Several
// --url (instances on one database) share the simulated players in turn.
std::optional<Target> Loopback(const std::string& url) {
    const std::string prefix = "http://";
    if (url.rfind(prefix, 0) != 0) return std::nullopt;
    std::string rest = url.substr(prefix.size());
    rest = rest.substr(0, rest.find('/'));
    Target t;
    std::string host;
    // An IPv6 address has colons of its own, so its end is found by the bracket; the first colon
    // would cut "[::1]:8787" in the wrong place.
    if (!rest.empty() && rest[0] == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string::npos) return std::nullopt;
        host = rest.substr(1, close - 1);
        rest = rest.substr(close + 1);
    } else {
        host = rest.substr(0, rest.find(':'));
        rest = rest.substr(host.size());
    }
    // The port must be written out: there is no fallback to 80. Text that atoi cannot read gives
    // 0, which the range check below refuses.
    if (rest.empty() || rest[0] != ':') return std::nullopt;
    t.port = std::atoi(rest.c_str() + 1);
    unsigned a = 0, b = 0, c = 0, d = 0;
    char tail = 0;
    const bool v4 = std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4 && a == 127 && b < 256 &&
                    c < 256 && d < 256;
    if (!(v4 || host == "localhost" || host == "::1") || t.port <= 0 || t.port > 65535) return std::nullopt;
    // The name is replaced by the number, so no resolver decides where the load goes.
    t.host = host == "localhost" ? "127.0.0.1" : host;
    return t;
}

// One request's outcome. The status is the HTTP code, or 0 when no response came back.
struct Sample {
    std::string kind;
    double ms;
    int status;
};

// Takes its own copy because it sorts. The index is p times the count, cut to a whole number and
// held to the last element: for 10 values, 0.5 picks index 5 and 0.99 picks index 9, the largest.
// No values give 0.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> urls;
    std::string recordingsDir;
    int players = 200, concurrency = 32, submissions = 2;
    double seconds = 30;
    long maxRequests = 50000;
    CLI::App app{"scores_load: simulated players against a scores service on loopback"};
    app.add_option("--url", urls, "the service, http://127.0.0.1:PORT (loopback only); several for instances")
        ->required();
    app.add_option("--recordings", recordingsDir, "a folder of recorded finished games (*.brec)")->required();
    app.add_option("--players", players, "players to simulate")->check(CLI::Range(1, 100000));
    app.add_option("--concurrency", concurrency, "players at once")->check(CLI::Range(1, 1024));
    app.add_option("--submissions", submissions, "games each player submits")->check(CLI::Range(0, 100));
    app.add_option("--seconds", seconds, "stop after this long")->check(CLI::Range(1.0, 3600.0));
    app.add_option("--max-requests", maxRequests, "stop after this many requests")->check(CLI::Range(1L, 10000000L));
    CLI11_PARSE(app, argc, argv);

    std::vector<Target> targets;
    // Every address is checked before anything is sent, so one refused address ends the run with
    // no request made.
    for (const std::string& url : urls) {
        const auto target = Loopback(url);
        if (!target) {
            std::fprintf(stderr, "scores_load: %s is not a loopback address (127.0.0.0/8, localhost, [::1])\n",
                         url.c_str());
            return 2;
        }
        targets.push_back(*target);
    }
    std::vector<std::string> bodies;
    for (const auto& e : std::filesystem::directory_iterator(recordingsDir)) {
        if (e.path().extension() != ".brec") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        const std::string bytes = s.str();
        // The score read below takes bytes 32 to 35, so a shorter file is passed over.
        if (bytes.size() < 36) continue;
        // the claimed score of the last game, from the header (offset 32, little-endian int32)
        std::int32_t claimed = 0;
        // Goes from the highest byte down: E8 03 00 00 gives 0, 0, 3, then 3 * 256 + 232 = 1000.
        // The cast to unsigned char matters, since a byte of 0x80 or more could otherwise be
        // sign-extended over the bits already gathered.
        for (int i = 3; i >= 0; --i) claimed = claimed << 8 | static_cast<unsigned char>(bytes[32 + i]);
        // The whole request body is built here, before the clock starts, so reading and encoding
        // files costs the measured run nothing.
        bodies.push_back(json{{"score", claimed}, {"recording", Engine::Base64::Encode(bytes)}}.dump());
    }
    if (bodies.empty()) {
        std::fprintf(stderr, "scores_load: no recordings in %s\n", recordingsDir.c_str());
        return 2;
    }

    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    std::atomic<int> nextPlayer{0};
    std::atomic<std::size_t> nextGame{0};
    std::atomic<long> requests{0};
    std::mutex samplesMutex;
    std::vector<Sample> samples;
    // Asked between requests, never during one: a request already under way is finished and
    // counted even when a limit passes meanwhile.
    const auto more = [&] { return Clock::now() < deadline && requests.load() < maxRequests; };

    std::vector<std::thread> threads;
    for (int t = 0; t < concurrency; ++t) {
        threads.emplace_back([&, t] {
            // Threads are dealt out over the addresses in turn: with two, even threads use the
            // first and odd ones the second. A player stays with its thread's address throughout.
            const Target& target = targets[static_cast<std::size_t>(t) % targets.size()];
            httplib::Client client(target.host, target.port);
            client.set_keep_alive(true);
            client.set_connection_timeout(5, 0);
            client.set_read_timeout(60, 0);
            // Each thread gathers its samples privately and hands them over once at its end, so no
            // request waits on the shared lock.
            std::vector<Sample> mine;
            // Runs one request and records its time and status, failed ones included. The shared
            // count goes up before sending, so the other threads see requests in flight too.
            const auto timed = [&](const char* kind, auto&& request) -> httplib::Result {
                ++requests;
                const Clock::time_point t0 = Clock::now();
                httplib::Result r = request();
                mine.push_back(
                    {kind, std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), r ? r->status : 0});
                return r;
            };
            while (more()) {
                // The atomic add gives each number to one thread only. With 200 players the
                // numbers 0 to 199 are played, and a thread that draws 200 or more stops.
                if (nextPlayer.fetch_add(1) >= players) break;
                const auto signIn = timed("sign_in", [&] {
                    return client.Post("/v1/players", R"({"name":"Load test"})", "application/json");
                });
                // A player whose sign-in fails is skipped, not tried again: its number is already
                // used up.
                if (!signIn || signIn->status != 201) continue;
                const json account = json::parse(signIn->body, nullptr, false);
                const httplib::Headers auth{
                    {"Authorization", "Bearer " + account.value("player_id", "") + "." + account.value("secret", "")}};
                for (int s = 0; s < submissions && more(); ++s) {
                    const std::size_t g = nextGame.fetch_add(1);
                    // The game counter is shared by all threads, so each recording is sent as
                    // "submit" once. With 50 recordings, number 49 is the last fresh one and
                    // number 50 sends the first again as "submit_again". Separate kinds keep the
                    // two latencies from mixing.
                    const bool fresh = g < bodies.size();
                    const std::string& body = bodies[g % bodies.size()];
                    timed(fresh ? "submit" : "submit_again",
                          [&] { return client.Post("/v1/scores", auth, body, "application/json"); });
                    if (!more()) break;
                    timed("leaderboard", [&] { return client.Get("/v1/leaderboard"); });
                    timed("around", [&] { return client.Get("/v1/leaderboard/around", auth); });
                    timed("me", [&] { return client.Get("/v1/players/me", auth); });
                }
            }
            std::lock_guard lock(samplesMutex);
            samples.insert(samples.end(), mine.begin(), mine.end());
        });
    }
    // After the joins nothing else touches the samples, so they are read below without the lock.
    // The elapsed time therefore includes the last requests to finish.
    for (std::thread& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    std::map<std::string, std::vector<double>> byKind;
    std::map<std::string, std::map<int, long>> statuses;
    std::vector<double> all;
    for (const Sample& s : samples) {
        byKind[s.kind].push_back(s.ms);
        ++statuses[s.kind][s.status];
        all.push_back(s.ms);
    }
    json out;
    out["seconds"] = std::round(elapsed * 100) / 100;
    out["requests"] = samples.size();
    out["requests_per_second"] = std::round(static_cast<double>(samples.size()) / elapsed * 10) / 10;
    out["p50_ms"] = std::round(Percentile(all, 0.5) * 100) / 100;
    out["p99_ms"] = std::round(Percentile(all, 0.99) * 100) / 100;
    long accepted = 0;
    for (const auto& [kind, times] : byKind) {
        json k;
        k["count"] = times.size();
        k["p50_ms"] = std::round(Percentile(times, 0.5) * 100) / 100;
        k["p99_ms"] = std::round(Percentile(times, 0.99) * 100) / 100;
        // JSON keys are strings, so a status becomes "201"; "0" counts the requests that got no
        // response.
        for (const auto& [status, n] : statuses[kind]) k["status"][std::to_string(status)] = n;
        out["kinds"][kind] = k;
    }
    // Only fresh submissions answered 201 count as accepted. If none was, the lookup adds a zero
    // entry, which no longer shows in the output since the kinds are already written.
    if (statuses.count("submit")) accepted = statuses["submit"][201];
    out["games_accepted"] = accepted;
    out["games_accepted_per_second"] = std::round(static_cast<double>(accepted) / elapsed * 100) / 100;
    std::printf("%s\n", out.dump().c_str());
    return 0;
}
