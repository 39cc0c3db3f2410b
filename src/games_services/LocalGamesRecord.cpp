#include "games_services/LocalGamesRecord.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/JsonBrief.h"
#include "platform/Log.h"
#include "platform/SharedFile.h"

namespace Kestravel::GPG {
namespace {

constexpr const char* ACHIEVEMENTS = "achievements";
constexpr const char* LEADERBOARDS = "leaderboards";
constexpr const char* SCORES = "scores";
using Score = LocalGamesRecord::Score;
using ScoreLists = std::map<std::string, std::vector<Score>>;

std::optional<std::int64_t> AsInt64(const nlohmann::json& v) {
    // The library counts unsigned values as integers too, so this test has to come first:
    // 9223372036854775808 would pass the plain integer test below and wrap to a negative number. A
    // fraction, or 3.0, passes neither test and gives nullopt.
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
    // An absent section is no fault and leaves out as it was.
    if (it == file.end()) return {};
    if (!it->is_object()) return std::string("has \"") + name + "\" that is not an object";
    for (const auto& [id, value] : it->items()) {
        const auto number = AsInt64(value);
        // Entries stored before a bad one stay in out, so the caller has to clear it on a problem.
        if (!number || (stepsOnly && *number < 0))
            return std::string("has ") + name + " " + Engine::JsonBrief(id) + " = " + Engine::JsonBrief(value) +
                   (stepsOnly ? ", not a whole number from 0 up" : ", not a whole number");
        out[id] = *number;
    }
    return {};
}

// the "scores" section: per board, an array of [score, date] pairs
std::string ReadScores(const nlohmann::json& file, ScoreLists& out) {
    const auto it = file.find(SCORES);
    if (it == file.end()) return {};
    if (!it->is_object()) return std::string("has \"") + SCORES + "\" that is not an object";
    for (const auto& [id, list] : it->items()) {
        if (!list.is_array()) return std::string("has scores ") + Engine::JsonBrief(id) + " that is not an array";
        std::vector<Score>& scores = out[id];
        for (const auto& entry : list) {
            const auto number = entry.is_array() && entry.size() == 2 ? AsInt64(entry[0]) : std::nullopt;
            if (!number || !entry[1].is_string())
                return std::string("has scores ") + Engine::JsonBrief(id) + " entry " + Engine::JsonBrief(entry) +
                       ", not [whole number, date]";
            scores.push_back({*number, entry[1].get<std::string>()});
        }
        // a hand-edited list may come unsorted or long: the best first, and only as many as are kept
        std::stable_sort(scores.begin(), scores.end(),
                         [](const Score& a, const Score& b) { return a.score > b.score; });
        if (scores.size() > LocalGamesRecord::MAX_SCORES) scores.resize(LocalGamesRecord::MAX_SCORES);
    }
    return {};
}

nlohmann::json ScoresJson(const ScoreLists& lists) {
    nlohmann::json scores = nlohmann::json::object();
    for (const auto& [id, list] : lists) {
        nlohmann::json entries = nlohmann::json::array();
        for (const Score& s : list) entries.push_back({s.score, s.date});
        scores[id] = std::move(entries);
    }
    return scores;
}

// A score above 0 not listed yet goes into the best-first list with its day,
// which keeps MAX_SCORES; true when it went in. The same score again is the
// same entry (the best is reported after every game), with its first day.
bool Insert(std::vector<Score>& list, std::int64_t score, const std::string& date) {
    if (score <= 0) return false;
    if (std::any_of(list.begin(), list.end(), [score](const Score& s) { return s.score == score; })) return false;
    const auto at = std::find_if(list.begin(), list.end(), [score](const Score& s) { return s.score < score; });
    if (at == list.end() && list.size() >= LocalGamesRecord::MAX_SCORES) return false;
    list.insert(at, Score{score, date});
    if (list.size() > LocalGamesRecord::MAX_SCORES) list.resize(LocalGamesRecord::MAX_SCORES);
    return true;
}

// the record in a file's text: its steps, best scores, best games and the keys it does not know
struct Parsed {
    std::map<std::string, std::int64_t> steps, best;
    ScoreLists scores;
    nlohmann::json others = nlohmann::json::object();
};

// what is wrong with the text, or "" when into holds it
std::string Parse(const std::string& text, Parsed& into) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return "is not valid JSON";
    if (!parsed.is_object()) return std::string("holds a JSON ") + parsed.type_name() + ", not an object";
    std::string problem = ReadSection(parsed, ACHIEVEMENTS, true, into.steps);
    if (problem.empty()) problem = ReadSection(parsed, LEADERBOARDS, false, into.best);
    if (problem.empty()) problem = ReadScores(parsed, into.scores);
    if (!problem.empty()) return problem;
    parsed.erase(ACHIEVEMENTS);
    parsed.erase(LEADERBOARDS);
    parsed.erase(SCORES);
    into.others = std::move(parsed);
    return {};
}

std::int64_t SaturatedSum(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    return b > top - a ? top : a + b;
}

}  // namespace

