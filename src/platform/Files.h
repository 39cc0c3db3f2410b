// Whole-file reads and atomic writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace Engine::Files {

// no bound on a read's size, or on the damaged copies MoveAside keeps
inline constexpr std::size_t UNLIMITED = std::numeric_limits<std::size_t>::max();

bool Exists(const std::string& path);
// Opens a file of the data folder or the cache for reading: without blocking
// (a FIFO put in its place would wait for a writer forever) and only when it
// is a regular file. Null otherwise, with problem worded to follow the path in
// a log line ("is not a regular file (a FIFO)", "could not be read").
std::FILE* OpenRegular(const std::string& path, std::string& problem);
// False when the file cannot be opened or read, is not a regular file (see
// OpenRegular), or holds more than maxBytes. The size is checked before
// anything is read (and again while reading, for a file that grows), so a
// huge file costs no memory. problem then says which, worded to follow the
// path in a log line.
bool ReadAll(const std::string& path, std::vector<std::uint8_t>& out, std::size_t maxBytes, std::string& problem);
bool ReadText(const std::string& path, std::string& out, std::size_t maxBytes, std::string& problem);
inline bool ReadAll(const std::string& path, std::vector<std::uint8_t>& out) {
    std::string problem;
    return ReadAll(path, out, UNLIMITED, problem);
}
inline bool ReadText(const std::string& path, std::string& out) {
    std::string problem;
    return ReadText(path, out, UNLIMITED, problem);
}
// As ReadText, for an input the user names (a script): any file, pipe or
// device that can be read, opened as usual (a FIFO named on purpose is waited
// on), its size counted while reading, so /dev/zero stops at maxBytes.
bool ReadInput(const std::string& path, std::string& out, std::size_t maxBytes, std::string& problem);
// Writes a temporary file "<path>.tmp-<pid>" beside path, flushes it to disk
// and renames it over path, so a reader sees either the old file whole or the
// new one whole.
bool WriteAtomic(const std::string& path, const void* data, std::size_t size);
inline bool WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomic(path, bytes.data(), bytes.size());
}
inline bool WriteAtomic(const std::string& path, const std::string& text) {
    return WriteAtomic(path, text.data(), text.size());
}
// As WriteAtomic, but left to the system to put on disk when it likes: after a
// crash the file may be the old one, the new one or damaged. For copies that
// can be made again and whose reader checks them (caches); far cheaper.
bool WriteReplacing(const std::string& path, const void* data, std::size_t size);
// Removes the temporaries WriteAtomic left beside path when a process was
// killed before its rename: regular files "<path>.tmp-<pid>" whose process is
// gone or runs another program. Those of this process and of a live copy of
// this program (which may be writing one now) stay. Returns how many went.
int RemoveStaleTemporaries(const std::string& path);
// creates the folder and its parents; true when it exists afterwards
bool MakeFolder(const std::string& path);
// Renames whatever is at path (a damaged file, as a rule) to "<path>.corrupt",
// or "<path>.corrupt-<n>" one past the highest n already there, so that a copy
// kept earlier is never replaced and the newest has the highest number. Then
// removes the oldest copies beyond the newest keep. Returns the new name, or
// empty with the reason in error when nothing could be moved.
std::string MoveAside(const std::string& path, std::string& error, std::size_t keep = UNLIMITED);

}  // namespace Engine::Files
