// What the scores service's tests start: the service as its own process on a
// free loopback port, a PostgreSQL cluster in a temporary folder, and real
// recorded games made by the game program.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace ScoresTest {

// a temporary folder, removed with everything in it when it goes
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// Runs a program (no shell) and returns its exit code, or -1 when it could not
// run or died; its standard output goes to out when given.
int Run(const std::vector<std::string>& args, std::string* out = nullptr, const std::string& stdoutFile = "");

// brascotto-scores on 127.0.0.1, a port of its choosing
class ServiceProcess {
public:
    // db: a SQLite path or a postgresql:// address; extra: more options
    ServiceProcess(const std::string& db, std::vector<std::string> extra = {});
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    bool ok() const { return _port > 0; }
    int port() const { return _port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::unique_ptr<httplib::Client> Client() const;
    // ends it at once, as a crash would (SIGKILL), and waits for it
    void Kill();
    // the lines it logged so far
    std::string Log() const;

private:
    pid_t _pid = -1;
    int _port = -1;
    std::string _log;
};

// A PostgreSQL cluster made by initdb in a temporary folder and started by
// pg_ctl on a free loopback port, as an unprivileged user when the tests run
// as root. Absent where PostgreSQL cannot start (reason() says why).
class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();
    bool ok() const { return _ok; }
    const std::string& reason() const { return _reason; }
    // a database of its own for one test
    std::string NewDatabase();
    // A streaming replica of the cluster, started once (pg_basebackup, then a
    // standby on a port of its own); the address of a database on it, or empty
    // when it cannot start.
    std::string ReplicaOf(const std::string& database);

private:
    // runs a server program as the cluster's user
    int RunAsOwner(std::vector<std::string> args);
    bool StartServer(const std::string& data, int& port);

    std::unique_ptr<TempFolder> _folder;
    std::string _bin;
    std::string _runAs;
    int _port = -1;
    int _replicaPort = -1;
    bool _replicaTried = false;
    int _databases = 0;
    bool _ok = false;
    std::string _reason;
};

// a finished game recorded by the game itself: its bytes and the summary of its replay
struct RecordedGame {
    std::string bytes;
    nlohmann::json summary;
    std::int64_t score() const { return summary["last_game"]["score"].get<std::int64_t>(); }
    std::int64_t good() const { return summary["last_game"]["good"].get<std::int64_t>(); }
};

// The built-in player plays `seconds` of game time with `seed` (or, idle,
// nobody plays once the game has started); the recording the game kept at its
// last game over, with its replay's summary. None when no game ended in time.
std::optional<RecordedGame> RecordGame(std::uint32_t seed, int seconds, bool idle);
// Games that end within a few minutes, found once per run among the first
// seeds: short, so that the suite replays them quickly even under sanitizers.
inline constexpr std::size_t RECORDED_GAMES = 3;
const std::vector<RecordedGame>& RecordedGames();
// games nobody played (score 0), one per seed: cheap, distinct games in bulk
inline constexpr std::size_t IDLE_GAMES = 12;
const std::vector<RecordedGame>& IdleGames();

std::string GameProgram();
std::string ServiceProgram();
std::string SourceDir();

// a request's JSON body and the Authorization header of a signed-in player
struct Player {
    std::string id;
    std::string secret;
    std::string name;
    httplib::Headers headers() const { return {{"Authorization", "Bearer " + id + "." + secret}}; }
};
std::optional<Player> SignIn(httplib::Client& client, const std::string& name);
nlohmann::json Submission(const RecordedGame& game, std::int64_t claimedScore);
// the JSON body of a result, or null when there is none or it is not JSON
nlohmann::json BodyOf(const httplib::Result& result);

}  // namespace ScoresTest
