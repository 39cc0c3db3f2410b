// The statistics file as the tests read and write it by hand: its bytes,
// its little-endian counters, and what else lies in the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/SharedFile.h"

namespace RulesTest::StatsFiles {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::int32_t Int32At(const Bytes& bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t{bytes[offset + i]} << (8 * i);
    return static_cast<std::int32_t>(v);
}

// names in the data folder other than the statistics file and the folder's
// lock (a temporary left behind shows here)
inline std::vector<std::string> Strays(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "stats.bin" && name != Engine::FolderLock::LOCK_FILE) names.push_back(name);
    }
    return names;
}

}  // namespace RulesTest::StatsFiles
