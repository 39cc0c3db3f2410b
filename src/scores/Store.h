// Scores::Store: where the scores service keeps its players, their verified
// games, the board of each player's best game and the achievements.
//
// Two back ends implement it (SqliteStore, PgStore) over one schema
// (Migrations). Every call is one transaction and may come from any worker
// thread at once; a store keeps no state of its own between calls beyond its
// connections, so several services on one database serve one board.
//
// A call that the database cannot serve throws StoreError; its text is for the
// service's log, never for a client.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Scores {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PlayerRecord {
    std::string id;
    std::string name;
    // SHA-256 of the player's secret; the secret itself is never stored
    std::string secretHash;
};

// the figures a replay of a game gave
struct GameFigures {
    std::int64_t score = 0;
    std::int64_t good = 0;
    std::int64_t bad = 0;
    std::int64_t dropped = 0;
    std::int64_t halves = 0;
    std::int64_t quarters = 0;
    std::int64_t slices = 0;
};

struct GameRecord {
    // SHA-256 of the recording's bytes, in hex: the name it is fetched by
    std::string recordingId;
    // what makes two recordings the same game even when their bytes differ
    // (see Verifier): a second game under a key already taken is refused
    std::string gameKey;
    std::string playerId;
    GameFigures figures;
    std::string recording;
    // microseconds since the epoch, which orders equal scores on the board
    std::int64_t submittedAt = 0;
};

// one achievement's progress: steps stop at its maximum
struct AchievementProgress {
    std::string id;
    std::int64_t steps = 0;
    std::int64_t max = 0;
};

struct BoardEntry {
    // 1 for the best score; equal scores are ranked by who made them first
    std::int64_t rank = 0;
    std::string playerId;
    std::string name;
    std::int64_t score = 0;
    std::string recordingId;
};

enum class AddResult { ACCEPTED, DUPLICATE };

class Store {
public:
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    virtual ~Store() = default;

    // the schema's version after the migrations ran
    virtual int SchemaVersion() = 0;

    virtual void CreatePlayer(const PlayerRecord& player) = 0;
    virtual std::optional<PlayerRecord> FindPlayer(const std::string& id) = 0;
    // false for an unknown player
    virtual bool Rename(const std::string& id, const std::string& name) = 0;

    // Keeps a verified game: its row, the player's best when it beats it, and
    // good pizzas as steps of every achievement (each stopping at its
    // maximum). A game whose recording id or game key is already kept changes
    // nothing and is DUPLICATE. The recording's bytes are kept for the
    // player's best game only (the board's games, which can be played back),
    // unless every recording is to be kept (SetKeepEveryRecording).
    virtual AddResult AddGame(const GameRecord& game, const std::vector<AchievementProgress>& achievements) = 0;
    // all recordings stay, not only the best games' (for audits, or for
    // verifying again after the rules change)
    void SetKeepEveryRecording(bool keep) { _keepEveryRecording = keep; }

    // the best `limit` players, best first
    virtual std::vector<BoardEntry> Top(int limit) = 0;
    // the player's best game and its rank; none before a first verified game
    virtual std::optional<BoardEntry> Best(const std::string& playerId) = 0;
    // up to `span` players above and below the player, the player among them
    virtual std::vector<BoardEntry> Around(const std::string& playerId, int span) = 0;
    // steps kept per achievement id (ids never reached are absent)
    virtual std::vector<AchievementProgress> Achievements(const std::string& playerId) = 0;
    // the recording's bytes, while they are kept
    virtual std::optional<std::string> Recording(const std::string& recordingId) = 0;
    virtual bool HasRecording(const std::string& recordingId) = 0;
    virtual std::int64_t GameCount() = 0;

protected:
    bool _keepEveryRecording = false;
};

}  // namespace Scores
