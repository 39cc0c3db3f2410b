// The settings file: any bytes as "settings.json" in a data folder of its own.
//
// Checked: a Load either keeps the file where it is, byte for byte, or moves
// it aside whole as "settings.json.corrupt" and starts empty; what it keeps
// reads back through the getters as the file says; and a Save of what was
// loaded gives a file that loads to the same store and saves to the same text.
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "platform/Application.h"
#include "platform/Settings.h"

namespace {

using Engine::Settings;

// a key no input is likely to hold, to see that a store is empty
const std::string Probe = "\x01probe";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    const std::vector<std::uint8_t> input = folder.Stage("settings.json", data, size);
    Engine::Application::SetDataPath(folder.path());

    Settings::Load();
    const std::vector<std::string> names = folder.Names();
    if (names == std::vector<std::string>{"settings.json.corrupt"}) {
        // refused: kept aside whole, and the store is empty
        FUZZ_CHECK(folder.Read("settings.json.corrupt") == input);
        FUZZ_CHECK(!Settings::HasKey(Probe));
        FUZZ_CHECK(Settings::Save());
        FUZZ_CHECK(nlohmann::json::parse(*folder.Read("settings.json")) == nlohmann::json::object());
        return 0;
    }
    FUZZ_CHECK(names == std::vector<std::string>{"settings.json"});
    FUZZ_CHECK(folder.Read("settings.json") == input);

    // kept: every value reads back as the file has it
    const std::string text(input.begin(), input.end());
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    const bool accepted = !parsed.is_discarded() && parsed.is_object();
    if (accepted) {
        for (const auto& [key, value] : parsed.items()) {
            FUZZ_CHECK(Settings::HasKey(key));
            if (value.is_string()) {
                FUZZ_CHECK(Settings::GetString(key, Probe) == value.get<std::string>());
                FUZZ_CHECK(Settings::GetInt(key, 7) == 7);
            } else {
                // Load lets through only strings and ints that fit
                FUZZ_CHECK(value.is_number_integer());
                const auto wide = value.is_number_unsigned() ? static_cast<long long>(value.get<std::uint64_t>())
                                                             : value.get<std::int64_t>();
                FUZZ_CHECK(wide >= INT_MIN && wide <= INT_MAX);
                FUZZ_CHECK(Settings::GetInt(key, 0) == static_cast<int>(wide));
                FUZZ_CHECK(Settings::GetString(key, Probe) == Probe);
            }
        }
    }
    if (!accepted || !parsed.contains(Probe)) FUZZ_CHECK(!Settings::HasKey(Probe));
    // a file left in place but not taken (one that could not be moved aside) may refuse saving
    if (!Settings::Save()) {
        FUZZ_CHECK(!accepted);
        FUZZ_CHECK(folder.Read("settings.json") == input);
        return 0;
    }
    // saving over a file that was neither taken nor moved aside loses it
    FUZZ_CHECK(accepted);

    const auto first = folder.Read("settings.json");
    FUZZ_CHECK(first);
    Settings::Load();
    FUZZ_CHECK(folder.Names() == std::vector<std::string>{"settings.json"});
    FUZZ_CHECK(Settings::Save());
    FUZZ_CHECK(folder.Read("settings.json") == first);
    if (accepted) FUZZ_CHECK(nlohmann::json::parse(std::string(first->begin(), first->end())) == parsed);
    return 0;
}
