#include "platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Module.brascottoStorage: mounted, ready, busy (a copy runs), again (another
// is wanted once it ends: copies never overlap, and the last write is in the last one)
EM_JS(void, brascotto_storage_mount, (const char* folder), {
    var s = {};
    s.mounted = false;
    s.ready = false;
    s.busy = false;
    s.again = false;
    Module.brascottoStorage = s;
    var path = UTF8ToString(folder);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
        s.mounted = true;
    } catch (e) {
        console.log('BrowserStorage: cannot keep ' + path + ' in the browser: ' + e);
        s.ready = true;
        return;
    }
    FS.syncfs(true, function(err) {
        if (err) console.log('BrowserStorage: cannot read what the browser kept: ' + err);
        s.ready = true;
    });
});

EM_JS(int, brascotto_storage_ready, (), {
    return Module.brascottoStorage && Module.brascottoStorage.ready ? 1 : 0;
});

EM_JS(void, brascotto_storage_persist, (), {
    var s = Module.brascottoStorage;
    if (!s || !s.mounted || !s.ready) return;
    if (s.busy) {
        s.again = true;
        return;
    }
    var done = function(err) {
        if (err) console.log('BrowserStorage: cannot keep the data folder: ' + err);
        if (s.again) {
            s.again = false;
            FS.syncfs(false, done);
        } else {
            s.busy = false;
        }
    };
    s.busy = true;
    FS.syncfs(false, done);
});

EM_JS(int, brascotto_storage_persisting, (), {
    var s = Module.brascottoStorage;
    // shared saves (SharedFile) waiting for their turn or running count too
    var q = Module.brascottoShared;
    return (s && (s.busy || s.again)) || (q && q.pending) ? 1 : 0;
});

namespace Engine {
void BrowserStorage::Mount(const std::string& folder) { brascotto_storage_mount(folder.c_str()); }
bool BrowserStorage::ready() { return brascotto_storage_ready() != 0; }
void BrowserStorage::Persist() { brascotto_storage_persist(); }
bool BrowserStorage::persisting() { return brascotto_storage_persisting() != 0; }
}  // namespace Engine

#else

namespace Engine {
void BrowserStorage::Mount(const std::string&) {}
bool BrowserStorage::ready() { return true; }
void BrowserStorage::Persist() {}
bool BrowserStorage::persisting() { return false; }
}  // namespace Engine

#endif
