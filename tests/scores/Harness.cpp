/*
 * Runs the real programs as child processes and hands their results to the tests. The service runs
 * beside the test, which learns its port from the first line it prints and then talks to it over
 * HTTP, while a PostgreSQL cluster is built in a temporary folder for databases made on request.
 * Recorded games take two runs, one to make the recording and one to replay it for its figures,
 * and are then kept for the rest of the process. Most failures come back as values (-1, an empty
 * string, no value), so callers have to check them.
 */
#include "Harness.h"

#include <fcntl.h>
#include <glob.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Base64.h"

namespace ScoresTest {

namespace fs = std::filesystem;

std::string GameProgram() { return BRASCOTTO_PROGRAM; }
std::string ServiceProgram() { return SCORES_PROGRAM; }
std::string SourceDir() { return BRASCOTTO_SOURCE_DIR; }

TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's in place, so it needs a writable string. When it
    // fails the path stays empty, and the destructor then removes nothing.
    if (mkdtemp(pattern.data())) _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!_path.empty()) fs::remove_all(_path, ignored);
}

namespace {

// The pointers borrow the strings' storage, so args has to outlive the result unchanged. execv
// finds the end of the list by the closing null.
std::vector<char*> Argv(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// A file that cannot be opened reads as an empty string, which RecordGame takes as "no recording".
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// a port nobody listens on now (the kernel's pick, released at once)
int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = -1;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    // From here another process may take the port before the server binds it; StartServer asks for
    // a new one on each attempt.
    close(s);
    return port;
}

}  // namespace

