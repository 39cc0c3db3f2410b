#include "rules/PersistentStats.h"

#include <array>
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

}  // namespace

int PersistentStats::UpdateStats(int part) {
    const int factor = Multiplier - 1 < 1 ? 1 : Multiplier - 1;
    switch (part) {
        case PizzaPartTypes::WHOLE:
            Halves += 2;
            SessionHalves += 2;
            return factor * WholeSliceScore;
        case PizzaPartTypes::HALF:
            Quarters += 2;
            SessionQuarters += 2;
            return factor * HalfSliceScore;
        case PizzaPartTypes::QUARTER:
            Slices += 2;
            SessionSlices += 2;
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
    if (!Engine::Files::ReadAll(path, bytes)) {
        Engine::Log::Line("Statistics: cannot read " + path + "; keeping the counters as they are");
        return;
    }
    if (bytes.size() < static_cast<std::size_t>(FILE_SIZE)) {
        Engine::Log::Line("Statistics: " + path + " holds " + std::to_string(bytes.size()) + " bytes, not " +
                          std::to_string(FILE_SIZE) + "; keeping the counters as they are");
        return;
    }
    if (bytes.size() > static_cast<std::size_t>(FILE_SIZE))
        Engine::Log::Line("Statistics: " + path + " holds " + std::to_string(bytes.size()) +
                          " bytes; reading the first " + std::to_string(FILE_SIZE));

    // all eight or none: a read is committed only once every value is in
    std::array<std::int32_t, 8> values{};
    Engine::BinaryReader reader(bytes);
    for (std::int32_t& v : values) reader.ReadInt32(v);
    if (!reader.ok()) {
        Engine::Log::Line("Statistics: cannot decode " + path + "; keeping the counters as they are");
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
