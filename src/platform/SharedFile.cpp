#include "platform/SharedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {
namespace fs = std::filesystem;
namespace {

// one lock per folder, shared by nested holders
struct Held {
    int fd = -1;
    int holders = 0;
    // the first holder had the flock (it may have gone on without it)
    bool locked = false;
};

std::map<std::string, Held>& Locks() {
    static std::map<std::string, Held> locks;
    return locks;
}

// a line said once per process and folder, whatever the number of saves
void LogOnce(const std::string& key, const std::string& line) {
    static std::set<std::string> said;
    if (said.insert(key).second) Log::Line(line);
}

std::string FolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Opens the lock file without blocking or following anything strange: a
// FIFO or a device put in its place is moved aside once and a file made anew.
int OpenLockFile(const std::string& folder) {
    const std::string path = folder + "/" + FolderLock::LOCK_FILE;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
        struct stat info {};
        if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
        if (fd >= 0) ::close(fd);
        std::error_code ec;
        const auto status = fs::symlink_status(path, ec);
        if (attempt > 0 || !fs::exists(status) || fs::is_directory(status)) break;
        // the words for what it is, from the reader that refuses it
        std::string problem;
        if (std::FILE* f = Files::OpenRegular(path, problem)) std::fclose(f);
        std::string error;
        const std::string aside = Files::MoveAside(path, error);
        Log::Line("FolderLock: " + path + " " + (problem.empty() ? std::string("cannot be used") : problem) + "; " +
                  (aside.empty() ? "it could not be moved aside (" + error + ")" : "kept it as " + aside));
        if (aside.empty()) break;
    }
    LogOnce("lock:" + folder,
            "FolderLock: cannot use " + path + "; saves in " + folder + " do not wait for other copies of the program");
    return -1;
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) : _folder(folder) {
    Held& held = Locks()[_folder];
    if (held.holders > 0) {
        ++held.holders;
        _held = held.locked;
        return;
    }
    // a first save, or a report before any, may find no folder yet
    Files::MakeFolder(_folder);
    held.fd = OpenLockFile(_folder);
    held.holders = 1;
    if (held.fd < 0) return;
#ifdef __EMSCRIPTEN__
    // a page has one thread and its tabs share no kernel: the Web Lock around the save stands in
    _held = true;
#else
    // Polled rather than blocking, so a holder that never lets go cannot hang
    // the game; once it kept the lock past the wait, later saves try once and
    // go on, until one has the lock again.
    static std::set<std::string> givenUp;
    const bool wait = givenUp.count(_folder) == 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(LOCK_WAIT_SECONDS);
    while (!(_held = ::flock(held.fd, LOCK_EX | LOCK_NB) == 0)) {
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (!wait) break;
        if (std::chrono::steady_clock::now() >= giveUp) {
            Log::Line("FolderLock: another process has held " + _folder + "/" + LOCK_FILE + " for over " +
                      std::to_string(static_cast<int>(LOCK_WAIT_SECONDS)) + " s; saving without it until it lets go");
            givenUp.insert(_folder);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (_held) givenUp.erase(_folder);
#endif
    held.locked = _held;
}

FolderLock::~FolderLock() {
    Held& held = Locks()[_folder];
    if (--held.holders > 0) return;
    // closing the last descriptor of the file drops the flock
    if (held.fd >= 0) ::close(held.fd);
    Locks().erase(_folder);
}

namespace SharedFile {
namespace {

// what this copy last read or wrote, by path: a fingerprint, none for "missing"
std::map<std::string, std::optional<std::uint64_t>>& Seen() {
    static std::map<std::string, std::optional<std::uint64_t>> seen;
    return seen;
}

std::optional<std::uint64_t> Fingerprint(const Found& found) {
    if (found.kind == Found::KIND::MISSING) return std::nullopt;
    std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(found.kind);
    for (const std::uint8_t b : found.bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

void Remember(const std::string& path, const Found& found) { Seen()[path] = Fingerprint(found); }

// another copy wrote the file since this one last saw it
void NoteOthers(const std::string& path, const Found& now) {
    const auto it = Seen().find(path);
    if (it == Seen().end() || it->second == Fingerprint(now)) return;
    const std::string folder = FolderOf(path);
    LogOnce("others:" + folder, "SharedFile: another copy of the program shares the data folder " + folder +
                                    "; saves merge with what it saved");
}

Found ReadNow(const std::string& path, std::size_t maxBytes) {
    Found found;
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) {
        found.kind = Found::KIND::MISSING;
    } else if (!Files::ReadAll(path, found.bytes, maxBytes, found.problem)) {
        found.kind = Found::KIND::UNREADABLE;
        found.folder = fs::is_directory(fs::status(path, ec));
    } else {
        found.kind = Found::KIND::READ;
    }
    return found;
}

bool RunNow(Save& save) {
    const std::string folder = FolderOf(save.path);
    if (!Files::MakeFolder(folder)) {
        Log::Line(save.who + ": could not create the data folder " + folder);
        return false;
    }
    const FolderLock lock(folder);
    const Found found = ReadNow(save.path, save.maxBytes);
    NoteOthers(save.path, found);
    if (found.folder) {
        Log::Line(save.who + ": cannot write " + save.path + ", a folder stands in its place");
        return false;
    }
    std::string damage = found.kind == Found::KIND::UNREADABLE ? found.problem : std::string();
    const std::vector<std::uint8_t> bytes =
        save.merge(found.kind == Found::KIND::READ ? &found.bytes : nullptr, damage);
    if (!damage.empty() && found.kind != Found::KIND::MISSING) {
        std::string error;
        const std::string aside = Files::MoveAside(save.path, error, save.keep);
        if (aside.empty()) {
            Log::Line(save.who + ": not saving over " + save.path + ", which " + damage +
                      " and could not be kept aside (" + error + ")");
            return false;
        }
        Log::Line(save.who + ": " + save.path + " " + damage + "; kept it as " + aside + " before saving");
    }
    if (!Files::WriteAtomic(save.path, bytes)) {
        Log::Line(save.who + ": could not write " + save.path + "; the old file is kept");
        return false;
    }
    Found written;
    written.kind = Found::KIND::READ;
    written.bytes = bytes;
    Remember(save.path, written);
    if (save.commit) save.commit();
    return true;
}

#ifdef __EMSCRIPTEN__
// the work asked for since the last run, in the order asked, by key: a later
// save of a path replaces the earlier one in its place
std::vector<std::pair<std::string, std::function<void()>>>& Queued() {
    static std::vector<std::pair<std::string, std::function<void()>>> queued;
    return queued;
}

// inside a run of the queue: the Web Lock is held and the folder fresh
bool& InRun() {
    static bool inRun = false;
    return inRun;
}
#endif

}  // namespace

Found Read(const std::string& path, std::size_t maxBytes) {
    Found found = ReadNow(path, maxBytes);
    Remember(path, found);
    return found;
}

}  // namespace SharedFile
}  // namespace Engine

#ifdef __EMSCRIPTEN__

// Runs the queued saves inside the Web Lock "brascotto-data-folder", after
// the tab's copy of the folder was filled again from the browser's storage
// (another tab may have saved since) and before the folder goes back to it.
// clang-format off
EM_JS(void, brascotto_shared_saves_soon, (), {
    // wanted: a run is asked for and has not begun its saves; pending: a run is asked for or going
    var q = Module.brascottoShared || (Module.brascottoShared = {wanted: false, pending: 0});
    if (q.wanted) return;
    q.wanted = true;
    q.pending += 1;
    var idle = function(next) {
        var s = Module.brascottoStorage;
        if (s && (!s.ready || s.busy || s.again)) setTimeout(function() { idle(next); }, 5);
        else next();
    };
    var run = function(done) {
        idle(function() {
            var save = function() {
                q.wanted = false;
                Module._brascotto_run_shared_saves();
                idle(done);
            };
            var s = Module.brascottoStorage;
            // a browser's copy older than the tab's (a copy refused, the database gone) is not read back
            if (!s || !s.mounted || s.behind) return save();
            FS.syncfs(true, function(err) {
                if (err) console.log('SharedFile: cannot read what the browser kept: ' + err);
                save();
            });
        });
    };
    var over = function() { q.pending -= 1; };
    if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
        navigator.locks.request('brascotto-data-folder', function() {
            return new Promise(function(resolve) { run(function() { over(); resolve(); }); });
        });
    } else {
        run(over);
    }
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void brascotto_run_shared_saves() {
    auto queued = std::move(Engine::SharedFile::Queued());
    Engine::SharedFile::Queued().clear();
    Engine::SharedFile::InRun() = true;
    for (auto& [key, work] : queued) work();
    Engine::SharedFile::InRun() = false;
}

namespace Engine::SharedFile {
namespace {
void Queue(std::string key, std::function<void()> work) {
    auto& queued = Queued();
    const auto same = std::find_if(queued.begin(), queued.end(), [&](const auto& q) { return q.first == key; });
    if (same != queued.end())
        same->second = std::move(work);
    else
        queued.emplace_back(std::move(key), std::move(work));
    brascotto_shared_saves_soon();
}
}  // namespace

bool Run(Save save) {
    if (InRun()) return RunNow(save);
    std::string key = save.path;
    Queue(std::move(key), [save = std::move(save)]() mutable { RunNow(save); });
    return true;
}

void Locked(const std::string& folder, const std::string& key, const std::function<void()>& work) {
    if (InRun()) {
        work();
        return;
    }
    Queue(folder + "\n" + key, work);
}
}  // namespace Engine::SharedFile

#else

namespace Engine::SharedFile {
bool Run(Save save) { return RunNow(save); }

void Locked(const std::string& folder, const std::string&, const std::function<void()>& work) {
    const FolderLock lock(folder);
    work();
}
}  // namespace Engine::SharedFile

#endif
