#include "rules/PersistentStats.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/Application.h"
#include "platform/Binary.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SharedFile.h"
#include "platform/Stash.h"

namespace Brascotto {
namespace {

// the lifetime totals in file order
std::array<int*, 8> FileFields() {
    return {&PersistentStats::PizzasSpawned, &PersistentStats::PizzasSlicedGood, &PersistentStats::PizzasSlicedBad,
            &PersistentStats::PizzasDropped, &PersistentStats::Halves,           &PersistentStats::Quarters,
            &PersistentStats::Slices,        &PersistentStats::HighScore};
}

// Why the file's eight values cannot come from any play, or empty when they
// can. Every split makes two pieces of the next size from one piece: a whole
// (a pizza launched) into halves, a half into quarters, a quarter into slices.
// So each count of pieces is even and at most twice the count of the size
// above, except where Count stopped a count at INT_MAX.
std::string Impossible(const std::array<std::int32_t, 8>& v) {
    static const char* const Names[] = {"pizzas launched", "right pizzas", "wrong pizzas", "dropped pizzas",
                                        "halves",          "quarters",     "slices",       "high score"};
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] < 0) return std::string("holds a negative count of ") + Names[i] + " (" + std::to_string(v[i]) + ")";
    // halves, quarters, slices, each with the count of the pieces they are cut from
    constexpr std::size_t Parts[] = {4, 5, 6};
    constexpr std::size_t From[] = {0, 4, 5};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::int64_t n = v[Parts[k]];
        const std::int64_t from = v[From[k]];
        if (n % 2 != 0 && n != INT_MAX)
            return std::string("holds an odd count of ") + Names[Parts[k]] + " (" + std::to_string(n) + ")";
        if (n > 2 * from)
            return std::string("holds ") + std::to_string(n) + " " + Names[Parts[k]] + " from " + std::to_string(from) +
                   " " + Names[From[k]];
    }
    return {};
}

}  // namespace

void PersistentStats::Count(int& counter, int amount) {
    const std::int64_t sum = std::int64_t{counter} + amount;
    counter = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

int PersistentStats::UpdateStats(int part) {
    const int factor = Multiplier - 1 < 1 ? 1 : Multiplier - 1;
    switch (part) {
        case PizzaPartTypes::WHOLE:
            Count(Halves, 2);
            Count(SessionHalves, 2);
            return factor * WholeSliceScore;
        case PizzaPartTypes::HALF:
            Count(Quarters, 2);
            Count(SessionQuarters, 2);
            return factor * HalfSliceScore;
        case PizzaPartTypes::QUARTER:
            Count(Slices, 2);
            Count(SessionSlices, 2);
            return factor * QuartSliceScore;
        default:
            return 0;
    }
}

void PersistentStats::ResetSessionStats() {
    SessionPizzasSpawned = 0;
    SessionPizzasSlicedGood = 0;
    SessionPizzasSlicedBad = 0;
    SessionPizzasDropped = 0;
    SessionHalves = 0;
    SessionQuarters = 0;
    SessionSlices = 0;
    SessionScore = 0;
    Multiplier = 1;
}

std::string PersistentStats::FilePath() { return Engine::Application::dataPath() + _fileName; }

namespace {

using Totals = std::array<std::int32_t, 8>;

Totals Current() {
    Totals t{};
    const auto fields = FileFields();
    for (std::size_t i = 0; i < fields.size(); ++i) t[i] = *fields[i];
    return t;
}

// the eight totals of a file's bytes, or the reason (worded to follow the path) they cannot be taken
std::string Decode(const std::vector<std::uint8_t>& bytes, Totals& values) {
    if (bytes.size() != static_cast<std::size_t>(PersistentStats::FILE_SIZE))
        return "holds " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(PersistentStats::FILE_SIZE);
    Engine::BinaryReader reader(bytes);
    for (std::int32_t& v : values) reader.ReadInt32(v);
    if (!reader.ok()) return "cannot be decoded";
    const std::string impossible = Impossible(values);
    return impossible.empty() ? impossible : impossible + ", which no play gives";
}

std::int32_t Saturated(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, INT_MAX)); }

// What another copy saved on disk, plus what this copy counted since it last
// saved (mine less saved), saturated; the best score is the better of the two.
Totals Merged(const Totals& disk, const Totals& mine, const Totals& saved) {
    Totals merged{};
    for (std::size_t i = 0; i + 1 < disk.size(); ++i)
        merged[i] = Saturated(std::int64_t{disk[i]} + (std::int64_t{mine[i]} - saved[i]));
    merged[7] = std::max(disk[7], mine[7]);
    return merged;
}

}  // namespace

