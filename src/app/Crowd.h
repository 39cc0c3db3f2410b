// Crowd: the measuring mode of --crowd N, the real game with N pizzas in the
// air at all times.
//
// Made before the scene's first frame, it sizes the pizza spawner's pool for
// N pizzas in the air and as many again boxing up, lets the copies past the
// game's own take the pizza layers in turn (the slicers cut those layers only)
// and is the game's spawn policy: N kept up, no lives lost. After every frame it
// counts the pizzas in the air, over the whole run and over the frames since
// the first game began to play, so a figure measured in this mode says how
// crowded its frames really were.
#pragma once

#include "rules/SpawnPolicy.h"

namespace Brascotto {

class Game;
struct GameScene;

class Crowd : public SpawnPolicy {
public:
    static constexpr int MIN = 1;
    static constexpr int MAX = 40;

    // pizzas in [MIN, MAX]; installs itself as the game's spawn policy until it goes
    Crowd(GameScene& scene, int pizzas);
    ~Crowd() override;
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // once after every frame
    void AfterFrame();

    // the policy: N pizzas in the air instead of the waves' launches, no lives lost
    bool WaveLaunches() const override { return false; }
    int KeepInAir() const override { return _pizzas; }
    bool CostsLives() const override { return false; }

    // queries
    int pizzas() const { return _pizzas; }
    int frames() const { return _frames; }
    // frames since the first frame a game played in, that one included; 0 before it
    int playFrames() const { return _playFrames; }
    // the mean number of pizzas in the air over all frames, and over the frames of play; 0 without frames
    double meanInAir() const;
    double meanInAirPlaying() const;

private:
    Game& _game;
    int _pizzas;
    int _frames = 0;
    int _playFrames = 0;
    // sums of the per-frame count of pizzas in the air, over all frames and over the frames of play
    long long _inAir = 0;
    long long _inAirPlaying = 0;
};

}  // namespace Brascotto
