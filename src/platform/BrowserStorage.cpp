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
// clang-format off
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
// clang-format on

// Module.brascottoStorage: mounted (IndexedDB backs the folder and may be
// written), ready, busy (a copy runs), again (another is wanted once it ends:
// copies never overlap, and the last write is in the last one), lasting (false
// once the browser is known not to keep the folder), problem (why not) and
// behind (the browser's copy is older than the folder: reading it back, as a
// shared save does, would lose what only the page holds).
//
// What the browser kept is written over only after it was read whole: a folder
// whose first read failed stays in memory, so a later save cannot replace the
// player's data with an empty folder. A copy that fails (the quota) is one
// IndexedDB transaction, aborted whole: the browser keeps the copy before it.
// The database deleted while the page runs (the player cleared the site's
// data) closes this page's connection; the folder is then copied whole into a
// new one, so the progress still in the page is kept.
// clang-format off
EM_JS(void, brascotto_storage_mount, (const char* folder), {
    var s = {};
    s.mounted = false;
    s.ready = false;
    s.busy = false;
    s.again = false;
    s.lasting = true;
    s.problem = "";
    s.finish = null;
    // the browser's copy is older than the folder (a copy refused, the database gone): not to be read back
    s.behind = false;
    Module.brascottoStorage = s;
    var path = UTF8ToString(folder);
    s.path = path;
    var lose = function(why) {
        if (s.lasting) console.log("BrowserStorage: progress is not kept in this browser: " + why);
        s.lasting = false;
        s.problem = String(why);
    };
    // the copy under way ends once: by its callback, by the database's own abort, or by a throw
    var copy = function() {
        var finished = false;
        var finish = function(err) {
            if (finished) return;
            finished = true;
            s.finish = null;
            if (err) {
                lose("cannot keep the data folder: " + (err && err.name ? err.name : err));
                s.behind = true;
            } else {
                s.behind = false;
                watch();
            }
            if (s.again) {
                s.again = false;
                copy();
            } else {
                s.busy = false;
            }
        };
        s.busy = true;
        s.finish = finish;
        try {
            FS.syncfs(false, finish);
        } catch (e) {
            finish(e);
        }
    };
    s.copy = copy;
    var forget = function(db) {
        try { db.close(); } catch (e) {}
        if (IDBFS.dbs[path] === db) delete IDBFS.dbs[path];
    };
    var watch = function() {
        var db = IDBFS.dbs[path];
        if (!db || db.brascottoWatched) return;
        db.brascottoWatched = true;
        var gone = function() {
            forget(db);
            s.behind = true;
            console.log("BrowserStorage: the browser's copy of " + path + " went away: writing it again");
            if (s.busy) s.again = true;
            else copy();
        };
        db.onversionchange = gone;
        db.onclose = gone;
        // a transaction's abort (the quota) reaches its database too
        db.onabort = function(e) {
            var err = e && e.target && e.target.error ? e.target.error : "the copy was aborted";
            if (s.finish) s.finish(err);
        };
    };
    if (typeof indexedDB === "undefined" || !indexedDB) {
        lose("the browser offers no IndexedDB");
        s.ready = true;
        return;
    }
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        lose("cannot keep " + path + " in the browser: " + e);
        s.ready = true;
        return;
    }
    // the browser may otherwise clear the storage when it runs short of space
    if (typeof navigator === "object" && navigator.storage && navigator.storage.persist)
        navigator.storage.persist().then(function(granted) {
            console.log("BrowserStorage: lasting storage " + (granted ? "granted" : "not granted"));
        }, function() {});
    try {
        FS.syncfs(true, function(err) {
            // (this emscripten can answer a refused database with no error at all: no database, no storage)
            if (err) lose("cannot read what the browser kept: " + (err && err.name ? err.name : err));
            else if (!IDBFS.dbs[path]) lose("the browser opened no database");
            else s.mounted = true;
            watch();
            s.ready = true;
        });
    } catch (e) {
        lose("cannot read what the browser kept: " + e);
        s.ready = true;
    }
});
// clang-format on

// clang-format off
EM_JS(int, brascotto_storage_ready, (), {
    return Module.brascottoStorage && Module.brascottoStorage.ready ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(void, brascotto_storage_persist, (), {
    var s = Module.brascottoStorage;
    if (!s || !s.mounted || !s.ready) return;
    if (s.busy) s.again = true;
    else s.copy();
});
// clang-format on

// clang-format off
EM_JS(int, brascotto_storage_persisting, (), {
    var s = Module.brascottoStorage;
    // shared saves (SharedFile) waiting for their turn or running count too
    var q = Module.brascottoShared;
    return (s && (s.busy || s.again)) || (q && q.pending) ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(int, brascotto_storage_lasting, (), {
    var s = Module.brascottoStorage;
    return !s || s.lasting ? 1 : 0;
});
// clang-format on

namespace Engine {
void BrowserStorage::Mount(const std::string& folder) {
    brascotto_storage_newer_wins();
    brascotto_storage_mount(folder.c_str());
}
bool BrowserStorage::ready() { return brascotto_storage_ready() != 0; }
void BrowserStorage::Persist() { brascotto_storage_persist(); }
bool BrowserStorage::persisting() { return brascotto_storage_persisting() != 0; }
bool BrowserStorage::lasting() { return brascotto_storage_lasting() != 0; }
}  // namespace Engine

#else

namespace Engine {
void BrowserStorage::Mount(const std::string&) {}
bool BrowserStorage::ready() { return true; }
void BrowserStorage::Persist() {}
bool BrowserStorage::persisting() { return false; }
bool BrowserStorage::lasting() { return true; }
}  // namespace Engine

#endif