void PersistentStats::Load() {
    const std::string path = FilePath();
    // a save killed before its rename leaves its temporary, even on a first run
    Engine::Files::RemoveStaleTemporaries(path);
    // whatever happens, play from here on counts on top of the counters as they are
    _saved = Current();
    const Engine::SharedFile::Found found = Engine::SharedFile::Read(path, FILE_SIZE);
    // a first run: the counters keep their values, and no file is made until a game ends
    if (found.kind == Engine::SharedFile::Found::KIND::MISSING) return;
    Totals values{};
    const std::string problem =
        found.kind == Engine::SharedFile::Found::KIND::READ ? Decode(found.bytes, values) : found.problem;
    if (!problem.empty()) {
        // the first save keeps the file aside, unless another copy mended it by then
        Engine::Log::Line("Statistics: " + path + " " + problem + "; keeping the counters as they are");
        return;
    }
    const auto fields = FileFields();
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = values[i];
    _saved = values;
}

void PersistentStats::Save() {
    // kept in memory even if the write fails, so the next save still stores it
    if (HighScore < SessionScore) HighScore = SessionScore;
    if (_ownBest < SessionScore) _ownBest = SessionScore;

    // What another copy of the game saved since this one last read or wrote the
    // file is in the file now: its totals plus this copy's unsaved play. Taken
    // when the save runs (in a browser a little later), not when it is asked for.
    struct Merge {
        Totals mine{}, saved{}, merged{};
    };
    auto m = std::make_shared<Merge>();
    Engine::SharedFile::Save save;
    save.path = FilePath();
    save.maxBytes = FILE_SIZE;
    save.who = "Statistics";
    save.merge = [m](const std::vector<std::uint8_t>* found, std::string& damage) {
        m->mine = m->merged = Current();
        m->saved = _saved;
        Totals disk{};
        if (found) damage = Decode(*found, disk);
        if (found && damage.empty()) m->merged = Merged(disk, m->mine, m->saved);
        Engine::BinaryWriter writer;
        for (const std::int32_t v : m->merged) writer.WriteInt32(v);
        return writer.bytes();
    };
    save.commit = [m] {
        const auto fields = FileFields();
        for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = m->merged[i];
        for (std::size_t i = 0; i + 1 < m->merged.size(); ++i) _ownSaved[i] += std::int64_t{m->mine[i]} - m->saved[i];
        _ownSaved[7] = _ownBest;
        _saved = m->merged;
    };
    Engine::SharedFile::Run(std::move(save));
}

void PersistentStats::Refresh() {
    const Engine::SharedFile::Found found = Engine::SharedFile::Read(FilePath(), FILE_SIZE);
    Totals disk{};
    if (found.kind != Engine::SharedFile::Found::KIND::READ || !Decode(found.bytes, disk).empty()) return;
    const Totals merged = Merged(disk, Current(), _saved);
    const auto fields = FileFields();
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = merged[i];
    _saved = disk;
}

std::array<std::int64_t, 8> PersistentStats::OwnSaved() { return _ownSaved; }

void PersistentStats::ResetAll() {
    for (int* field : FileFields()) *field = 0;
    _saved = {};
    _ownSaved = {};
    _ownBest = 0;
    ResetSessionStats();
    WholeSliceScore = 5;
    HalfSliceScore = 5;
    QuartSliceScore = 5;
}

void PersistentStats::Park(Engine::Stash& stash) {
    stash.KeepAsIs(PizzasSpawned);
    stash.KeepAsIs(PizzasSlicedGood);
    stash.KeepAsIs(PizzasSlicedBad);
    stash.KeepAsIs(PizzasDropped);
    stash.KeepAsIs(Halves);
    stash.KeepAsIs(Quarters);
    stash.KeepAsIs(Slices);
    stash.KeepAsIs(HighScore);
    stash.KeepAsIs(SessionPizzasSpawned);
    stash.KeepAsIs(SessionPizzasSlicedGood);
    stash.KeepAsIs(SessionPizzasSlicedBad);
    stash.KeepAsIs(SessionPizzasDropped);
    stash.KeepAsIs(SessionHalves);
    stash.KeepAsIs(SessionQuarters);
    stash.KeepAsIs(SessionSlices);
    stash.KeepAsIs(SessionScore);
    stash.KeepAsIs(Multiplier);
    stash.KeepAsIs(_saved);
    stash.KeepAsIs(_ownSaved);
    stash.KeepAsIs(_ownBest);
    stash.KeepAsIs(WholeSliceScore);
    stash.KeepAsIs(HalfSliceScore);
    stash.KeepAsIs(QuartSliceScore);
    // fresh as a new process has them
    ResetAll();
}
}  // namespace Brascotto
