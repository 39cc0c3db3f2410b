/*
 * Keeps players, games, best scores and achievement progress in SQLite, through a pool of
 * connections that each cache their prepared statements. A store method borrows a connection,
 * opens a transaction where several statements must agree, and runs queries that bind their
 * parameters in order. Locals are destroyed in reverse, so a query is reset before its transaction
 * ends, and both are finished before the connection goes back. SQLite failures surface as
 * StoreError, and an uncommitted transaction is then rolled back. The constructor brings the
 * schema up to date before any other method can run.
 */
#include "scores/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <map>

#include "scores/Migrations.h"
#include "scores/StoreQueries.h"

namespace Scores {

namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw StoreError(std::string("sqlite: ") + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// One open database with its statements, each prepared once and reset after use.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path) {
        // NOMUTEX turns off SQLite's own locking of the connection, so two threads must never use
        // one at the same time; borrowing it from the pool for a whole method keeps to that.
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails: it holds the error text,
            // so it is read first and closed after.
            std::string message = std::string("sqlite: cannot open the database: ") + (_db ? sqlite3_errmsg(_db) : "");
            sqlite3_close(_db);
            throw StoreError(message);
        }
        sqlite3_busy_timeout(_db, 10000);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec("PRAGMA foreign_keys=ON");
    }
    ~SqliteConnection() {
        // Statements go before the connection, because sqlite3_close refuses to close while any is
        // unfinalized.
        for (auto& [sql, stmt] : _statements) sqlite3_finalize(stmt);
        sqlite3_close(_db);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* db() { return _db; }

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = std::string("sqlite: ") + (error ? error : "failed");
            sqlite3_free(error);
            throw StoreError(message);
        }
    }

    // the statement for sql, prepared on first use, reset and unbound
    sqlite3_stmt* Prepared(const char* sql) {
        auto it = _statements.find(sql);
        if (it == _statements.end()) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
                Fail(_db, "prepare");
            it = _statements.emplace(sql, stmt).first;
        }
        // A reset leaves the old bindings in place, so they are cleared as well; otherwise a
        // parameter left unbound would silently keep the previous caller's value.
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }

private:
    sqlite3* _db = nullptr;
    // keyed by the SQL text's address: every query is a constant of StoreQueries
    std::map<const char*, sqlite3_stmt*> _statements;
};

