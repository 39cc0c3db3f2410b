#include "platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/BrowserStorage.h"

namespace Engine::Files {
namespace fs = std::filesystem;

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

namespace {

// what a file that is not a regular one is, for a log line
const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    return "not a plain file";
}

// Reads f to its end, refusing more than maxBytes: counted while reading, for
// a file that grows, and for a pipe or a device, whose size is not known first.
// Closes f.
bool ReadOpen(std::FILE* f, std::vector<std::uint8_t>& out, std::size_t maxBytes, std::string& problem) {
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    struct stat info {};
    if (::fstat(::fileno(f), &info) == 0 && S_ISREG(info.st_mode)) {
        if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
            std::fclose(f);
            problem = tooLarge;
            return false;
        }
        out.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::uint8_t chunk[16384];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        if (n > maxBytes - out.size()) {
            std::fclose(f);
            out.clear();
            out.shrink_to_fit();
            problem = tooLarge;
            return false;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) {
        out.clear();
        problem = "could not be read";
    }
    return ok;
}

}  // namespace

std::FILE* OpenRegular(const std::string& path, std::string& problem) {
    problem.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer;
    // on a regular file it changes nothing
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = "could not be read";
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        problem = "could not be read";
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        problem = std::string("is not a regular file (") + KindOf(info.st_mode) + ")";
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        problem = "could not be read";
    }
    return f;
}

bool ReadAll(const std::string& path, std::vector<std::uint8_t>& out, std::size_t maxBytes, std::string& problem) {
    out.clear();
    std::FILE* f = OpenRegular(path, problem);
    return f && ReadOpen(f, out, maxBytes, problem);
}

bool ReadInput(const std::string& path, std::string& out, std::size_t maxBytes, std::string& problem) {
    out.clear();
    problem.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        problem = "could not be read";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadOpen(f, bytes, maxBytes, problem)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool ReadText(const std::string& path, std::string& out, std::size_t maxBytes, std::string& problem) {
    std::vector<std::uint8_t> bytes;
    if (!ReadAll(path, bytes, maxBytes, problem)) {
        out.clear();
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

namespace {

fs::path FolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Makes the rename itself durable; a failure here leaves the new file in
// place, so it is not reported.
void SyncFolderOf(const std::string& path) {
    const fs::path folder = FolderOf(path);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

namespace {

bool WriteThenRename(const std::string& path, const void* data, std::size_t size, bool durable) {
    // the pid keeps two processes sharing a data folder off each other's temp file
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    // made anew, never opened as found: whatever has this name (a FIFO would block the open) is this
    // process's own leftover
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    if (durable) ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    if (durable) {
        SyncFolderOf(path);
        // in a browser the file lasts only once it is handed to the browser's storage
        BrowserStorage::Persist();
    }
    return true;
}

}  // namespace

bool WriteAtomic(const std::string& path, const void* data, std::size_t size) {
    return WriteThenRename(path, data, size, true);
}

bool WriteReplacing(const std::string& path, const void* data, std::size_t size) {
    return WriteThenRename(path, data, size, false);
}

bool MakeFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

namespace {

// The number n of a name "<prefix><n>", n a plain decimal in int range; -1
// for any other name.
int NumberAfter(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    if (*first < '0' || *first > '9') return -1;
    int n = -1;
    const auto [end, ec] = std::from_chars(first, last, n);
    return ec == std::errc() && end == last ? n : -1;
}

// the executable a process runs, from its /proc folder; empty when unknown
std::string ExecutableOf(const std::string& proc) {
    std::error_code ec;
    std::string exe = fs::read_symlink(proc + "/exe", ec).string();
    if (ec) return {};
    // a program rebuilt while a copy still runs is the same program
    const std::string deleted = " (deleted)";
    if (exe.size() > deleted.size() && exe.compare(exe.size() - deleted.size(), deleted.size(), deleted) == 0)
        exe.resize(exe.size() - deleted.size());
    return exe;
}

bool IsStale(int pid) {
    if (pid == ::getpid()) return false;
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    // alive: stale only when it is known to run another program
    const std::string mine = ExecutableOf("/proc/self");
    const std::string theirs = ExecutableOf("/proc/" + std::to_string(pid));
    return !mine.empty() && !theirs.empty() && mine != theirs;
}

}  // namespace

int RemoveStaleTemporaries(const std::string& path) {
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const int pid = NumberAfter(it->path().filename().string(), prefix);
        // pid 0 would ask about the whole process group
        if (pid <= 0 || !it->is_regular_file(ec) || it->is_symlink(ec) || !IsStale(pid)) continue;
        if (fs::remove(it->path(), ec)) ++removed;
    }
    return removed;
}

std::string MoveAside(const std::string& path, std::string& error, std::size_t keep) {
    const std::string base = fs::path(path).filename().string() + ".corrupt";
    const fs::path folder = FolderOf(path);
    // the copies there already, by number; the bare ".corrupt" counts as 0
    std::vector<std::pair<int, fs::path>> copies;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const int n = name == base ? 0 : NumberAfter(name, base + "-");
        if (n >= 0) copies.emplace_back(n, it->path());
    }
    std::sort(copies.begin(), copies.end());
    // the listing may have failed or raced: a name taken is skipped, never replaced
    int next = copies.empty() ? 0 : std::min(copies.back().first, std::numeric_limits<int>::max() - 1) + 1;
    std::string name;
    for (;; ++next) {
        if (next == std::numeric_limits<int>::max()) {
            error = "no free name for a kept copy";
            return {};
        }
        name = next == 0 ? path + ".corrupt" : path + ".corrupt-" + std::to_string(next);
        if (!fs::exists(fs::symlink_status(name, ec))) break;
    }
    ec.clear();
    fs::rename(path, name, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    copies.emplace_back(next, name);
    // a copy that cannot be removed stays, and the next move tries again
    if (copies.size() > keep)
        for (std::size_t i = 0; i < copies.size() - keep; ++i) fs::remove(copies[i].second, ec);
    return name;
}

}  // namespace Engine::Files
