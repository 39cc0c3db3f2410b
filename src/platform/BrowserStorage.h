// The data folder's lasting copy when the program runs in a browser.
//
// A page's files live in memory and are gone with the page. Mount puts the
// browser's own storage (IndexedDB) under the data folder and fills it with
// what an earlier visit left there; nothing may read the folder before
// ready() is true. Persist hands the folder back to that storage; Files calls
// it after every file it writes, so a save survives a reload and a restart
// of the browser. Outside a browser the folder is on disk: Mount does nothing
// and ready() is true at once.
#pragma once

#include <string>

namespace Engine {

class BrowserStorage {
public:
    static void Mount(const std::string& folder);
    // the folder holds what the browser kept (or the mount failed, logged, and it starts empty)
    static bool ready();
    // copies the folder to the browser's storage, after any copy still running
    static void Persist();
    // a copy to the browser's storage is running or waiting
    static bool persisting();
    // false once the browser is known not to keep the folder: it has no
    // IndexedDB, refuses the site its storage, could not be read, or refused a
    // copy (its quota); the program goes on with the folder in memory
    static bool lasting();
};

}  // namespace Engine
