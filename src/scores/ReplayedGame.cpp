#include "scores/ReplayedGame.h"

#include "scores/Codec.h"

namespace Scores {

using nlohmann::json;

std::optional<std::int64_t> Figure(const json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
}

const json& LastGame(const json& summary) {
    static const json none = json::object();
    const auto it = summary.find("last_game");
    return it != summary.end() && it->is_object() ? *it : none;
}

std::optional<GameFigures> FiguresOf(const json& summary) {
    GameFigures f;
    std::int64_t* into[] = {&f.score, &f.good, &f.bad, &f.dropped, &f.halves, &f.quarters, &f.slices};
    for (std::size_t i = 0; i < std::size(FIGURE_KEYS); ++i) {
        const auto v = Figure(LastGame(summary), FIGURE_KEYS[i]);
        if (!v) return std::nullopt;
        *into[i] = *v;
    }
    return f;
}

namespace {

// A recording's header field at offset (a little-endian uint32). Read only
// once the game has replayed the recording, which checked its header whole.
std::optional<std::uint32_t> HeaderWord(const std::string& recording, std::size_t offset) {
    if (recording.size() < offset + 4) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(recording[offset + static_cast<std::size_t>(i)]);
    return v;
}
constexpr std::size_t RULES_OFFSET = 12;
constexpr std::size_t SEED_OFFSET = 16;

}  // namespace

// A recording proves its last game. Copies of one recording whose bytes
// differ where play does not look (idle frames added after the game over,
// say) replay to the same game: keyed on the seed, the rules, the game's
// place in the session and its figures, such a copy is a duplicate, and a
// game counts once however it is dressed.
std::string GameKey(const json& summary, const std::string& recording) {
    std::string key = "seed=" + std::to_string(HeaderWord(recording, SEED_OFFSET).value_or(0)) +
                      ";rules=" + std::to_string(HeaderWord(recording, RULES_OFFSET).value_or(0)) +
                      ";games=" + std::to_string(Figure(summary, "games").value_or(0));
    for (const char* k : {"spawned", "score", "good", "bad", "dropped", "halves", "quarters", "slices"})
        key += std::string(";") + k + "=" + std::to_string(Figure(LastGame(summary), k).value_or(-1));
    return ToHex(Sha256(key));
}

}  // namespace Scores
