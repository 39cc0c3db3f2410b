/*
 * Gives a fuzz target a scratch directory that lives as long as its FuzzFolder object. The
 * constructor makes it under a unique name, and Stage starts each input by emptying it and writing
 * the input's file; Read and Names then show what the code under test left behind. Failing to make
 * the folder or write a file aborts the process, while errors in listing and removing are passed
 * over.
 */
#include "FuzzFolder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"
#include "platform/SharedFile.h"

namespace fs = std::filesystem;

// every target that reads files feeds them broken on purpose: what the code
// logs of each would drown the fuzzer's own report
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    return 0;
}

FuzzFolder::FuzzFolder() {
    std::error_code ec;
    const std::string base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                 ? std::string("/dev/shm")
                                 : fs::temp_directory_path().string();
    // mkdtemp overwrites the six X's in place, so afterwards the string holds the real folder's
    // name.
    std::string pattern = base + "/brascotto-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    _path = pattern;
}

FuzzFolder::~FuzzFolder() {
    std::error_code ec;
    // The error code form does not throw on a file system error, which in a destructor would end
    // the process.
    fs::remove_all(_path, ec);
}

void FuzzFolder::Empty() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_path, ec)) fs::remove_all(entry.path(), ec);
}

void FuzzFolder::Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
    std::FILE* f = std::fopen(PathOf(name).c_str(), "wb");
    // An empty input still leaves an empty file; its data pointer may be null, so fwrite is not
    // called.
    if (!f || (bytes.size() > 0 && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())) {
        std::perror(PathOf(name).c_str());
        std::abort();
    }
    std::fclose(f);
}

std::vector<std::uint8_t> FuzzFolder::Stage(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    Empty();
    std::error_code ec;
    // The name may hold folders, as in "a/b.json", and fopen does not create them.
    fs::create_directories(fs::path(PathOf(name)).parent_path(), ec);
    std::vector<std::uint8_t> input(data, data + size);
    Write(name, input);
    return input;
}

std::optional<std::vector<std::uint8_t>> FuzzFolder::Read(const std::string& name) const {
    std::error_code ec;
    if (!fs::is_regular_file(PathOf(name), ec)) return std::nullopt;
    std::FILE* f = std::fopen(PathOf(name).c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return bytes;
}

std::vector<std::string> FuzzFolder::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    // the folder's lock, which a save makes, holds nothing
    for (const auto& entry : fs::directory_iterator(_path, ec))
        if (entry.path().filename() != Engine::FolderLock::LOCK_FILE) names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets a caller compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
