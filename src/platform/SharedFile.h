// Files that several copies of a program save at once: two windows, two
// terminals, two browser tabs on one data folder.
//
// A save that simply wrote what its copy holds would drop whatever another copy
// saved since this one read the file. A shared save instead takes the folder's
// lock, reads the file as it is now, lets its caller merge that with what the
// caller holds (counters: the file's plus this copy's unsaved increments; a
// best score: the larger; a setting: the last change), writes the result
// atomically and gives it back to the caller, so the caller then holds what
// every copy saved. Saves of all copies therefore take turns and lose nothing.
//
// The lock is an exclusive flock on LOCK_FILE in the folder. It is held only
// for the read, merge and write of one save; the kernel drops it when its
// holder ends, killed or not, so a dead copy never blocks the others. A lock
// still held after LOCK_WAIT_SECONDS (a copy stopped by a debugger, say) is
// reported and the save goes ahead without it rather than hang the game;
// later saves then try the lock once, without waiting, until one has it again.
// In a browser the lock is the Web Locks API's, across the page's tabs:
// there a save runs a little later, inside the lock, once the tab's copy of
// the folder was refreshed from the browser's storage (see SharedFile.cpp).
//
// The first time a save finds that the file changed since this copy last read
// or wrote it, one log line says that another copy shares the folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace Engine {

// Holds the folder's lock while it lives; nested holders in one process share
// the one lock. Main thread only.
class FolderLock {
public:
    static inline const std::string LOCK_FILE = ".lock";
    static constexpr double LOCK_WAIT_SECONDS = 5.0;

    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // the lock is held (false when it could not be had: no folder, a lock
    // file that is not a file, or another holder past LOCK_WAIT_SECONDS)
    bool held() const { return _held; }

private:
    std::string _folder;
    bool _held = false;
};

namespace SharedFile {

// what a read of a shared file found
struct Found {
    enum class KIND { MISSING, READ, UNREADABLE };
    KIND kind = KIND::MISSING;
    std::vector<std::uint8_t> bytes;
    // UNREADABLE: why, worded to follow the path in a log line
    std::string problem;
    // a folder stands in the file's place: it is neither read nor replaced
    bool folder = false;
};

// Reads path (never blocking, refusing anything but a regular file and more
// than maxBytes) and remembers what it found, for telling later whether
// another copy wrote the file since. A Load's read.
Found Read(const std::string& path, std::size_t maxBytes);

// One save, in two steps the caller gives:
//  merge: from the file as found under the lock (null when it is missing or
//         unreadable), the bytes to write. A file it cannot decode it reports
//         by setting damage (a problem worded to follow the path) and returns
//         what to write instead; a damaged or unreadable file is then kept
//         aside (Files::MoveAside, keeping the newest `keep`) before it is
//         replaced, and the save is refused when it cannot be.
//  commit: called once the bytes are on disk; the caller takes the merged state.
struct Save {
    std::string path;
    std::size_t maxBytes = Files::UNLIMITED;
    // names the caller in log lines ("Statistics", "Settings", ...)
    std::string who;
    std::size_t keep = Files::UNLIMITED;
    std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>* found, std::string& damage)> merge;
    std::function<void()> commit;
};

// Runs the save under the folder's lock: makes the folder when missing, reads
// the file, merges, keeps a damaged file aside, writes atomically, commits.
// False, with a log line, when nothing was written. In a browser the save is
// queued (a later save of the same path replaces it) and true is returned.
bool Run(Save save);

// Runs work under the folder's lock, for a read, change and write that spans
// files (take what other copies saved, act on it, save): at once, or in a
// browser a little later, inside the Web Lock and with the folder freshly
// read, in the order asked; work asked for again under the same key before it
// ran replaces it. Saves work makes run at once, under the same lock.
void Locked(const std::string& folder, const std::string& key, const std::function<void()>& work);

}  // namespace SharedFile
}  // namespace Engine
