// A fresh, empty folder under the system's temp folder, removed with the object.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace PlatformTest {

class TempFolder {
public:
    // The process id keeps test programs running side by side apart, the counter the folders
    // within one. A leftover of an earlier run may still have the same name, so it is removed
    // first.
    explicit TempFolder(const std::string& tag) {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("brascotto-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // With an error code remove_all reports file system errors without throwing; an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string operator/(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

}  // namespace PlatformTest
