// FuzzFolder: a private, emptied-per-input folder for the targets that read
// files, in /dev/shm when there is one (no disk work for every fsync the
// writers do) and removed at exit.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class FuzzFolder {
public:
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::string& path() const { return _path; }
    std::string PathOf(const std::string& name) const { return _path + "/" + name; }
    // removes everything inside
    void Empty() const;
    // a plain write, without the atomic dance, so the target's own setup stays cheap
    void Write(const std::string& name, std::span<const std::uint8_t> bytes) const;
    // one input's start: the folder emptied, the input written as `name` (its
    // folders made), and the input's bytes returned to compare with later
    std::vector<std::uint8_t> Stage(const std::string& name, const std::uint8_t* data, std::size_t size) const;
    // the file's bytes; none when it is absent or not a regular file
    std::optional<std::vector<std::uint8_t>> Read(const std::string& name) const;
    // the names inside, sorted
    std::vector<std::string> Names() const;

private:
    // an absolute folder this process made; never empty after construction
    std::string _path;
};
