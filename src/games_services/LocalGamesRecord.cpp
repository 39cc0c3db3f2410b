#include "games_services/LocalGamesRecord.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/Files.h"
#include "platform/JsonBrief.h"
#include "platform/Log.h"

namespace Kestravel::GPG {
namespace fs = std::filesystem;
namespace {

constexpr const char* ACHIEVEMENTS = "achievements";
constexpr const char* LEADERBOARDS = "leaderboards";
constexpr const char* SCORES = "scores";

std::optional<std::int64_t> AsInt64(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    return std::nullopt;
}

// Fills out from one section of the file; what is wrong with it, or "" when it is fine.
std::string ReadSection(const nlohmann::json& file, const char* name, bool stepsOnly,
                        std::map<std::string, std::int64_t>& out) {
    const auto it = file.find(name);
    if (it == file.end()) return {};
    if (!it->is_object()) return std::string("has \"") + name + "\" that is not an object";
    for (const auto& [id, value] : it->items()) {
        const auto number = AsInt64(value);
        if (!number || (stepsOnly && *number < 0))
            return std::string("has ") + name + " " + Engine::JsonBrief(id) + " = " + Engine::JsonBrief(value) +
                   (stepsOnly ? ", not a whole number from 0 up" : ", not a whole number");
        out[id] = *number;
    }
    return {};
}

// the "scores" section: per board, an array of [score, date] pairs
std::string ReadScores(const nlohmann::json& file, std::map<std::string, std::vector<LocalGamesRecord::Score>>& out) {
    const auto it = file.find(SCORES);
    if (it == file.end()) return {};
    if (!it->is_object()) return std::string("has \"") + SCORES + "\" that is not an object";
    for (const auto& [id, list] : it->items()) {
        if (!list.is_array()) return std::string("has scores ") + Engine::JsonBrief(id) + " that is not an array";
        std::vector<LocalGamesRecord::Score>& scores = out[id];
        for (const auto& entry : list) {
            const auto number = entry.is_array() && entry.size() == 2 ? AsInt64(entry[0]) : std::nullopt;
            if (!number || !entry[1].is_string())
                return std::string("has scores ") + Engine::JsonBrief(id) + " entry " + Engine::JsonBrief(entry) +
                       ", not [whole number, date]";
            scores.push_back({*number, entry[1].get<std::string>()});
        }
        // a hand-edited list may come unsorted or long: the best first, and only as many as are kept
        std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
        if (scores.size() > LocalGamesRecord::MAX_SCORES) scores.resize(LocalGamesRecord::MAX_SCORES);
    }
    return {};
}

}  // namespace

void LocalGamesRecord::Load(const std::string& path) {
    Clear();
    _mustNotSave = false;
    // a save killed before its rename leaves its temporary, even on a first run
    Engine::Files::RemoveStaleTemporaries(path);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return;  // nothing sent yet

    std::string problem;
    std::string text;
    nlohmann::json parsed;
    if (Engine::Files::ReadText(path, text, MAX_FILE_BYTES, problem)) {
        parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) problem = "is not valid JSON";
        else if (!parsed.is_object()) problem = std::string("holds a JSON ") + parsed.type_name() + ", not an object";
        if (problem.empty()) problem = ReadSection(parsed, ACHIEVEMENTS, true, _steps);
        if (problem.empty()) problem = ReadSection(parsed, LEADERBOARDS, false, _best);
        if (problem.empty()) problem = ReadScores(parsed, _scores);
    }
    if (problem.empty()) return;

    Clear();
    std::string error;
    const std::string aside = Engine::Files::MoveAside(path, error);
    if (aside.empty()) {
        _mustNotSave = true;
        Engine::Log::Line("Games services: " + path + " " + problem + " and could not be moved aside (" + error +
                          "); starting empty and leaving the file alone: progress will not be saved");
        return;
    }
    Engine::Log::Line("Games services: " + path + " " + problem + "; kept it as " + aside + " and starting empty");
}

bool LocalGamesRecord::Save(const std::string& path) const {
    if (_mustNotSave) {
        Engine::Log::Line("Games services: not saving over the damaged " + path + ", which could not be moved aside");
        return false;
    }
    const std::string folder = fs::path(path).parent_path().string();
    if (!folder.empty() && !Engine::Files::MakeFolder(folder)) {
        Engine::Log::Line("Games services: could not create the data folder " + folder);
        return false;
    }
    nlohmann::json file = nlohmann::json::object();
    file[ACHIEVEMENTS] = _steps;
    file[LEADERBOARDS] = _best;
    nlohmann::json scores = nlohmann::json::object();
    for (const auto& [id, list] : _scores) {
        nlohmann::json entries = nlohmann::json::array();
        for (const Score& s : list) entries.push_back({s.score, s.date});
        scores[id] = std::move(entries);
    }
    file[SCORES] = std::move(scores);
    // an id with invalid UTF-8 is written with U+FFFD rather than failing the save
    const std::string text = file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!Engine::Files::WriteAtomic(path, text)) {
        Engine::Log::Line("Games services: could not write " + path);
        return false;
    }
    return true;
}

bool LocalGamesRecord::AddSteps(const std::string& achievementId, int steps) {
    if (steps < 1) return false;
    std::int64_t& have = _steps[achievementId];
    const std::int64_t room = std::numeric_limits<std::int64_t>::max() - have;
    have = steps > room ? std::numeric_limits<std::int64_t>::max() : have + steps;
    return true;
}

bool LocalGamesRecord::SubmitScore(const std::string& leaderboardId, std::int64_t score, const std::string& date) {
    bool changed = false;
    const auto it = _best.find(leaderboardId);
    if (it == _best.end() || it->second < score) {
        _best[leaderboardId] = score;
        changed = true;
    }
    if (score <= 0) return changed;
    // the same score reported again (the best is reported after every game) is the same entry
    std::vector<Score>& list = _scores[leaderboardId];
    if (std::any_of(list.begin(), list.end(), [score](const Score& s) { return s.score == score; })) return changed;
    const auto at = std::find_if(list.begin(), list.end(), [score](const Score& s) { return s.score < score; });
    if (at == list.end() && list.size() >= MAX_SCORES) return changed;
    list.insert(at, Score{score, date});
    if (list.size() > MAX_SCORES) list.resize(MAX_SCORES);
    return true;
}

const std::vector<LocalGamesRecord::Score>& LocalGamesRecord::Scores(const std::string& leaderboardId) const {
    static const std::vector<Score> none;
    const auto it = _scores.find(leaderboardId);
    return it == _scores.end() ? none : it->second;
}

void LocalGamesRecord::Clear() {
    _steps.clear();
    _best.clear();
    _scores.clear();
}

std::int64_t LocalGamesRecord::Steps(const std::string& achievementId) const {
    const auto it = _steps.find(achievementId);
    return it == _steps.end() ? 0 : it->second;
}

std::optional<std::int64_t> LocalGamesRecord::BestScore(const std::string& leaderboardId) const {
    const auto it = _best.find(leaderboardId);
    if (it == _best.end()) return std::nullopt;
    return it->second;
}

}  // namespace Kestravel::GPG
