/*
 * Lays a recording out in a private folder, has the game replay it in a child process, and turns
 * what the child prints and how it ends into a ReplayOutcome. Run holds one of the limited slots
 * and owns the folder around RunIn. RunIn writes the file, calls Spawn for the process and its two
 * pipes, drains them until both close or a limit is hit, reaps the child, and judges its status
 * before it parses the output. The slots are the state that calls from several threads share.
 */
#include "scores/Replayer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace Scores {

namespace {

// a summary is one line; anything near this is not a summary
constexpr std::size_t MAX_OUTPUT = 256 * 1024;
// what a replay may write into its folder (settings, statistics)
constexpr rlim_t MAX_FILE_BYTES = 16 * 1024 * 1024;

using Clock = std::chrono::steady_clock;

// write may take part of the bytes, so the loop goes on from done. An interrupted call is tried
// again; another failure gives false with the file perhaps half written.
bool WriteWhole(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Line ends at the end are skipped first: "a\nb\n" gives "b", since the last other character is at
// 2 and the break before it at 1. Text of nothing but line ends gives an empty string.
std::string LastLine(const std::string& text) {
    std::size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) return "";
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end + 1 - (start == std::string::npos ? 0 : start + 1));
}

// the game's own words for a refusal, kept to one short printable line and
// without the service's own paths (the game names the file it was given)
std::string CleanReason(std::string line, const std::string& file, const std::string& folder) {
    // Each prefix is taken off once, in this order, so a line that starts with the program, the
    // option and the file keeps just the words after them.
    for (const std::string& prefix : {std::string("brascotto: "), std::string("--replay: "), file + ": "})
        if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
    // The file comes before the folder because its path begins with the folder's; the other way
    // round, "/game.rec" would stay in the text.
    for (const std::string& path : {file, folder})
        for (std::size_t at; !path.empty() && (at = line.find(path)) != std::string::npos;)
            line.replace(at, path.size(), "the recording");
    std::string out;
    for (char c : line)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
    if (out.size() > 200) out.resize(200);
    return out.empty() ? "the recording cannot be replayed" : out;
}

// A started process and the read ends of its output, which the caller closes and reaps. A pid of
// -1 means nothing was started.
struct Child {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};

// fork and exec with the limits set in the child; every argument is prepared
// before the fork, since only async-signal-safe calls may follow it
Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, double cpuSeconds) {
    int outPipe[2], errPipe[2];
    // O_CLOEXEC keeps these ends out of a game that another thread starts meanwhile; a write end
    // held there would delay the end of this output. dup2 clears the flag on the copies at 1 and
    // 2.
    if (pipe2(outPipe, O_CLOEXEC) != 0) return {};
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return {};
    }
    std::vector<char*> argv, envp;
    // The pointers borrow from args and env, which have to outlive the exec; both lists end in a
    // null pointer.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // The limit counts whole seconds: 2.5 becomes 3, and anything below 1 becomes 1. The hard
    // limit is one more, so SIGXCPU comes at 3 seconds and SIGKILL at 4.
    const rlim_t cpu = static_cast<rlim_t>(std::max(1.0, std::ceil(cpuSeconds)));
    const rlimit cpuLimit{cpu, cpu + 1};
    const rlimit noCore{0, 0};
    const rlimit fileLimit{MAX_FILE_BYTES, MAX_FILE_BYTES};

    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        const int devnull = open("/dev/null", O_RDONLY);
        // _exit and not exit, so that the service's exit handlers and copied stdio buffers do not
        // run in the child. RunIn sees 126 and 127 as exit codes and answers FAILED.
        if (devnull < 0 || dup2(devnull, 0) < 0 || dup2(outPipe[1], 1) < 0 || dup2(errPipe[1], 2) < 0) _exit(126);
        setrlimit(RLIMIT_CPU, &cpuLimit);
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &fileLimit);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // While the parent held these write ends, the reads in RunIn would not reach the end of the
    // output.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return {};
    }
    // also from here, so a kill never misses a child that has not reached its own setpgid
    setpgid(pid, pid);
    return {pid, outPipe[0], errPipe[0]};
}

}  // namespace

// _slots reads _config, which is declared first and so already set. The clamp stays within the
// semaphore's maximum, and with 0 slots no replay could start.
Replayer::Replayer(Config config)
    : _config(std::move(config)),
      _slots(static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(_config.inFlight, 1, 1024))) {}

ReplayOutcome Replayer::Run(const std::string& recording) {
    if (!_slots.try_acquire_for(_config.queueWait)) {
        ReplayOutcome busy;
        busy.kind = ReplayOutcome::KIND::BUSY;
        busy.detail = "every replay slot was taken";
        return busy;
    }
    // Made after a slot was taken, so the BUSY return above gives none back; from here on the
    // destructor returns it on each way out, an exception too.
    struct Release {
        std::counting_semaphore<1024>& s;
        ~Release() { s.release(); }
    } release{_slots};

    std::string root = _config.tempRoot;
    if (root.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        root = tmp && *tmp ? tmp : "/tmp";
    }
    std::string pattern = root + "/brascotto-replay-XXXXXX";
    ReplayOutcome outcome;
    // mkdtemp writes the name it made over the X's, so pattern is the folder's path from here on.
    if (!mkdtemp(pattern.data())) {
        outcome.detail = "cannot make a temporary folder under " + root + ": " + std::strerror(errno);
        return outcome;
    }
    outcome = RunIn(pattern, recording);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return outcome;
}

