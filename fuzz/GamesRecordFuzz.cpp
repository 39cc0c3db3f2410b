// The games-services record: any bytes as "games_services.json" in a data
// folder of its own.
//
// Checked: a Load either keeps the file where it is, byte for byte, or moves
// it aside whole as "games_services.json.corrupt" and starts empty; what it
// keeps reads back through Steps and BestScore as the file says; a Save of
// what was loaded keeps every top-level key the record does not know, and
// loads to the same record and saves to the same text.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "games_services/LocalGamesRecord.h"

namespace {

using Kestravel::GPG::LocalGamesRecord;

const std::string Name = "games_services.json";
// an id no input is likely to hold, to see that a record is empty
const std::string Probe = "\x01probe";

// the file's own keys taken out: what the record must keep as it found it
nlohmann::json Others(nlohmann::json file) {
    file.erase("achievements");
    file.erase("leaderboards");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    const std::vector<std::uint8_t> input = folder.Stage(Name, data, size);
    const std::string path = folder.PathOf(Name);

    LocalGamesRecord record;
    record.Load(path);
    if (folder.Names() == std::vector<std::string>{Name + ".corrupt"}) {
        // refused: kept aside whole, and the record is empty
        FUZZ_CHECK(folder.Read(Name + ".corrupt") == input);
        FUZZ_CHECK(record.Steps(Probe) == 0 && !record.BestScore(Probe));
        FUZZ_CHECK(record.Save(path));
        const nlohmann::json saved = nlohmann::json::parse(*folder.Read(Name));
        FUZZ_CHECK(saved == nlohmann::json({{"achievements", nlohmann::json::object()},
                                            {"leaderboards", nlohmann::json::object()}}));
        return 0;
    }
    FUZZ_CHECK(folder.Names() == std::vector<std::string>{Name});
    FUZZ_CHECK(folder.Read(Name) == input);

    // kept: a JSON object whose two sections hold whole numbers, read back as the file has them
    const nlohmann::json parsed = nlohmann::json::parse(std::string(input.begin(), input.end()), nullptr, false);
    FUZZ_CHECK(!parsed.is_discarded() && parsed.is_object());
    if (parsed.contains("achievements"))
        for (const auto& [id, steps] : parsed["achievements"].items()) {
            FUZZ_CHECK(steps.is_number_integer() && steps.get<std::int64_t>() >= 0);
            FUZZ_CHECK(record.Steps(id) == steps.get<std::int64_t>());
        }
    if (parsed.contains("leaderboards"))
        for (const auto& [id, best] : parsed["leaderboards"].items())
            FUZZ_CHECK(record.BestScore(id) == best.get<std::int64_t>());

    FUZZ_CHECK(record.Save(path));
    const auto first = folder.Read(Name);
    FUZZ_CHECK(first);
    const nlohmann::json saved = nlohmann::json::parse(std::string(first->begin(), first->end()), nullptr, false);
    FUZZ_CHECK(saved.is_object());
    FUZZ_CHECK(Others(saved) == Others(parsed));

    LocalGamesRecord again;
    again.Load(path);
    FUZZ_CHECK(folder.Names() == std::vector<std::string>{Name});
    FUZZ_CHECK(again.Save(path));
    FUZZ_CHECK(folder.Read(Name) == first);
    return 0;
}
