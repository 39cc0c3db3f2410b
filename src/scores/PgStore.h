// Scores::PgStore: the store in PostgreSQL, through libpqxx, for many players
// and several service instances on one database. Each connection prepares
// every query once. Writes are single transactions whose upserts hold under
// concurrent instances; the migrations run under an advisory lock, so
// instances started together apply each step once.
#pragma once

#include <memory>
#include <string>

#include "scores/ConnectionPool.h"
#include "scores/Store.h"

namespace Scores {

class PgConnection;

class PgStore : public Store {
public:
    // url: postgresql://user[:password]@host[:port]/database[?...]; throws StoreError.
    // readUrl, when given, is a replica of it: the public board's reads (Top,
    // Around, Recording) go there; everything a player must see at once after
    // a write stays on the primary.
    PgStore(const std::string& url, std::size_t connections, const std::string& readUrl = "");
    ~PgStore() override;

    int SchemaVersion() override;
    void CreatePlayer(const PlayerRecord& player) override;
    std::optional<PlayerRecord> FindPlayer(const std::string& id) override;
    bool Rename(const std::string& id, const std::string& name) override;
    AddResult AddGame(const GameRecord& game, const std::vector<AchievementProgress>& achievements) override;
    std::vector<BoardEntry> Top(int limit) override;
    std::optional<BoardEntry> Best(const std::string& playerId) override;
    std::vector<BoardEntry> Around(const std::string& playerId, int span) override;
    std::vector<AchievementProgress> Achievements(const std::string& playerId) override;
    std::optional<std::string> Recording(const std::string& recordingId) override;
    bool HasRecording(const std::string& recordingId) override;
    std::int64_t GameCount() override;

    // "?" and "?N" parameters as PostgreSQL's "$N"
    static std::string Numbered(const char* sql);

private:
    template <class F>
    auto WithConnection(F&& f, ConnectionPool<PgConnection>* pool = nullptr);

    ConnectionPool<PgConnection> _pool;
    std::unique_ptr<ConnectionPool<PgConnection>> _readPool;
    // the replica's pool, or the primary's
    ConnectionPool<PgConnection>* reads() { return _readPool ? _readPool.get() : &_pool; }
};

}  // namespace Scores
