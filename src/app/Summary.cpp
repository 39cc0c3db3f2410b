#include "app/Summary.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/Crowd.h"
#include "app/Recording.h"
#include "flow/Main.h"
#include "rules/Game.h"
#include "rules/PersistentStats.h"

namespace Brascotto {

std::string SummaryLine(int frames, double seconds, const Main* flow, const Game* game, int strokes,
                        const Crowd* crowd) {
    return Summary(frames, seconds, flow, game, strokes, crowd).dump();
}

nlohmann::ordered_json Summary(int frames, double seconds, const Main* flow, const Game* game, int strokes,
                               const Crowd* crowd) {
    using S = PersistentStats;
    nlohmann::ordered_json j;
    j["frames"] = frames;
    // to the millisecond: the frame time is a float, its sum carries noise in the last digits
    j["seconds"] = std::round(seconds * 1000) / 1000;
    j["games"] = flow ? flow->gamesStarted() : 0;
    j["state"] = flow ? flow->stateName() : "LIMBO";
    j["level"] = game ? game->levelIndex() : 0;
    j["wave"] = game ? game->waveIndex() : 0;
    j["waves"] = game ? game->wavesCompleted() : 0;
    j["score"] = S::SessionScore;
    j["high_score"] = S::HighScore;
    j["lives"] = game ? game->lives() : 0;
    // Lifetime totals so far, the game in progress included: play counts into
    // them at once, while the statistics file gets them only at game over.
    j["spawned"] = S::PizzasSpawned;
    j["good"] = S::PizzasSlicedGood;
    j["bad"] = S::PizzasSlicedBad;
    j["dropped"] = S::PizzasDropped;
    j["halves"] = S::Halves;
    j["quarters"] = S::Quarters;
    j["slices"] = S::Slices;
    // What this copy's game overs added to the statistics file: with other
    // copies sharing the data folder, the file's totals are the sum of theirs.
    const auto own = S::OwnSaved();
    nlohmann::ordered_json saved;
    const char* const names[] = {"spawned", "good", "bad", "dropped", "halves", "quarters", "slices", "high_score"};
    for (std::size_t i = 0; i < own.size(); ++i) saved[names[i]] = own[i];
    j["saved"] = saved;
    j["strokes"] = strokes;
    if (crowd) {
        // to a hundredth: what tells a crowded run from a thin one
        j["crowd"] = crowd->pizzas();
        j["air"] = std::round(crowd->meanInAir() * 100) / 100;
        j["air_playing"] = std::round(crowd->meanInAirPlaying() * 100) / 100;
        j["play_frames"] = crowd->playFrames();
    }
    return j;
}

nlohmann::ordered_json ReplaySummary(int frames, double seconds, const Main* flow, const Game* game) {
    using S = PersistentStats;
    nlohmann::ordered_json j = Summary(frames, seconds, flow, game, 0);
    j["replay"] = true;
    j["rules"] = Recording::RULES_VERSION;
    j["last_game"] = {{"score", S::SessionScore},           {"spawned", S::SessionPizzasSpawned},
                      {"good", S::SessionPizzasSlicedGood}, {"bad", S::SessionPizzasSlicedBad},
                      {"dropped", S::SessionPizzasDropped}, {"halves", S::SessionHalves},
                      {"quarters", S::SessionQuarters},     {"slices", S::SessionSlices}};
    return j;
}

}  // namespace Brascotto
