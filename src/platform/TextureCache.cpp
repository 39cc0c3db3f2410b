#include "platform/TextureCache.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"

namespace Engine::TextureCache {
namespace {

// "KTC2": the layout below; a new layout takes a new tag
constexpr std::uint32_t Magic = 0x3243544bu;
// magic, key length
constexpr std::size_t LeadBytes = 8;
// width, height, pixel bytes, checksum
constexpr std::size_t SizeBytes = 24;

std::uint64_t Fnv(const void* data, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// the pixels' checksum: eight bytes a step (a byte a step costs more than reading the file)
std::uint64_t Checksum(const std::uint8_t* p, std::size_t n) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 31;
    }
    return Fnv(p + i, n - i, h);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint64_t Get(const std::uint8_t* p, int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}

// Layout: magic, key length, key, width, height, pixel bytes, checksum of the pixels, the pixels.
std::vector<std::uint8_t> Encode(const std::string& key, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out;
    out.reserve(LeadBytes + key.size() + SizeBytes + rgba.size());
    Put32(out, Magic);
    Put32(out, static_cast<std::uint32_t>(key.size()));
    out.insert(out.end(), key.begin(), key.end());
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put64(out, rgba.size());
    Put64(out, Checksum(rgba.data(), rgba.size()));
    out.insert(out.end(), rgba.begin(), rgba.end());
    return out;
}

// The file read straight into the pixels: the header first, then exactly the
// pixel bytes it announces, and nothing after them. into is left as it was
// unless the whole file matches.
bool Read(const std::string& path, const std::string& key, Texture& into) {
    std::string problem;
    std::FILE* f = Files::OpenRegular(path, problem);
    if (!f) {
        // a FIFO or a device in a picture's place is never read: the picture is
        // painted afresh and its store replaces the thing in the way
        if (problem.rfind("is not a regular file", 0) == 0)
            Log::Line("TextureCache: " + path + " " + problem + "; painting the picture afresh");
        return false;
    }
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    std::uint8_t lead[LeadBytes];
    if (std::fread(lead, 1, LeadBytes, f) != LeadBytes || Get(lead, 4) != Magic || Get(lead + 4, 4) != key.size())
        return false;
    std::string stored(key.size(), '\0');
    if (std::fread(stored.data(), 1, stored.size(), f) != stored.size() || stored != key) return false;
    std::uint8_t sizes[SizeBytes];
    if (std::fread(sizes, 1, SizeBytes, f) != SizeBytes) return false;
    const std::uint64_t width = Get(sizes, 4), height = Get(sizes + 4, 4), size = Get(sizes + 8, 8);
    const std::uint64_t sum = Get(sizes + 16, 8);
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || size != width * height * 4) return false;
    std::vector<std::uint8_t> pixels(size);
    std::uint8_t extra;
    if (std::fread(pixels.data(), 1, pixels.size(), f) != pixels.size() || std::fread(&extra, 1, 1, f) != 0)
        return false;
    if (Checksum(pixels.data(), pixels.size()) != sum) return false;
    into.width = static_cast<int>(width);
    into.height = static_cast<int>(height);
    into.rgba = std::move(pixels);
    return true;
}

std::string PathOf(const std::string& folder, const std::string& key) {
    static const char* hex = "0123456789abcdef";
    std::uint64_t h = Fnv(key.data(), key.size());
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) name[static_cast<std::size_t>(i)] = hex[h & 15];
    return folder + "/" + name + ".tex";
}

// a picture to be written: encoded on the writer's thread, off the caller's
struct Job {
    std::string path, key;
    int width, height;
    std::vector<std::uint8_t> rgba;
};

// One writer thread, started with the first store and joined at exit after
// the queue is empty, so a picture queued is a picture written.
class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }
    void Queue(Job job) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        // a browser build without threads writes in place
        Write(job);
        return;
#endif
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back(std::move(job));
            if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        }
        _wake.notify_all();
    }
    void Flush() {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
    }

private:
    static void Write(const Job& job) {
        const std::vector<std::uint8_t> bytes = Encode(job.key, job.width, job.height, job.rgba);
        // a cache file lost or damaged in a crash is only painted again
        if (!Files::WriteReplacing(job.path, bytes.data(), bytes.size()))
            Log::Line("TextureCache: could not write " + job.path);
    }
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_jobs.empty()) return;
            Job job = std::move(_jobs.front());
            _jobs.pop_front();
            _busy = true;
            lock.unlock();
            Write(job);
            lock.lock();
            _busy = false;
            if (_jobs.empty()) _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    // pictures waiting to be written, oldest first
    std::deque<Job> _jobs;
    // a job taken off the queue is being written
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

std::string& Folder() {
    static std::string folder;
    return folder;
}

// the folder exists (made once per folder set)
bool& FolderMade() {
    static bool made = false;
    return made;
}

}  // namespace

std::string DefaultFolder(const std::string& application) {
    // XDG: a relative XDG_CACHE_HOME is to be ignored
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + application;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.cache/" + application;
    return {};
}

void SetFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    Folder() = std::move(folder);
    FolderMade() = false;
}

const std::string& folder() { return Folder(); }

bool Load(const std::string& key, Texture& into) {
    if (Folder().empty()) return false;
    return Read(PathOf(Folder(), key), key, into);
}

void Store(const std::string& key, const Texture& texture) {
    if (Folder().empty()) return;
    if (!FolderMade()) {
        if (!Files::MakeFolder(Folder())) {
            Log::Line("TextureCache: cannot make " + Folder() + "; pictures are not kept");
            Folder().clear();
            return;
        }
        FolderMade() = true;
    }
    TheWriter().Queue({PathOf(Folder(), key), key, texture.width, texture.height, texture.rgba});
}

void Flush() { TheWriter().Flush(); }

}  // namespace Engine::TextureCache
