// Stored settings: int and string values by key, kept as a JSON file in the data folder.
//
// The file is written atomically (temporary file, flush, rename), so a crash
// while saving leaves the old file whole. A missing file is an empty store. An
// unreadable or corrupt file (not JSON, not an object, a value that is neither
// an int nor a string) is moved aside to "settings.json.corrupt" (or
// ".corrupt-1", ".corrupt-2", ... when that name is taken), reported on the
// log, and the store starts empty: it is never silently overwritten and never
// crashes the game. If it cannot be moved aside, Save refuses to write over it.
//
// The first access loads the store when Load was not called yet. Keys this
// program does not know are kept and written back unchanged. Changes reach
// the disk only through Save.
#pragma once

#include <string>

namespace Engine {

class Settings {
public:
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

    // (Re)loads the store from the file "settings.json" in the data folder.
    // Called at start-up after the data folder is known; tests call it again.
    static void Load();
    // the file the store lives in
    static std::string FilePath();
};

}  // namespace Engine
