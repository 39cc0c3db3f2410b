// Brascotto::NetworkGamesClient: the games-services client for a scores
// service that players share (docs/scores-service.md). The scene makes it in
// place of the local client while the stored setting SERVER_KEY holds the
// service's address (the program's --games-server sets it).
//
// It is a LocalGamesClient: the record in the data folder keeps what was last
// counted and fetched, so the in-game screens show it offline too. On top:
//
// - Sign-in: the first makes an anonymous account on the service (a random id
//   and a 256-bit secret, kept in the stored settings under PLAYER_ID_KEY and
//   SECRET_KEY, the display name from NAME_KEY or made up). With an account
//   kept, a sign-in succeeds at once, on the next frame, whether the service
//   can be reached or not: play never waits for it. Without one, it is
//   answered when the service has made one, or failed.
// - A reported score sends the game that made it: the recording of the last
//   game over (Recorder::LastPath) goes into the queue on disk and from there
//   to the service, which replays it and keeps the score only if the replay
//   gives it. The service counts the achievements from verified games itself;
//   the increments the reporter sends go to the local record only.
// - After the service answered, what it holds for the player (best score,
//   rank, achievement steps, the top of the board) comes back; the record
//   takes whatever of it is ahead of its own, and the board is kept in the
//   data folder (BoardCachePath) so that the screens list it offline.
//
// All of this through ScoresLink (a worker thread on the desktop, the
// browser's fetch in a page); the frame loop only asks and, in Update, steps
// the link and collects.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games_services/LocalGamesClient.h"

namespace Brascotto {

class ScoresLink;

class NetworkGamesClient : public Kestravel::GPG::LocalGamesClient {
public:
    // stored settings (strings)
    // the scores service's address, http://host[:port]; absent or empty: the local client
    static inline const std::string SERVER_KEY = "MQ_GPG_SERVER";
    // the account on it
    static inline const std::string PLAYER_ID_KEY = "MQ_GPG_PLAYER_ID";
    static inline const std::string SECRET_KEY = "MQ_GPG_PLAYER_SECRET";
    // the display name a new account takes; absent: "Chef" and four digits
    static inline const std::string NAME_KEY = "MQ_GPG_PLAYER_NAME";
    // The accounts on the services named before, by address, as one JSON
    // object: {"http://host:port": {"id": …, "secret": …}}. An account is only
    // ever sent to the service that made it: naming another puts it aside
    // here, and takes back the one kept for the new service, if any.
    static inline const std::string ACCOUNTS_KEY = "MQ_GPG_ACCOUNTS";

    // the folder in the data folder where submissions wait to be sent
    static std::string QueueFolder();

    // The program's choice, before the scene is built: a server address from
    // the command line (or the page's games-server line) is stored, with
    // automatic sign-in on, since the player asked for the service, unless it
    // is the one stored already; "none" forgets the stored one, empty keeps it.
    // Then the scene's games client is this one while an address is stored.
    static void Install(const std::string& server);

    ~NetworkGamesClient() override;

    // GamesServicesClient
    bool IsSignedIn() const override { return _signedIn; }
    void SignIn(Callback callback) override;
    void SignOut() override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, Callback callback) override;

    // the top of the board, as many lines as the screen lists
    static constexpr std::size_t SHARED_LINES = 10;
    // what the service last said, kept in the data folder for the screens offline
    static std::string BoardCachePath();
    std::vector<BoardLine> SharedBoard() const override;
    // GET /v1/recordings/<id>, checked as a recording and written whole to path
    bool FetchRecording(const std::string& recordingId, const std::string& path) override;

    // queries: what the service last said (none or empty before it answered)
    std::optional<std::int64_t> Rank() const { return _rank; }
    const nlohmann::json& Board() const { return _board; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // the stored account, that of the service `from`, is put aside; that of `to` taken back
    static void SwitchAccount(const std::string& from, const std::string& to);
    void Answer(bool success);
    // acts on what the link has told since the last step
    void TakeNews();

    std::unique_ptr<ScoresLink> _link;
    bool _signedIn = false;
    // sign-ins asked for and not answered yet
    std::vector<Callback> _waiting;
    // answer the waiting sign-ins with success in the next step
    bool _answerNextStep = false;
    std::optional<std::int64_t> _rank;
    std::optional<std::int64_t> _best;
    // the recording id of the player's best game, for its line below the top; empty when not given
    std::string _bestRecording;
    std::string _name;
    nlohmann::json _board;
};

}  // namespace Brascotto