// Gives the program's exit code, 127 if it could not be executed, or -1 if the pipe, fork or wait
// failed or a signal ended it. Output is appended to out, which takes precedence over stdoutFile;
// stderr is dropped.
int Run(const std::vector<std::string>& args, std::string* out, const std::string& stdoutFile) {
    int pipeFds[2] = {-1, -1};
    // Close-on-exec keeps stray pipe ends out of the programs started; the copy dup2 puts on
    // descriptor 1 does not carry the flag and stays open.
    if (out && pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    std::vector<char*> argv = Argv(args);
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        if (out)
            dup2(pipeFds[1], 1);
        else if (!stdoutFile.empty())
            dup2(open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        else
            dup2(devnull, 1);
        dup2(devnull, 2);
        execv(argv[0], argv.data());
        // _exit leaves out the exit handlers and buffered output the child copied from the test
        // process.
        _exit(127);
    }
    // The parent's own write end has to go first, or read would never see the end. Reading comes
    // before waitpid because a child with more output than the pipe holds would block and never
    // exit.
    if (out) {
        close(pipeFds[1]);
        char buffer[4096];
        ssize_t n;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out->append(buffer, static_cast<std::size_t>(n));
        close(pipeFds[0]);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ServiceProcess::ServiceProcess(const std::string& db, std::vector<std::string> extra) {
    static int made = 0;
    // The process id keeps suites running side by side apart, and the counter keeps apart the
    // services of one suite.
    _log = (fs::temp_directory_path() /
            ("brascotto-scores-test-" + std::to_string(getpid()) + "-" + std::to_string(++made) + ".log"))
               .string();
    // the suite's replays share one picture cache of their own, never the user's
    static TempFolder cache("brascotto-scores-cache");
    std::vector<std::string> args{ServiceProgram(), "--db", db, "--port", "0", "--replay-cache", cache.path()};
    // A --game among the extra arguments replaces the default program instead of being passed
    // beside it.
    if (std::find(extra.begin(), extra.end(), "--game") == extra.end())
        args.insert(args.end(), {"--game", GameProgram()});
    args.insert(args.end(), extra.begin(), extra.end());
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    std::vector<char*> argv = Argv(args);
    _pid = fork();
    if (_pid == 0) {
        const int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        dup2(pipeFds[1], 1);
        dup2(open(_log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644), 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // With the parent's write end closed, a service that dies before printing its line ends the
    // loop below instead of hanging it.
    close(pipeFds[1]);
    // "listening on http://127.0.0.1:PORT" once it is bound; nothing when it failed
    std::string line;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') line += c;
    close(pipeFds[0]);
    const std::size_t colon = line.rfind(':');
    if (line.rfind("listening on ", 0) == 0 && colon != std::string::npos) _port = std::atoi(line.c_str() + colon + 1);
}

ServiceProcess::~ServiceProcess() {
    if (_pid > 0) {
        // SIGTERM asks for an orderly stop, and the wait has no time limit, so a service that
        // ignores it holds up the test.
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        // a stop asked for is a clean exit (a sanitizer's report would make it otherwise)
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ADD_FAILURE() << "the service did not stop cleanly:\n" << Log();
    }
    std::error_code ignored;
    fs::remove(_log, ignored);
}

void ServiceProcess::Kill() {
    if (_pid <= 0) return;
    kill(_pid, SIGKILL);
    int status;
    waitpid(_pid, &status, 0);
    // Marks the process as reaped, so the destructor neither signals it again nor reports the
    // forced end as an unclean stop.
    _pid = -1;
}

std::string ServiceProcess::Log() const { return ReadFile(_log); }

// Each call makes a separate client. Reads may wait up to 120 seconds for an answer.
std::unique_ptr<httplib::Client> ServiceProcess::Client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", _port);
    client->set_keep_alive(true);
    client->set_read_timeout(120, 0);
    client->set_write_timeout(30, 0);
    return client;
}

PostgresCluster::PostgresCluster() {
    glob_t found{};
    // glob returns its matches sorted as text, so the last one is taken: with 15 and 16 installed,
    // 16's bin folder.
    if (glob("/usr/lib/postgresql/*/bin/pg_ctl", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
        _bin = fs::path(found.gl_pathv[found.gl_pathc - 1]).parent_path().string();
    globfree(&found);
    if (_bin.empty()) {
        _reason = "PostgreSQL's server programs (initdb, pg_ctl) are not installed";
        return;
    }
    _folder = std::make_unique<TempFolder>("brascotto-pg");
    if (_folder->path().empty()) {
        _reason = "no temporary folder for the cluster";
        return;
    }
    // PostgreSQL refuses to run as root: the cluster belongs to an unprivileged user
    bool asNobody = false;
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) {
            _reason = "running as root and there is no unprivileged user 'nobody' to run PostgreSQL as";
            return;
        }
        // mkdtemp makes the folder accessible to its owner only, so 'nobody' could not create the
        // data folder inside it without this.
        if (chown(_folder->path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            _reason = "cannot give the cluster's folder to 'nobody'";
            return;
        }
        asNobody = true;
    }
    _runAs = asNobody ? "nobody" : "";
    const std::string data = _folder->path() + "/data";
    // Trust authentication lets the user scores connect without a password, which is why the
    // addresses from NewDatabase carry none.
    if (RunAsOwner({_bin + "/initdb", "-D", data, "-U", "scores", "--auth=trust", "-E", "UTF8", "--no-sync",
                    "--no-locale"}) != 0) {
        _reason = "initdb failed";
        return;
    }
    _ok = StartServer(data, _port);
    if (!_ok) _reason = "pg_ctl could not start the cluster: " + ReadFile(_folder->path() + "/log");
}

// With an owner set, "pg_ctl -D x" becomes "runuser -u nobody -- pg_ctl -D x"; the "--" keeps
// runuser from reading the program's options as its own.
int PostgresCluster::RunAsOwner(std::vector<std::string> args) {
    if (!_runAs.empty()) args.insert(args.begin(), {"/usr/sbin/runuser", "-u", _runAs, "--"});
    return Run(args);
}

// port is written on each attempt, so it means something only when the result is true.
bool PostgresCluster::StartServer(const std::string& data, int& port) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        port = FreePort();
        // -w makes pg_ctl return only once the server accepts connections or 60 seconds have
        // passed. The socket goes into the cluster's own folder, which the owner can write to, and
        // fsync is off because the data is thrown away.
        if (RunAsOwner({_bin + "/pg_ctl", "-D", data, "-l", data + ".log", "-w", "-t", "60", "-o",
                        "-p " + std::to_string(port) + " -k " + _folder->path() +
                            " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200",
                        "start"}) == 0)
            return true;
    }
    return false;
}

std::string PostgresCluster::ReplicaOf(const std::string& database) {
    // Set before the attempt, so a failed replica is not tried again and later calls return an
    // empty string at once.
    if (!_replicaTried) {
        _replicaTried = true;
        const std::string data = _folder->path() + "/replica";
        int port = -1;
        // -R writes the standby settings into the copy, so the server started on it follows the
        // primary.
        if (RunAsOwner({_bin + "/pg_basebackup", "-h", "127.0.0.1", "-p", std::to_string(_port), "-U", "scores", "-D",
                        data, "-R", "-X", "stream", "--checkpoint=fast"}) == 0 &&
            StartServer(data, port))
            _replicaPort = port;
    }
    if (_replicaPort < 0) return "";
    const std::string primary = ":" + std::to_string(_port) + "/";
    std::string replica = database;
    // With the primary on 5001 and the replica on 5002, ":5001/scores3" becomes ":5002/scores3".
    // An address without the primary's port would make replace throw, so pass only a non-empty
    // result of NewDatabase.
    replica.replace(replica.find(primary), primary.size(), ":" + std::to_string(_replicaPort) + "/");
    return replica;
}

// The servers stop here, before the members are destroyed and the temporary folder goes with them.
// Immediate mode skips the shutdown checkpoint, which data about to be deleted does not need.
PostgresCluster::~PostgresCluster() {
    if (!_ok) return;
    if (_replicaPort > 0)
        RunAsOwner({_bin + "/pg_ctl", "-D", _folder->path() + "/replica", "-m", "immediate", "-w", "stop"});
    RunAsOwner({_bin + "/pg_ctl", "-D", _folder->path() + "/data", "-m", "immediate", "-w", "stop"});
}

// Numbers the names scores1, scores2 and so on, moving on even when createdb fails. The result is
// then empty.
std::string PostgresCluster::NewDatabase() {
    const std::string name = "scores" + std::to_string(++_databases);
    const std::vector<std::string> create{_bin + "/createdb",    "-h", "127.0.0.1", "-p",
                                          std::to_string(_port), "-U", "scores",    name};
    if (Run(create) != 0) return "";
    return "postgresql://scores@127.0.0.1:" + std::to_string(_port) + "/" + name;
}

std::optional<RecordedGame> RecordGame(std::uint32_t seed, int seconds, bool idle) {
    TempFolder folder("brascotto-recorded");
    const std::string data = folder.path() + "/data";
    fs::create_directories(data);
    std::vector<std::string> args{GameProgram(),           "--headless", "--seed", std::to_string(seed), "--seconds",
                                  std::to_string(seconds), "--data-dir", data};
    if (idle) {
        // the first start's menus tapped through (English, then Start); then nobody plays
        const std::string script = folder.path() + "/start.script";
        // The temporary stream closes at the end of the statement, so the script is fully on disk
        // before the game starts.
        std::ofstream(script) << "240 tap 0.29375 0.5389\n300 tap 0.5 0.5778\n";
        args.insert(args.end(), {"--input-script", script});
    } else {
        // the built-in player taps through the menus and plays; each game over keeps its recording
        args.push_back("--autoplay");
    }
    if (Run(args) != 0) return std::nullopt;
    RecordedGame game;
    game.bytes = ReadFile(data + "/recordings/last.brec");
    if (game.bytes.empty()) return std::nullopt;
    const std::string file = folder.path() + "/game.brec";
    std::ofstream(file, std::ios::binary) << game.bytes;
    std::string out;
    // The figures come from the replay, not from the run that made the recording, so a recording
    // that does not replay to a last_game is turned down below.
    if (Run({GameProgram(), "--headless", "--replay", file, "--summary"}, &out) != 0) return std::nullopt;
    game.summary = nlohmann::json::parse(out, nullptr, false);
    if (!game.summary.is_object() || !game.summary.contains("last_game")) return std::nullopt;
    return game;
}

// Made on the first call and kept. Seeds whose run gives no usable recording are passed over, up
// to seed 80, so the list can still end shorter than RECORDED_GAMES.
const std::vector<RecordedGame>& RecordedGames() {
    static const std::vector<RecordedGame> games = [] {
        std::vector<RecordedGame> found;
        for (std::uint32_t seed = 1; seed <= 80 && found.size() < RECORDED_GAMES; ++seed)
            if (auto g = RecordGame(seed, 150, false)) found.push_back(std::move(*g));
        return found;
    }();
    return games;
}

// Tries each seed from 1 to IDLE_GAMES once; a failed one is not replaced, so check the size
// before indexing.
const std::vector<RecordedGame>& IdleGames() {
    static const std::vector<RecordedGame> games = [] {
        std::vector<RecordedGame> made;
        for (std::uint32_t seed = 1; seed <= IDLE_GAMES; ++seed)
            if (auto g = RecordGame(seed, 40, true)) made.push_back(std::move(*g));
        return made;
    }();
    return games;
}

// Only a 201 counts as signed in; no answer or another status gives no player.
std::optional<Player> SignIn(httplib::Client& client, const std::string& name) {
    const auto r = client.Post("/v1/players", nlohmann::json{{"name", name}}.dump(), "application/json");
    if (!r || r->status != 201) return std::nullopt;
    const auto j = nlohmann::json::parse(r->body);
    return Player{j["player_id"], j["secret"], j["name"]};
}

// The claimed score goes out as given, unchecked against the game's summary, so a test can claim a
// score the recording does not show.
nlohmann::json Submission(const RecordedGame& game, std::int64_t claimedScore) {
    return nlohmann::json{{"score", claimedScore}, {"recording", Engine::Base64::Encode(game.bytes)}};
}

// No answer gives null, and a body that is not JSON gives a discarded value instead of an
// exception.
nlohmann::json BodyOf(const httplib::Result& result) {
    if (!result) return nullptr;
    return nlohmann::json::parse(result->body, nullptr, false);
}

}  // namespace ScoresTest
