// Whole-file reads and atomic writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Files {

bool Exists(const std::string& path);
// false when the file cannot be opened or read
bool ReadAll(const std::string& path, std::vector<std::uint8_t>& out);
bool ReadText(const std::string& path, std::string& out);
// Writes a temporary file beside path, flushes it to disk and renames it over
// path, so a reader sees either the old file whole or the new one whole.
bool WriteAtomic(const std::string& path, const void* data, std::size_t size);
inline bool WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomic(path, bytes.data(), bytes.size());
}
inline bool WriteAtomic(const std::string& path, const std::string& text) {
    return WriteAtomic(path, text.data(), text.size());
}
// creates the folder and its parents; true when it exists afterwards
bool MakeFolder(const std::string& path);
// Renames whatever is at path (a damaged file, as a rule) to the first free
// name of "<path>.corrupt", "<path>.corrupt-1", "<path>.corrupt-2", ..., so
// that a copy kept earlier is never replaced. Returns the new name, or empty
// with the reason in error when nothing could be moved.
std::string MoveAside(const std::string& path, std::string& error);

}  // namespace Engine::Files
