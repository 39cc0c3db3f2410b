// brascotto-scores: the scores service. Players sign in anonymously, submit
// recorded games, and read the shared board; a game counts only when its
// replay, in a separate process of the game, gives the score it claims.
// See docs/scores-service.md.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "scores/PgStore.h"
#include "scores/Replayer.h"
#include "scores/Service.h"
#include "scores/ServiceLog.h"
#include "scores/SqliteStore.h"

namespace {

// Two schemes are looked for; anything else, a mistyped scheme too, is taken as the path of a
// SQLite file.
bool IsPostgres(const std::string& db) { return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0; }

// the service's own cache folder, in its user's ($XDG_CACHE_HOME or ~/.cache)
std::string DefaultCache() {
    // A relative path is passed over, since it would make the folder depend on where the service
    // was started.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/brascotto-scores";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.cache/brascotto-scores";
    return "";
}

// the game beside this program: the build tree and an installed bin/ keep both in one folder
std::string GameBesideMe() {
    // This link is Linux's name for the running program. Where it cannot be read the bare name is
    // left; neither access nor execve searches PATH, so it then means a file in the working
    // directory.
    std::error_code ec;
    const std::filesystem::path me = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? "brascotto" : (me.parent_path() / "brascotto").string();
}

}  // namespace

// Reads the options, opens the store, binds the port and serves until stopped. Failures handled
// along the way return before the watcher thread exists, so they leave nothing to join. Returns 0
// after a stop, 1 when something could not be opened or started, and 2 for options that do not
// fit; CLI11 picks the code for what it refuses itself.
static int Serve(int argc, char** argv) {
    std::string db = "scores.sqlite";
    std::string readDb;
    std::string host = "127.0.0.1";
    int port = 8787;
    std::size_t connections = 8;
    Scores::Replayer::Config replay;
    // Set before the options are declared, because capture_default_str puts the values of that
    // moment into the help text.
    replay.program = GameBesideMe();
    replay.inFlight = std::max(1u, std::thread::hardware_concurrency());
    replay.cacheFolder = DefaultCache();
    double queueSeconds = 10;
    Scores::Service::Config service;
    bool quiet = false;
    bool keepEveryRecording = false;

    // The options write straight into the variables above, so Replayer and Service are built after
    // the parse. A range check runs on a value from the command line, not on a default.
    CLI::App app{"brascotto-scores: the shared leaderboard, every score verified by replaying its game"};
    app.add_option("--db", db, "scores.sqlite (a SQLite file) or postgresql://user@host/db")->capture_default_str();
    app.add_option("--db-read", readDb, "with PostgreSQL: a replica for the public board's reads (postgresql://...)");
    app.add_option("--host", host, "the address to listen on")->capture_default_str();
    app.add_option("--port", port, "the port to listen on; 0 picks a free one")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--game", replay.program, "the game program that replays recordings")->capture_default_str();
    app.add_option("--workers", service.workers, "worker threads serving requests")
        ->capture_default_str()
        ->check(CLI::Range(1, 1024));
    app.add_option("--db-connections", connections, "database connections")
        ->capture_default_str()
        ->check(CLI::Range(1, 256));
    app.add_option("--replays", replay.inFlight, "replays running at once")
        ->capture_default_str()
        ->check(CLI::Range(1, 1024));
    app.add_option("--replay-cpu-seconds", replay.cpuSeconds, "CPU time one replay may take")
        ->capture_default_str()
        ->check(CLI::Range(1.0, 3600.0));
    app.add_option("--replay-wall-seconds", replay.wallSeconds, "wall-clock time one replay may take")
        ->capture_default_str()
        ->check(CLI::Range(1.0, 7200.0));
    app.add_option("--replay-queue-seconds", queueSeconds,
                   "how long a submission waits for a free replay before it is answered busy")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 600.0));
    app.add_option("--replay-cache", replay.cacheFolder,
                   "the folder the replays keep the game's painted pictures in (empty: none, each paints afresh)")
        ->capture_default_str();
    // The body carries the recording in base64, four characters for three bytes: a recording of 3
    // MiB needs more than 4 MiB here. A recording can reach its own limit when this one is over a
    // third higher.
    app.add_option("--max-request-bytes", service.maxRequestBytes, "the largest request body")
        ->capture_default_str()
        ->check(CLI::Range(std::size_t{1024}, std::size_t{64} << 20));
    app.add_option("--max-recording-bytes", service.maxRecordingBytes, "the largest recording")
        ->capture_default_str()
        ->check(CLI::Range(std::size_t{64}, std::size_t{64} << 20));
    // The rate refills a bucket and the burst is what it holds: at 2 per second with a burst of
    // 10, ten requests pass at once and then two a second.
    app.add_option("--address-rate", service.addressRate, "requests per second per address (0: no limit)")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1e6));
    app.add_option("--address-burst", service.addressBurst, "requests an address may make at once")
        ->capture_default_str()
        ->check(CLI::Range(1.0, 1e6));
    app.add_option("--player-rate", service.playerRate, "signed requests per second per player (0: no limit)")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1e6));
    app.add_option("--player-burst", service.playerBurst, "signed requests a player may make at once")
        ->capture_default_str()
        ->check(CLI::Range(1.0, 1e6));
    app.add_option("--submit-rate", service.submitRate, "games a player may submit per second (0: no limit)")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1e6));
    app.add_option("--submit-burst", service.submitBurst, "games a player may submit at once")
        ->capture_default_str()
        ->check(CLI::Range(1.0, 1e6));
    app.add_flag("--forwarded-for", service.trustForwardedFor,
                 "take a request's address from X-Forwarded-For (only behind a proxy that sets it)");
    app.add_option("--allow-origin", service.allowedOrigins,
                   "a web page's origin (https://host[:port], or *) that may call the service from a browser; "
                   "repeat it for more");
    app.add_flag("--quiet", quiet, "log no line per request");
    app.add_flag("--keep-every-recording", keepEveryRecording,
                 "keep the recordings of all verified games, not only of each player's best");
    CLI11_PARSE(app, argc, argv);
    // Origins are put into their normal form before service is handed over, since a request's
    // origin is later compared with them letter for letter.
    for (std::string& origin : service.allowedOrigins) {
        const auto normal = Scores::Service::NormalOrigin(origin);
        if (!normal) {
            std::fprintf(stderr, "brascotto-scores: --allow-origin %s: an origin is http(s)://host[:port] or *\n",
                         origin.c_str());
            return 2;
        }
        origin = *normal;
    }
    service.logRequests = !quiet;
    // 0.5 seconds becomes 500 ms; with 0, a submission that finds no free slot is answered busy at
    // once.
    replay.queueWait = std::chrono::milliseconds(static_cast<long long>(queueSeconds * 1000));
    // The service can run without this folder: a cleared name makes the replays run with the cache
    // off.
    if (!replay.cacheFolder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(replay.cacheFolder, error);
        if (error) {
            std::fprintf(stderr, "brascotto-scores: cannot make the replay cache %s; replays paint afresh\n",
                         replay.cacheFolder.c_str());
            replay.cacheFolder.clear();
        }
    }

    // the signals are taken by one thread, which stops the server; the workers never see them
    sigset_t stopping;
    // Blocked before the store and the server can start a thread, since a thread inherits the mask
    // of its maker; one without it could take the signal and end the process. The replays inherit
    // the mask too, but the SIGKILL that stops them cannot be blocked.
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    // A write to a connection the client has closed then fails with an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<Scores::Store> store;
    try {
        if (!readDb.empty() && (!IsPostgres(db) || !IsPostgres(readDb))) {
            std::fprintf(stderr, "brascotto-scores: --db-read is a PostgreSQL replica of a PostgreSQL --db\n");
            return 2;
        }
        if (IsPostgres(db))
            store = std::make_unique<Scores::PgStore>(db, connections, readDb);
        else
            store = std::make_unique<Scores::SqliteStore>(db, connections);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brascotto-scores: cannot open the database: %s\n", e.what());
        return 1;
    }
    store->SetKeepEveryRecording(keepEveryRecording);
    // Looked at now, so that a wrong path shows at the start and not at the first submission.
    if (access(replay.program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "brascotto-scores: the game %s cannot be run\n", replay.program.c_str());
        return 1;
    }
    // The server refers to the store and the replayer, so they are made before it and, in reverse
    // order, destroyed after it.
    Scores::Replayer replayer(replay);
    Scores::Service server(*store, replayer, service);
    const int bound = server.Bind(host, port);
    if (bound < 0) {
        std::fprintf(stderr, "brascotto-scores: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    // sigwait hands over a blocked signal as a plain value, so Stop runs in an ordinary thread and
    // not in a signal handler, where few calls are allowed.
    std::thread watcher([&] {
        int signal = 0;
        sigwait(&stopping, &signal);
        Scores::Log("stopping on signal " + std::to_string(signal));
        server.Stop();
    });
    // bound is the real port, also when --port 0 asked for a free one. Flushed, since stdout to a
    // pipe is buffered and a program waiting for the port would not see the line.
    std::printf("listening on http://%s:%d\n", host.c_str(), bound);
    std::fflush(stdout);
    // A PostgreSQL URL can hold a password, so this line names the kind of database instead.
    Scores::Log("serving " + std::string(IsPostgres(db) ? "a PostgreSQL database" : db) + " on " + host + ":" +
                std::to_string(bound));
    const bool ok = server.Listen();
    // a stop that came from elsewhere than a signal: wake the watcher so it can be joined
    kill(getpid(), SIGTERM);
    // If a signal did stop the server, this SIGTERM is one too many: it stays blocked and pending,
    // and the process still ends with the value returned below.
    watcher.join();
    return ok ? 0 : 1;
}

int main(int argc, char** argv) {
    try {
        return Serve(argc, argv);
    } catch (const std::exception& e) {
        // only what start-up can meet (a thread that cannot start, memory): answered, not aborted
        std::fprintf(stderr, "brascotto-scores: %s\n", e.what());
        return 1;
    }
}
