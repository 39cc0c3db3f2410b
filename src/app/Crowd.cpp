#include "app/Crowd.h"

#include "rules/Game.h"
#include "scene/GameScene.h"
#include "scene/WorldDesign.h"
#include "spawning/PizzaSpawner.h"

namespace Brascotto {

Crowd::Crowd(GameScene& scene, int pizzas) : _game(*scene.game), _pizzas(pizzas) {
    // a judged pizza keeps its copy while it boxes up, about as long as a flight
    // lasts, so twice the crowd (and never fewer than the game's own) keeps one free
    scene.pizzaSpawner->_poolSize = pizzas + (pizzas > World::PizzaPoolSize ? pizzas : World::PizzaPoolSize);
    scene.pizzaSpawner->SharedLayers = World::PizzaPoolSize;
    scene.game->_spawnPolicy = this;
}

Crowd::~Crowd() {
    if (_game._spawnPolicy == this) _game._spawnPolicy = nullptr;
}

void Crowd::AfterFrame() {
    const auto up = static_cast<long long>(_game.spawnedPizzas().size());
    ++_frames;
    _inAir += up;
    if (_playFrames > 0 || _game.state() == Game::STATE::IDLE) {
        ++_playFrames;
        _inAirPlaying += up;
    }
}

double Crowd::meanInAir() const { return _frames > 0 ? static_cast<double>(_inAir) / _frames : 0.0; }

double Crowd::meanInAirPlaying() const {
    return _playFrames > 0 ? static_cast<double>(_inAirPlaying) / _playFrames : 0.0;
}

}  // namespace Brascotto
