// Stored settings: int and string values by key, kept as a JSON file in the data folder.
//
// The file is written atomically (temporary file, flush, rename), so a crash
// while saving leaves the old file whole; the temporary such a crash leaves
// behind is removed by the next Load. A missing file is an empty store. An
// unreadable or corrupt file (larger than MAX_FILE_BYTES, not JSON, not an
// object, a value that is neither an int nor a string) is moved aside to
// "settings.json.corrupt" (or ".corrupt-1", ".corrupt-2", ...; only the newest
// CORRUPT_COPIES_KEPT stay), reported on the log, and the store starts empty:
// it is never silently overwritten and never crashes the game. If it cannot be
// moved aside, Save refuses to write over it.
//
// The first access loads the store when Load was not called yet. Keys this
// program does not know are kept and written back unchanged. Changes reach
// the disk only through Save. Other copies of the program may share the file:
// Save lays the keys this copy set or deleted since its last load or save
// over the file as it is then, under the data folder's lock
// (Engine::SharedFile), so each key holds its last change; the store keeps
// this copy's own values until Refresh takes the other copies'.
#pragma once

#include <cstddef>
#include <string>

namespace Engine {

class Stash;

class Settings {
public:
    // keeps the store aside (Engine::Stash); the next access loads it afresh from the data folder
    static void Park(Stash& stash);
    // a few keys of ints and short strings; anything larger is not ours
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;
    // how many damaged files stay aside: the newest; older ones are removed
    static constexpr std::size_t CORRUPT_COPIES_KEPT = 3;

    // the default when the key is absent or holds a string
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    // the default when the key is absent or holds an int
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // writes the store to disk, creating the data folder when missing; false
    // (and a log line) when it could not
    static bool Save();

    // Takes what other copies saved since this copy last loaded or saved,
    // keeping this copy's unsaved changes over it; writes nothing. A missing
    // or damaged file changes nothing. For a read that must see every copy's
    // last change (under the folder's lock, Engine::FolderLock).
    static void Refresh();
    // (Re)loads the store from the file "settings.json" in the data folder.
    // Called at start-up after the data folder is known; tests call it again.
    static void Load();
    // the file the store lives in
    static std::string FilePath();
};

}  // namespace Engine
