// Kestravel::GPG::LocalGamesRecord: what the local games client has been
// sent, kept as a JSON file in the data folder:
//
//   {"achievements": {"<id>": steps, ...}, "leaderboards": {"<id>": best score, ...}}
//
// Steps are whole numbers from 0 up; scores any 64-bit whole number. A missing
// file is an empty record. A file that cannot be read, is larger than
// MAX_FILE_BYTES, is not JSON of that
// shape, or holds a value of the wrong kind (or is not a regular file at all)
// is moved aside (Files::MoveAside), reported on the log, and the record
// starts empty; if it cannot be moved aside, Save refuses to write over it.
// Top-level keys other than these two are kept as they are and written back.
//
// Other copies of the game may share the file: Save merges under the data
// folder's lock (Engine::SharedFile) the file's steps with the steps added
// here since the last Load or Save, and keeps the better of each score; the
// record then holds the merged figures. Writes are atomic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Kestravel::GPG {

class LocalGamesRecord {
public:
    // appended to the data folder
    static inline const std::string FILE_NAME = "/games_services.json";
    // a handful of ids and numbers; a larger file is refused unread
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;

    // operations
    // (re)reads the record from path; see the banner for damaged files
    void Load(const std::string& path);
    // false (and a log line) when nothing was written
    bool Save(const std::string& path);
    // adds steps (saturating); steps below 1 change nothing and return false
    bool AddSteps(const std::string& achievementId, int steps);
    // keeps the better of the stored and the given score; true when it was better
    bool SubmitScore(const std::string& leaderboardId, std::int64_t score);
    void Clear();

    // queries
    // 0 for an id never incremented
    std::int64_t Steps(const std::string& achievementId) const;
    // empty for a leaderboard never reported to
    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;

private:
    // every value >= 0
    std::map<std::string, std::int64_t> _steps;
    // the steps as last read from or written to the file
    std::map<std::string, std::int64_t> _savedSteps;
    std::map<std::string, std::int64_t> _best;
    // the file's other top-level keys, kept for the next save
    nlohmann::json _others = nlohmann::json::object();
    // a damaged file could not be moved aside: saving would destroy it
    bool _mustNotSave = false;
};

}  // namespace Kestravel::GPG
