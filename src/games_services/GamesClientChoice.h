// Kestravel::GPG::MakeGamesClient (in LocalGamesClient.cpp): which games-services client the game's
// scene is built with. The local client, unless the program installed a maker
// of another (the network client, when a scores service is configured); every
// client is a LocalGamesClient, whose record the in-game screens list.
#pragma once

#include <functional>

namespace Engine {
class GameObject;
class Stash;
}  // namespace Engine

namespace Kestravel::GPG {

class LocalGamesClient;

using GamesClientMaker = std::function<LocalGamesClient&(Engine::GameObject&)>;

// empty: the local client again
void SetGamesClientMaker(GamesClientMaker maker);
// keeps the maker aside for a second scene (Engine::Stash), leaving the local client
void ParkGamesClientMaker(Engine::Stash& stash);
// adds the chosen client to object
LocalGamesClient& MakeGamesClient(Engine::GameObject& object);

}  // namespace Kestravel::GPG
