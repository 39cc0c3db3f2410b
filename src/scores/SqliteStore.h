// Scores::SqliteStore: the store in one SQLite file, in WAL mode so that
// readers do not wait for the writer, fully synchronous so that a game is on
// disk before the service says it was accepted. Writes take the write lock at
// their start (BEGIN IMMEDIATE) and wait for it up to a busy timeout.
#pragma once

#include <memory>
#include <string>

#include "scores/ConnectionPool.h"
#include "scores/Store.h"

namespace Scores {

class SqliteConnection;

class SqliteStore : public Store {
public:
    // opens (or creates) the file and brings its schema up to date; throws StoreError
    SqliteStore(const std::string& path, std::size_t connections);
    ~SqliteStore() override;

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

private:
    std::string _path;
    ConnectionPool<SqliteConnection> _pool;
};

}  // namespace Scores
