#include "platform/TextureCache.h"

#include <condition_variable>
#include <cstdint>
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

// "KTC1": the layout below; a new layout takes a new tag
constexpr std::uint32_t Magic = 0x3143544bu;

std::uint64_t Fnv(const void* data, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// reads little-endian numbers from a file's bytes; any read past the end fails
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    bool ok = true;
    std::uint64_t Get(int n) {
        if (!ok || bytes.size() - at < static_cast<std::size_t>(n)) return ok = false, 0;
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(bytes[at++]) << (8 * i);
        return v;
    }
};

// Layout: magic, key length, key, width, height, pixel bytes, FNV-1a of the pixels, the pixels.
std::vector<std::uint8_t> Encode(const std::string& key, const Texture& t) {
    std::vector<std::uint8_t> out;
    out.reserve(key.size() + t.rgba.size() + 32);
    Put32(out, Magic);
    Put32(out, static_cast<std::uint32_t>(key.size()));
    out.insert(out.end(), key.begin(), key.end());
    Put32(out, static_cast<std::uint32_t>(t.width));
    Put32(out, static_cast<std::uint32_t>(t.height));
    Put64(out, t.rgba.size());
    Put64(out, Fnv(t.rgba.data(), t.rgba.size()));
    out.insert(out.end(), t.rgba.begin(), t.rgba.end());
    return out;
}

bool Decode(const std::vector<std::uint8_t>& bytes, const std::string& key, Texture& into) {
    Reader r{bytes};
    if (r.Get(4) != Magic) return false;
    const std::uint64_t keyLength = r.Get(4);
    if (!r.ok || keyLength != key.size() || bytes.size() - r.at < keyLength) return false;
    if (std::memcmp(bytes.data() + r.at, key.data(), key.size()) != 0) return false;
    r.at += key.size();
    const std::uint64_t width = r.Get(4), height = r.Get(4), size = r.Get(8), sum = r.Get(8);
    if (!r.ok || width == 0 || height == 0 || width > 16384 || height > 16384) return false;
    if (size != width * height * 4 || bytes.size() - r.at != size) return false;
    if (Fnv(bytes.data() + r.at, size) != sum) return false;
    into.width = static_cast<int>(width);
    into.height = static_cast<int>(height);
    into.rgba.assign(bytes.begin() + static_cast<std::ptrdiff_t>(r.at), bytes.end());
    return true;
}

std::string PathOf(const std::string& folder, const std::string& key) {
    static const char* hex = "0123456789abcdef";
    std::uint64_t h = Fnv(key.data(), key.size());
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) name[static_cast<std::size_t>(i)] = hex[h & 15];
    return folder + "/" + name + ".tex";
}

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
    void Queue(std::string path, std::vector<std::uint8_t> bytes) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        // a browser build without threads writes in place
        if (!Files::WriteAtomic(path, bytes)) Log::Line("TextureCache: could not write " + path);
        return;
#endif
        {
            std::lock_guard lock(_mutex);
            _jobs.emplace_back(std::move(path), std::move(bytes));
            if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        }
        _wake.notify_all();
    }
    void Flush() {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
    }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_jobs.empty()) return;
            auto [path, bytes] = std::move(_jobs.front());
            _jobs.pop_front();
            _busy = true;
            lock.unlock();
            if (!Files::WriteAtomic(path, bytes)) Log::Line("TextureCache: could not write " + path);
            lock.lock();
            _busy = false;
            if (_jobs.empty()) _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    // pictures waiting to be written, oldest first
    std::deque<std::pair<std::string, std::vector<std::uint8_t>>> _jobs;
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
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/" + application;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.cache/" + application;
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
    std::vector<std::uint8_t> bytes;
    if (!Files::ReadAll(PathOf(Folder(), key), bytes)) return false;
    return Decode(bytes, key, into);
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
    TheWriter().Queue(PathOf(Folder(), key), Encode(key, texture));
}

void Flush() { TheWriter().Flush(); }

}  // namespace Engine::TextureCache