namespace {

// a prepared statement with its parameters bound in order
class Query {
public:
    // Two live queries for the same SQL on one connection would share one statement, and the
    // second would reset the first in mid-read. End one before starting the next.
    Query(SqliteConnection& c, const char* sql) : _db(c.db()), _stmt(c.Prepared(sql)) {}
    ~Query() { sqlite3_reset(_stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(const std::string& text) {
        // SQLite numbers parameters from 1, hence the increment before use. SQLITE_TRANSIENT makes
        // it copy the text, so the argument may be a temporary.
        Check(sqlite3_bind_text(_stmt, ++_next, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Query& Bind(std::int64_t value) {
        Check(sqlite3_bind_int64(_stmt, ++_next, value));
        return *this;
    }
    Query& BindBlob(const std::string& bytes) {
        // a zero-length blob, not NULL, for no bytes
        Check(bytes.empty() ? sqlite3_bind_zeroblob(_stmt, ++_next, 0)
                            : sqlite3_bind_blob64(_stmt, ++_next, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
        return *this;
    }
    // true while a row is there
    bool Step() {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail(_db, "step");
    }
    // runs a statement that yields no rows; the rows it changed
    int Run() {
        while (Step()) {}
        // The count is that of the last completed INSERT, UPDATE or DELETE on the connection, so
        // it means something only when this statement is one of those.
        return sqlite3_changes(_db);
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(_stmt, column); }
    std::string Text(int column) {
        // Reading as a blob with its length keeps embedded zero bytes. SQLite gives a null pointer
        // for NULL and for a zero-length blob alike, so both become an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_blob(_stmt, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail(_db, "bind");
    }
    sqlite3* _db;
    sqlite3_stmt* _stmt;
    int _next = 0;
};

// BEGIN on construction; ROLLBACK unless committed
class Transaction {
public:
    Transaction(SqliteConnection& c, bool write) : _c(c) { _c.Exec(write ? "BEGIN IMMEDIATE" : "BEGIN"); }
    ~Transaction() {
        // Calls SQLite directly and ignores the result: Exec could throw, and a throw from a
        // destructor would end the program.
        if (!_done) sqlite3_exec(_c.db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        _c.Exec("COMMIT");
        // Reached only when COMMIT succeeded; if it threw, the destructor still rolls back.
        _done = true;
    }

private:
    SqliteConnection& _c;
    bool _done = false;
};

// Relies on the column order id, name, score, recording in each statement read through it. The
// rank is not a column: the caller works it out.
BoardEntry ReadEntry(Query& q, std::int64_t rank) {
    BoardEntry e;
    e.rank = rank;
    e.playerId = q.Text(0);
    e.name = q.Text(1);
    e.score = q.Int(2);
    e.recordingId = q.Text(3);
    return e;
}

// All pending migrations and their records commit together or not at all. The write lock is held
// from before the version is read, so a second process opening the same file waits and then finds
// the work done. With version 2 in the file and 4 the latest, 3 and 4 run.
void Migrate(SqliteConnection& c) {
    Transaction t(c, true);
    c.Exec(MIGRATIONS_TABLE);
    std::int64_t version = 0;
    {
        Query q(c, Sql::SCHEMA_VERSION);
        if (q.Step()) version = q.Int(0);
    }
    if (version > LatestSchemaVersion())
        throw StoreError("the database's schema (version " + std::to_string(version) +
                         ") is newer than this service knows (" + std::to_string(LatestSchemaVersion()) + ")");
    for (const Migration& m : AllMigrations()) {
        if (m.version <= version) continue;
        for (const std::string& statement : m.For(Dialect::SQLITE)) c.Exec(statement);
        Query(c, Sql::RECORD_MIGRATION).Bind(std::int64_t{m.version}).Bind(NowMicros()).Run();
    }
    t.Commit();
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path, std::size_t connections)
    : _path(path), _pool(connections, [path] { return std::make_unique<SqliteConnection>(path); }) {
    auto c = _pool.Acquire();
    Migrate(*c);
}

// Defined here because the header only declares SqliteConnection, and destroying the pool needs
// the complete type.
SqliteStore::~SqliteStore() = default;

int SqliteStore::SchemaVersion() {
    auto c = _pool.Acquire();
    Query q(*c, Sql::SCHEMA_VERSION);
    return q.Step() ? static_cast<int>(q.Int(0)) : 0;
}

void SqliteStore::CreatePlayer(const PlayerRecord& player) {
    auto c = _pool.Acquire();
    Query(*c, Sql::INSERT_PLAYER).Bind(player.id).Bind(player.secretHash).Bind(player.name).Bind(NowMicros()).Run();
}

std::optional<PlayerRecord> SqliteStore::FindPlayer(const std::string& id) {
    auto c = _pool.Acquire();
    Query q(*c, Sql::FIND_PLAYER);
    q.Bind(id);
    if (!q.Step()) return std::nullopt;
    // Filled by position, so the statement's columns must follow the order of the record's fields.
    return PlayerRecord{q.Text(0), q.Text(1), q.Text(2)};
}

bool SqliteStore::Rename(const std::string& id, const std::string& name) {
    auto c = _pool.Acquire();
    // SQLite counts a matched row even when the value is unchanged, so renaming to the same name
    // still returns true.
    return Query(*c, Sql::RENAME_PLAYER).Bind(name).Bind(id).Run() > 0;
}

AddResult SqliteStore::AddGame(const GameRecord& game, const std::vector<AchievementProgress>& achievements) {
    auto c = _pool.Acquire();
    Transaction t(*c, true);
    const GameFigures& f = game.figures;
    const int added = Query(*c, Sql::INSERT_GAME)
                          .Bind(game.recordingId)
                          .Bind(game.gameKey)
                          .Bind(game.playerId)
                          .Bind(f.score)
                          .Bind(f.good)
                          .Bind(f.bad)
                          .Bind(f.dropped)
                          .Bind(f.halves)
                          .Bind(f.quarters)
                          .Bind(f.slices)
                          .BindBlob(game.recording)
                          .Bind(game.submittedAt)
                          .Run();
    // Nothing has been changed at this point; leaving without a commit rolls back and frees the
    // write lock.
    if (added == 0) return AddResult::DUPLICATE;
    std::string previous;
    {
        // Must run before the upsert, which replaces the recording id read here. It stays empty
        // for a player's first game.
        Query q(*c, Sql::BEST_RECORDING);
        q.Bind(game.playerId);
        if (q.Step()) previous = q.Text(0);
    }
    const bool best = Query(*c, Sql::UPSERT_BEST)
                          .Bind(game.playerId)
                          .Bind(f.score)
                          .Bind(game.recordingId)
                          .Bind(game.submittedAt)
                          .Run() > 0;
    // the bytes of whichever game is not the player's best now go
    const std::string& dropped = best ? previous : game.recordingId;
    // If a player's best is 500, a game of 700 drops the old best's bytes, while one of 300 drops
    // its own. A first game has no previous recording, so nothing is dropped.
    if (!_keepEveryRecording && !dropped.empty()) Query(*c, Sql::DROP_RECORDING).BindBlob("").Bind(dropped).Run();
    // Each achievement passed in advances by the same number of steps, the game's good count; a
    // game with none leaves progress untouched.
    if (f.good > 0)
        for (const AchievementProgress& a : achievements)
            Query(*c, Sql::SQLITE_ADD_STEPS).Bind(game.playerId).Bind(a.id).Bind(f.good).Bind(a.max).Run();
    t.Commit();
    return AddResult::ACCEPTED;
}

std::vector<BoardEntry> SqliteStore::Top(int limit) {
    auto c = _pool.Acquire();
    std::vector<BoardEntry> out;
    // Ranks are just positions in the result, 1 for the first row, so they are right only while
    // the statement sorts best first.
    Query q(*c, Sql::TOP);
    q.Bind(std::int64_t{limit});
    while (q.Step()) out.push_back(ReadEntry(q, static_cast<std::int64_t>(out.size()) + 1));
    return out;
}

namespace {

// the player's best with its rank, read inside the caller's transaction
std::optional<BoardEntry> BestIn(SqliteConnection& c, const std::string& playerId, std::int64_t& achievedAt) {
    Query q(c, Sql::BEST_OF);
    q.Bind(playerId);
    if (!q.Step()) return std::nullopt;
    BoardEntry e = ReadEntry(q, 0);
    achievedAt = q.Int(4);
    Query above(c, Sql::COUNT_ABOVE);
    // Score and time are bound twice because the statement has a separate placeholder for each
    // use. The player's id comes last.
    above.Bind(e.score).Bind(e.score).Bind(achievedAt).Bind(achievedAt).Bind(playerId);
    // With 4 entries ahead the rank is 5.
    e.rank = above.Step() ? above.Int(0) + 1 : 1;
    return e;
}

}  // namespace

std::optional<BoardEntry> SqliteStore::Best(const std::string& playerId) {
    auto c = _pool.Acquire();
    // Holds one snapshot for both of BestIn's reads, so a game added in between cannot make the
    // rank disagree with the score. Nothing is written, so the closing rollback merely ends the
    // read.
    Transaction t(*c, false);
    std::int64_t achievedAt = 0;
    return BestIn(*c, playerId, achievedAt);
}

std::vector<BoardEntry> SqliteStore::Around(const std::string& playerId, int span) {
    auto c = _pool.Acquire();
    Transaction t(*c, false);
    std::int64_t at = 0;
    const std::optional<BoardEntry> me = BestIn(*c, playerId, at);
    if (!me) return {};
    std::vector<BoardEntry> above;
    {
        Query q(*c, Sql::ABOVE);
        // Rows are expected nearest first, the ranks counting down from the player's. For rank 5
        // and a span of 2 they get 4 then 3, are reversed below to 3, 4, and the rows after the
        // player continue with 6, 7. Near the top there are simply fewer.
        q.Bind(me->score).Bind(me->score).Bind(at).Bind(at).Bind(playerId).Bind(std::int64_t{span});
        while (q.Step()) above.push_back(ReadEntry(q, me->rank - 1 - static_cast<std::int64_t>(above.size())));
    }
    std::vector<BoardEntry> out(above.rbegin(), above.rend());
    out.push_back(*me);
    Query q(*c, Sql::BELOW);
    q.Bind(me->score).Bind(me->score).Bind(at).Bind(at).Bind(playerId).Bind(std::int64_t{span});
    while (q.Step()) out.push_back(ReadEntry(q, out.back().rank + 1));
    return out;
}

std::vector<AchievementProgress> SqliteStore::Achievements(const std::string& playerId) {
    auto c = _pool.Acquire();
    // The third field of each entry is always 0 here, not a stored value.
    std::vector<AchievementProgress> out;
    Query q(*c, Sql::ACHIEVEMENTS_OF);
    q.Bind(playerId);
    while (q.Step()) out.push_back({q.Text(0), q.Int(1), 0});
    return out;
}

std::optional<std::string> SqliteStore::Recording(const std::string& recordingId) {
    auto c = _pool.Acquire();
    Query q(*c, Sql::RECORDING);
    q.Bind(recordingId);
    // Only a missing row gives none; a row whose blob is empty gives an empty string, which
    // callers must tell apart.
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

bool SqliteStore::HasRecording(const std::string& recordingId) {
    auto c = _pool.Acquire();
    Query q(*c, Sql::HAS_RECORDING);
    q.Bind(recordingId);
    // Tests only that a row comes back, without loading the bytes.
    return q.Step();
}

std::int64_t SqliteStore::GameCount() {
    auto c = _pool.Acquire();
    Query q(*c, Sql::GAME_COUNT);
    return q.Step() ? q.Int(0) : 0;
}

}  // namespace Scores