void LocalGamesRecord::Load(const std::string& path) {
    Clear();
    _others = nlohmann::json::object();
    _mustNotSave = false;
    // a save killed before its rename leaves its temporary, even on a first run
    Engine::Files::RemoveStaleTemporaries(path);
    const Engine::SharedFile::Found found = Engine::SharedFile::Read(path, MAX_FILE_BYTES);
    if (found.kind == Engine::SharedFile::Found::KIND::MISSING) return;  // nothing sent yet

    std::string problem = found.problem;
    Parsed parsed;
    if (found.kind == Engine::SharedFile::Found::KIND::READ)
        problem = Parse(std::string(found.bytes.begin(), found.bytes.end()), parsed);
    if (problem.empty()) {
        _steps = _savedSteps = std::move(parsed.steps);
        _best = std::move(parsed.best);
        _scores = std::move(parsed.scores);
        _others = std::move(parsed.others);
        return;
    }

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

bool LocalGamesRecord::Save(const std::string& path) {
    if (_mustNotSave) {
        Engine::Log::Line("Games services: not saving over the damaged " + path + ", which could not be moved aside");
        return false;
    }
    // Another copy of the game may have saved since: the file's steps plus the
    // steps added here since the last load or save, the better of each score,
    // and the keys this program does not know as the file has them.
    // (In a browser the save runs a little later, inside the page's Web Lock;
    // the record lives with its client, which lives as long as the page.)
    auto merged = std::make_shared<Parsed>();
    Engine::SharedFile::Save save;
    save.path = path;
    save.maxBytes = MAX_FILE_BYTES;
    save.who = "Games services";
    save.merge = [this, merged](const std::vector<std::uint8_t>* found, std::string& damage) {
        Parsed disk;
        if (found) damage = Parse(std::string(found->begin(), found->end()), disk);
        if (!found || !damage.empty()) {
            // nothing to merge with: what this copy holds
            disk = Parsed();
            disk.others = _others;
        }
        for (const auto& [id, steps] : _steps) {
            const auto saved = _savedSteps.find(id);
            const std::int64_t added = steps - (saved == _savedSteps.end() ? 0 : saved->second);
            if (added > 0 || !disk.steps.count(id))
                disk.steps[id] = SaturatedSum(disk.steps[id], std::max<std::int64_t>(added, 0));
        }
        for (const auto& [id, best] : _best) {
            const auto it = disk.best.find(id);
            if (it == disk.best.end() || it->second < best) disk.best[id] = best;
        }
        // the best games of both, each score once with the day the file had for it
        for (const auto& [id, list] : _scores)
            for (const Score& s : list) Insert(disk.scores[id], s.score, s.date);
        nlohmann::json file = disk.others;
        file[ACHIEVEMENTS] = disk.steps;
        file[LEADERBOARDS] = disk.best;
        file[SCORES] = ScoresJson(disk.scores);
        *merged = std::move(disk);
        // an id with invalid UTF-8 is written with U+FFFD rather than failing the save
        const std::string text = file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    save.commit = [this, merged] {
        _steps = _savedSteps = merged->steps;
        _best = merged->best;
        _scores = merged->scores;
        _others = merged->others;
    };
    return Engine::SharedFile::Run(std::move(save));
}

bool LocalGamesRecord::AddSteps(const std::string& achievementId, int steps) {
    if (steps < 1) return false;
    std::int64_t& have = _steps[achievementId];
    // Subtracting from the maximum cannot overflow because stored steps are never negative. With 2
    // left below the maximum, adding 5 finds room for 2 and stops at the maximum; a new id starts
    // from 0.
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
    return Insert(_scores[leaderboardId], score, date) || changed;
}

const std::vector<LocalGamesRecord::Score>& LocalGamesRecord::Scores(const std::string& leaderboardId) const {
    static const std::vector<Score> none;
    const auto it = _scores.find(leaderboardId);
    return it == _scores.end() ? none : it->second;
}

void LocalGamesRecord::Clear() {
    _steps.clear();
    _savedSteps.clear();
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
