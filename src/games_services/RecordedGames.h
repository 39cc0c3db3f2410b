// Brascotto::RecordedGames: what the leaderboard screen asks of the program
// to play a recorded game back ("watch"). The program registers one
// (src/app/Watcher.h); with none registered, no row offers to be watched.
//
// A row names its game by an id: the recording id a shared board gives each
// entry, or OWN_BEST for the player's best game kept on this device. The
// screen asks Offer for each row it shows and redraws a row's button when the
// answer changes; Watch starts it, fetching the recording first when need be,
// and the game is played back once it is there. Everything is answered on the
// frame loop, at once: nothing waits on the network.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FrontDoor.h"

namespace Brascotto {

class RecordedGames {
public:
    // NONE: no button; WATCH: a tap plays it back (fetching it first when not kept);
    // FETCHING: asked for, not here yet; UNAVAILABLE: the fetch failed (offline, gone)
    enum class OFFER : int { NONE = 0, WATCH = 1, FETCHING = 2, UNAVAILABLE = 3 };

    // the row of the player's own best game kept on this device
    static inline const std::string OWN_BEST = "own-best";

    RecordedGames() = default;
    RecordedGames(const RecordedGames&) = delete;
    RecordedGames& operator=(const RecordedGames&) = delete;
    virtual ~RecordedGames() = default;

    // the score of the player's own best game kept on this device, if one is
    virtual std::optional<std::int64_t> OwnBestScore() const = 0;
    // what the row of this id offers now; cheap, allocates nothing
    virtual OFFER Offer(const std::string& id) const = 0;
    // plays it back, once it is here; name is shown while it plays
    virtual void Watch(const std::string& id, const std::string& name) = 0;

    // A shared board's recording id: hex digits only, as the service makes
    // them (a SHA-256); anything else is never put in an address or a file name.
    static bool IsRecordingId(std::string_view id) {
        if (id.size() < 16 || id.size() > 128) return false;
        for (const char c : id)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
        return true;
    }

    static RecordedGames* instance() { return Engine::FrontDoor<RecordedGames>::Get(); }
};

}  // namespace Brascotto