ReplayOutcome Replayer::RunIn(const std::string& folder, const std::string& recording) {
    ReplayOutcome outcome;
    const std::string file = folder + "/game.rec";
    const std::string data = folder + "/data";
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        outcome.detail = std::string("cannot write the recording: ") + std::strerror(errno);
        return outcome;
    }
    const bool written = WriteWhole(fd, recording);
    close(fd);
    if (!written || mkdir(data.c_str(), 0700) != 0) {
        outcome.detail = "cannot lay out the replay's folder";
        return outcome;
    }

    const std::vector<std::string> args{_config.program, "--headless", "--replay", file,
                                        "--summary",     "--data-dir", data};
    std::vector<std::string> env{"LANG=C.UTF-8", "HOME=" + folder, "TMPDIR=" + folder};
    env.push_back(_config.cacheFolder.empty() ? "BRASCOTTO_NO_CACHE=1" : "XDG_CACHE_HOME=" + _config.cacheFolder);
    // Taken before the start, so one deadline covers the start, the output and the wait for the
    // exit.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(static_cast<long long>(_config.wallSeconds * 1000));
    Child child = Spawn(args, env, _config.cpuSeconds);
    if (child.pid < 0) {
        outcome.detail = std::string("cannot start the replay: ") + std::strerror(errno);
        return outcome;
    }

    std::string out, err;
    bool overrun = false, tooLong = false;
    pollfd fds[2] = {{child.out, POLLIN, 0}, {child.err, POLLIN, 0}};
    int openPipes = 2;
    char buffer[8192];
    // Both pipes are read as they fill, since a child blocked on a full stderr would not finish
    // its stdout. poll returns within a second to look at the deadline again, and passes over an
    // fd of -1.
    while (openPipes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            overrun = true;
            break;
        }
        const int ready = poll(fds, 2, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                std::string& into = i == 0 ? out : err;
                if (into.size() + static_cast<std::size_t>(n) > MAX_OUTPUT)
                    tooLong = true;
                else
                    into.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --openPipes;
            }
        }
        if (tooLong) break;
    }
    // the output closed: the child is leaving; wait for it no longer than the deadline
    int status = 0;
    bool reaped = false;
    // A child can close its output and still run on, so this polls with short sleeps instead of
    // blocking.
    while (!overrun && !tooLong) {
        const pid_t r = waitpid(child.pid, &status, WNOHANG);
        if (r == child.pid) {
            reaped = true;
            break;
        }
        if (r < 0 && errno != EINTR) break;
        if (Clock::now() >= deadline) {
            overrun = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A reaped child is left alone, as its pid may belong to another process by then. Otherwise
    // the group is killed with whatever the child started, and the blocking waitpid leaves no
    // zombie.
    if (!reaped) {
        kill(-child.pid, SIGKILL);
        kill(child.pid, SIGKILL);
        while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {}
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) close(p.fd);

    // SIGXCPU is the soft CPU limit and SIGKILL the hard one; another signal, a crash with SIGSEGV
    // say, goes on to FAILED below.
    if (overrun || (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))) {
        outcome.kind = ReplayOutcome::KIND::OVER_BUDGET;
        outcome.reason = "the game took longer to replay than a game may";
        outcome.detail = overrun ? "the replay ran past its wall-clock budget" : "the replay ran out of CPU time";
        return outcome;
    }
    if (tooLong) {
        outcome.detail = "the replay printed more than a summary";
        return outcome;
    }
    if (WIFEXITED(status) &&
        (WEXITSTATUS(status) == REFUSED_EXIT_CODE || WEXITSTATUS(status) == OTHER_VERSION_EXIT_CODE)) {
        outcome.kind = ReplayOutcome::KIND::BAD_RECORDING;
        outcome.reason = CleanReason(LastLine(err), file, folder);
        outcome.detail = "refused: " + outcome.reason;
        return outcome;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        outcome.detail = WIFEXITED(status) ? "the replay exited with code " + std::to_string(WEXITSTATUS(status)) +
                                                 ": " + CleanReason(LastLine(err), file, folder)
                                           : "the replay died of signal " + std::to_string(WTERMSIG(status));
        return outcome;
    }
    // With exceptions off, text that is no JSON gives a discarded value, which is_object refuses
    // along with an empty line.
    outcome.summary = nlohmann::json::parse(LastLine(out), nullptr, false);
    if (!outcome.summary.is_object()) {
        outcome.detail = "the replay printed no summary";
        return outcome;
    }
    outcome.kind = ReplayOutcome::KIND::VERIFIED;
    return outcome;
}

}  // namespace Scores
