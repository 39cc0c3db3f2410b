#include "platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Two tabs share one IndexedDB copy of the data folder. IDBFS's own reconcile
// copies every file whose time differs and deletes whatever the other side
// lacks, so one tab's copy would put back its stale version of a file another
// tab saved since, or delete a file another tab made. Here a file goes across
// only when it is newer than the other side's, a read deletes nothing in the
// page, and a copy to the browser deletes only a file this tab saw there at
// its last read, unchanged since, and has removed itself.
EM_JS(void, brascotto_storage_newer_wins, (), {
    if (IDBFS.brascottoNewerWins) return;
    IDBFS.brascottoNewerWins = true;
    var own = IDBFS.reconcile;
    var seen = {};
    var time = function(entry) { return entry.timestamp.getTime(); };
    IDBFS.reconcile = function(src, dst, callback) {
        var reading = dst.type === 'local';
        var entries = {};
        Object.keys(src.entries).forEach(function(key) {
            var there = dst.entries[key];
            // not newer: given the other side's own time, so it is left as it is
            entries[key] = !there || time(src.entries[key]) > time(there) ? src.entries[key] : there;
        });
        Object.keys(dst.entries).forEach(function(key) {
            if (entries[key]) return;
            var gone = !reading && seen[key] !== undefined && seen[key] === time(dst.entries[key]);
            if (!gone) entries[key] = dst.entries[key];
        });
        if (reading) {
            seen = {};
            Object.keys(src.entries).forEach(function(key) { seen[key] = time(src.entries[key]); });
        } else {
            // what this copy puts in the browser's copy, it has seen there
            Object.keys(src.entries).forEach(function(key) {
                if (entries[key] === src.entries[key]) seen[key] = time(src.entries[key]);
            });
        }
        own({type: src.type, db: src.db, entries: entries}, dst, callback);
    };
});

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
void BrowserStorage::Mount(const std::string& folder) {
    brascotto_storage_newer_wins();
    brascotto_storage_mount(folder.c_str());
}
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
