// Scores::Sql: every query the stores run, prepared once per connection.
// Parameters are written "?" (in order) or "?N"; PgStore numbers them "$N".
//
// The board's order is total: a higher score first, then the earlier game,
// then the smaller player id. "Above" and "below" a player are the rows
// before and after theirs in that order.
#pragma once

namespace Scores::Sql {

inline constexpr const char* SCHEMA_VERSION = "SELECT COALESCE(MAX(version), 0) FROM schema_migrations";
inline constexpr const char* RECORD_MIGRATION = "INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)";

inline constexpr const char* INSERT_PLAYER =
    "INSERT INTO players (id, secret_hash, name, created_at) VALUES (?, ?, ?, ?)";
inline constexpr const char* FIND_PLAYER = "SELECT id, name, secret_hash FROM players WHERE id = ?";
inline constexpr const char* RENAME_PLAYER = "UPDATE players SET name = ? WHERE id = ?";

inline constexpr const char* INSERT_GAME =
    "INSERT INTO games (recording_id, game_key, player_id, score, good, bad, dropped, halves, quarters, slices, "
    "recording, submitted_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING";
inline constexpr const char* BEST_RECORDING = "SELECT recording_id FROM best WHERE player_id = ?";
// a game's bytes dropped once it is no player's best; its row stays
inline constexpr const char* DROP_RECORDING = "UPDATE games SET recording = ? WHERE recording_id = ?";
inline constexpr const char* UPSERT_BEST =
    "INSERT INTO best (player_id, score, recording_id, achieved_at) VALUES (?, ?, ?, ?) "
    "ON CONFLICT (player_id) DO UPDATE SET score = excluded.score, recording_id = excluded.recording_id, "
    "achieved_at = excluded.achieved_at WHERE excluded.score > best.score";
// ?3: the game's good pizzas, ?4: the achievement's maximum
inline constexpr const char* SQLITE_ADD_STEPS =
    "INSERT INTO achievements (player_id, achievement_id, steps) VALUES (?1, ?2, min(?3, ?4)) "
    "ON CONFLICT (player_id, achievement_id) DO UPDATE SET steps = min(achievements.steps + ?3, ?4)";
inline constexpr const char* PG_ADD_STEPS =
    "INSERT INTO achievements (player_id, achievement_id, steps) VALUES (?1, ?2, LEAST(?3::bigint, ?4::bigint)) "
    "ON CONFLICT (player_id, achievement_id) DO UPDATE SET steps = LEAST(achievements.steps + ?3::bigint, "
    "?4::bigint)";

#define SCORES_BOARD_COLUMNS                                                          \
    "SELECT b.player_id, p.name, b.score, b.recording_id, b.achieved_at FROM best b " \
    "JOIN players p ON p.id = b.player_id "
inline constexpr const char* TOP =
    SCORES_BOARD_COLUMNS "ORDER BY b.score DESC, b.achieved_at ASC, b.player_id ASC LIMIT ?";
inline constexpr const char* BEST_OF = SCORES_BOARD_COLUMNS "WHERE b.player_id = ?";
// score, score, achieved_at, achieved_at, player_id
#define SCORES_ABOVE "b.score > ? OR (b.score = ? AND (b.achieved_at < ? OR (b.achieved_at = ? AND b.player_id < ?)))"
#define SCORES_BELOW "b.score < ? OR (b.score = ? AND (b.achieved_at > ? OR (b.achieved_at = ? AND b.player_id > ?)))"
inline constexpr const char* COUNT_ABOVE = "SELECT COUNT(*) FROM best b WHERE " SCORES_ABOVE;
inline constexpr const char* ABOVE =
    SCORES_BOARD_COLUMNS "WHERE " SCORES_ABOVE " ORDER BY b.score ASC, b.achieved_at DESC, b.player_id DESC LIMIT ?";
inline constexpr const char* BELOW =
    SCORES_BOARD_COLUMNS "WHERE " SCORES_BELOW " ORDER BY b.score DESC, b.achieved_at ASC, b.player_id ASC LIMIT ?";
#undef SCORES_BOARD_COLUMNS
#undef SCORES_ABOVE
#undef SCORES_BELOW

inline constexpr const char* ACHIEVEMENTS_OF =
    "SELECT achievement_id, steps FROM achievements WHERE player_id = ? ORDER BY achievement_id";
inline constexpr const char* RECORDING = "SELECT recording FROM games WHERE recording_id = ? AND length(recording) > 0";
inline constexpr const char* HAS_RECORDING = "SELECT 1 FROM games WHERE recording_id = ?";
inline constexpr const char* GAME_COUNT = "SELECT COUNT(*) FROM games";

}  // namespace Scores::Sql
