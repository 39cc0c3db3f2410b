// The statistics file: any bytes as "stats.bin" in a data folder of its own.
//
// Checked: Load never writes (the folder holds the same one file with the
// same bytes); it either changes all eight totals or none of them; the totals
// it leaves survive a Save and a second Load unchanged; and when the first
// Load kept none of the file, the Save after it keeps the file's bytes aside
// rather than writing over them.
#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "platform/Application.h"
#include "rules/PersistentStats.h"

namespace {

using Brascotto::PersistentStats;

std::array<int*, 8> Totals() {
    return {&PersistentStats::PizzasSpawned, &PersistentStats::PizzasSlicedGood, &PersistentStats::PizzasSlicedBad,
            &PersistentStats::PizzasDropped, &PersistentStats::Halves,           &PersistentStats::Quarters,
            &PersistentStats::Slices,        &PersistentStats::HighScore};
}

std::array<int, 8> Read() {
    std::array<int, 8> values{};
    const auto totals = Totals();
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = *totals[i];
    return values;
}

// Two different starting sets: a total the load kept differs between them,
// one it took from the file does not. B is a set a file may hold (no
// negative count, even counts of pieces, each at most twice the size above),
// so the file saved from it is read back.
constexpr std::array<int, 8> StartA = {-1000001, -1000002, -1000003, -1000004, -1000005, -1000006, -1000007, -1000008};
constexpr std::array<int, 8> StartB = {2000001, 2000002, 2000003, 2000004, 2000006, 2000008, 2000010, 2000012};

void Set(const std::array<int, 8>& values) {
    const auto totals = Totals();
    for (std::size_t i = 0; i < totals.size(); ++i) *totals[i] = values[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    const std::vector<std::uint8_t> input = folder.Stage("stats.bin", data, size);
    Engine::Application::SetDataPath(folder.path());

    PersistentStats::ResetAll();
    std::array<std::array<int, 8>, 2> results{};
    for (std::size_t run = 0; run < 2; ++run) {
        Set(run == 0 ? StartA : StartB);
        PersistentStats::Load();
        FUZZ_CHECK(folder.Names() == std::vector<std::string>{"stats.bin"});
        FUZZ_CHECK(folder.Read("stats.bin") == input);
        results[run] = Read();
    }
    const std::array<int, 8>& loaded = results[1];
    const bool tookFile = results[0] == results[1];
    FUZZ_CHECK(tookFile || (results[0] == StartA && results[1] == StartB));

    // no session score may raise the high score here: the round trip is the file's alone
    PersistentStats::SessionScore = INT_MIN;
    PersistentStats::Save();
    const auto saved = folder.Read("stats.bin");
    FUZZ_CHECK(saved && saved->size() == static_cast<std::size_t>(PersistentStats::FILE_SIZE));
    if (!tookFile) {
        // nothing taken from the file: its bytes must still be somewhere
        const auto aside = folder.Read("stats.bin.corrupt");
        FUZZ_CHECK(aside == input || saved == input);
    }

    Set(StartA);
    PersistentStats::Load();
    FUZZ_CHECK(Read() == loaded);
    return 0;
}
