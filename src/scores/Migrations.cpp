#include "scores/Migrations.h"

namespace Scores {

const char* const MIGRATIONS_TABLE =
    "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)";

const std::vector<Migration>& AllMigrations() {
    static const std::vector<Migration> migrations{
        {1,
         "players, games, best per player, achievements",
         {
             R"(CREATE TABLE players (id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, name TEXT NOT NULL,
                created_at BIGINT NOT NULL))",
             R"(CREATE TABLE games (recording_id TEXT PRIMARY KEY, game_key TEXT NOT NULL UNIQUE,
                player_id TEXT NOT NULL REFERENCES players(id), score BIGINT NOT NULL, good BIGINT NOT NULL,
                bad BIGINT NOT NULL, dropped BIGINT NOT NULL, halves BIGINT NOT NULL, quarters BIGINT NOT NULL,
                slices BIGINT NOT NULL, recording BINARY NOT NULL, submitted_at BIGINT NOT NULL))",
             R"(CREATE INDEX games_by_player ON games (player_id))",
             R"(CREATE TABLE best (player_id TEXT PRIMARY KEY REFERENCES players(id), score BIGINT NOT NULL,
                recording_id TEXT NOT NULL REFERENCES games(recording_id), achieved_at BIGINT NOT NULL))",
             R"(CREATE INDEX best_by_rank ON best (score DESC, achieved_at, player_id))",
             R"(CREATE TABLE achievements (player_id TEXT NOT NULL REFERENCES players(id),
                achievement_id TEXT NOT NULL, steps BIGINT NOT NULL, PRIMARY KEY (player_id, achievement_id)))",
         }},
    };
    return migrations;
}

std::vector<std::string> Migration::For(Dialect dialect) const {
    std::vector<std::string> out;
    for (std::string s : statements) {
        for (std::size_t at; (at = s.find(" BINARY ")) != std::string::npos;)
            s.replace(at, 8, dialect == Dialect::SQLITE ? " BLOB " : " BYTEA ");
        out.push_back(std::move(s));
    }
    return out;
}

int LatestSchemaVersion() { return AllMigrations().empty() ? 0 : AllMigrations().back().version; }

}  // namespace Scores
