#include "rules/PersistentStats.h"

#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/Application.h"
#include "platform/Binary.h"
#include "platform/Files.h"
#include "platform/Log.h"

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
            return std::string("holds ") + std::to_string(n) + " " + Names[Parts[k]] + " from " +
                   std::to_string(from) + " " + Names[From[k]];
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

void PersistentStats::Load() {
    const std::string path = FilePath();
    _unreadFile.clear();
    // a save killed before its rename leaves its temporary, even on a first run
    Engine::Files::RemoveStaleTemporaries(path);
    std::error_code ec;
    // a first run: the counters keep their values, and no file is made until a game ends
    if (!std::filesystem::exists(path, ec)) return;

    std::vector<std::uint8_t> bytes;
    // a folder or other non-file in the way fails here too, and is reported
    if (!Engine::Files::Exists(path)) {
        Engine::Log::Line("Statistics: cannot read " + path + "; keeping the counters as they are");
        return;
    }
    // from here on the file is the player's, and a save keeps it aside unless it reads whole
    _unreadFile = path;
    std::string problem;
    if (!Engine::Files::ReadAll(path, bytes, FILE_SIZE, problem)) {
        Engine::Log::Line("Statistics: " + path + " " + problem + "; keeping the counters as they are");
        return;
    }
    if (bytes.size() < static_cast<std::size_t>(FILE_SIZE)) {
        Engine::Log::Line("Statistics: " + path + " holds " + std::to_string(bytes.size()) + " bytes, not " +
                          std::to_string(FILE_SIZE) + "; keeping the counters as they are");
        return;
    }

    // all eight or none: a read is committed only once every value is in
    std::array<std::int32_t, 8> values{};
    Engine::BinaryReader reader(bytes);
    for (std::int32_t& v : values) reader.ReadInt32(v);
    if (!reader.ok()) {
        Engine::Log::Line("Statistics: cannot decode " + path + "; keeping the counters as they are");
        return;
    }
    problem = Impossible(values);
    if (!problem.empty()) {
        Engine::Log::Line("Statistics: " + path + " " + problem + ", which no play gives; keeping the counters as they are");
        return;
    }
    const auto fields = FileFields();
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = values[i];
    _unreadFile.clear();
}

void PersistentStats::Save() {
    // kept in memory even if the write fails, so the next save still stores it
    if (HighScore < SessionScore) HighScore = SessionScore;

    Engine::BinaryWriter writer;
    for (const int* field : FileFields()) writer.WriteInt32(*field);

    const std::string path = FilePath();
    if (_unreadFile == path) {
        // a file removed since the start leaves nothing to keep
        if (Engine::Files::Exists(path)) {
            std::string error;
            const std::string aside = Engine::Files::MoveAside(path, error);
            if (aside.empty()) {
                Engine::Log::Line("Statistics: cannot keep the unread " + path + " aside (" + error +
                                  "); not saving over it");
                return;
            }
            Engine::Log::Line("Statistics: kept the unread " + path + " as " + aside + " before saving");
        }
        _unreadFile.clear();
    }
    Engine::Files::MakeFolder(Engine::Application::dataPath());
    if (!Engine::Files::WriteAtomic(path, writer.bytes()))
        Engine::Log::Line("Statistics: cannot write " + path + "; the old file is kept");
}

void PersistentStats::ResetAll() {
    for (int* field : FileFields()) *field = 0;
    _unreadFile.clear();
    ResetSessionStats();
    WholeSliceScore = 5;
    HalfSliceScore = 5;
    QuartSliceScore = 5;
}

}  // namespace Brascotto
