#include "scores/PgStore.h"

#include <pqxx/pqxx>

#include <cctype>
#include <chrono>

#include "scores/Migrations.h"
#include "scores/StoreQueries.h"

namespace Scores {

namespace {

// every query a connection prepares, under its own name
constexpr const char* PREPARED[] = {
    Sql::SCHEMA_VERSION, Sql::RECORD_MIGRATION, Sql::INSERT_PLAYER,
    Sql::FIND_PLAYER,    Sql::RENAME_PLAYER,    Sql::INSERT_GAME,
    Sql::UPSERT_BEST,    Sql::PG_ADD_STEPS,     Sql::TOP,
    Sql::BEST_OF,        Sql::COUNT_ABOVE,      Sql::ABOVE,
    Sql::BELOW,          Sql::ACHIEVEMENTS_OF,  Sql::RECORDING,
    Sql::HAS_RECORDING,  Sql::GAME_COUNT,       Sql::BEST_RECORDING,
    Sql::DROP_RECORDING,
};

std::string NameOf(const char* sql) {
    for (std::size_t i = 0; i < std::size(PREPARED); ++i)
        if (PREPARED[i] == sql) return "q" + std::to_string(i);
    throw StoreError("a query that was never prepared");
}

std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// an arbitrary number that names the migrations' lock among the database's advisory locks
constexpr std::int64_t MIGRATION_LOCK = 0x62726173636f74;

BoardEntry EntryOf(const pqxx::row& row, std::int64_t rank) {
    return BoardEntry{rank, row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::int64_t>(),
                      row[3].as<std::string>()};
}

}  // namespace

class PgConnection {
public:
    explicit PgConnection(const std::string& url) : c(url) {
        for (const char* sql : PREPARED) c.prepare(NameOf(sql), PgStore::Numbered(sql));
    }
    pqxx::connection c;
};

std::string PgStore::Numbered(const char* sql) {
    std::string out;
    int next = 0;
    for (const char* p = sql; *p; ++p) {
        if (*p != '?') {
            out += *p;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(p[1]))) {
            out += '$';
            continue;
        }
        out += '$' + std::to_string(++next);
    }
    return out;
}

template <class F>
auto PgStore::WithConnection(F&& f, ConnectionPool<PgConnection>* pool) {
    auto lease = (pool ? *pool : _pool).Acquire();
    try {
        return f(lease->c);
    } catch (const pqxx::broken_connection& e) {
        lease.Break();
        throw StoreError(std::string("postgresql: the connection broke: ") + e.what());
    } catch (const pqxx::failure& e) {
        throw StoreError(std::string("postgresql: ") + e.what());
    }
}

namespace {
ConnectionPool<PgConnection>::Factory Connect(const std::string& url) {
    return [url] {
        try {
            return std::make_unique<PgConnection>(url);
        } catch (const std::exception& e) {
            throw StoreError(std::string("postgresql: cannot connect: ") + e.what());
        }
    };
}
}  // namespace

PgStore::PgStore(const std::string& url, std::size_t connections, const std::string& readUrl)
    : _pool(connections, Connect(url)) {
    if (!readUrl.empty()) _readPool = std::make_unique<ConnectionPool<PgConnection>>(connections, Connect(readUrl));
    WithConnection([](pqxx::connection& c) {
        pqxx::work w(c);
        w.exec_params("SELECT pg_advisory_xact_lock($1)", MIGRATION_LOCK);
        w.exec(MIGRATIONS_TABLE);
        const std::int64_t version = w.exec(Sql::SCHEMA_VERSION)[0][0].as<std::int64_t>();
        if (version > LatestSchemaVersion())
            throw StoreError("the database's schema (version " + std::to_string(version) +
                             ") is newer than this service knows (" + std::to_string(LatestSchemaVersion()) + ")");
        for (const Migration& m : AllMigrations()) {
            if (m.version <= version) continue;
            for (const std::string& statement : m.For(Dialect::POSTGRES)) w.exec(statement);
            w.exec_prepared(NameOf(Sql::RECORD_MIGRATION), m.version, NowMicros());
        }
        w.commit();
        return 0;
    });
}

PgStore::~PgStore() = default;

int PgStore::SchemaVersion() {
    return WithConnection([](pqxx::connection& c) {
        pqxx::read_transaction r(c);
        return r.exec_prepared(NameOf(Sql::SCHEMA_VERSION))[0][0].as<int>();
    });
}

void PgStore::CreatePlayer(const PlayerRecord& p) {
    WithConnection([&](pqxx::connection& c) {
        pqxx::work w(c);
        w.exec_prepared(NameOf(Sql::INSERT_PLAYER), p.id, p.secretHash, p.name, NowMicros());
        w.commit();
        return 0;
    });
}

std::optional<PlayerRecord> PgStore::FindPlayer(const std::string& id) {
    return WithConnection([&](pqxx::connection& c) -> std::optional<PlayerRecord> {
        pqxx::read_transaction r(c);
        const pqxx::result rows = r.exec_prepared(NameOf(Sql::FIND_PLAYER), id);
        if (rows.empty()) return std::nullopt;
        return PlayerRecord{rows[0][0].as<std::string>(), rows[0][1].as<std::string>(), rows[0][2].as<std::string>()};
    });
}

bool PgStore::Rename(const std::string& id, const std::string& name) {
    return WithConnection([&](pqxx::connection& c) {
        pqxx::work w(c);
        const pqxx::result r = w.exec_prepared(NameOf(Sql::RENAME_PLAYER), name, id);
        w.commit();
        return r.affected_rows() > 0;
    });
}

AddResult PgStore::AddGame(const GameRecord& game, const std::vector<AchievementProgress>& achievements) {
    return WithConnection([&](pqxx::connection& c) {
        pqxx::work w(c);
        const GameFigures& f = game.figures;
        const pqxx::result added = w.exec_prepared(
            NameOf(Sql::INSERT_GAME), game.recordingId, game.gameKey, game.playerId, f.score, f.good, f.bad, f.dropped,
            f.halves, f.quarters, f.slices, pqxx::binarystring(game.recording), game.submittedAt);
        if (added.affected_rows() == 0) return AddResult::DUPLICATE;
        const pqxx::result before = w.exec_prepared(NameOf(Sql::BEST_RECORDING), game.playerId);
        const std::string previous = before.empty() ? std::string() : before[0][0].as<std::string>();
        const bool best =
            w.exec_prepared(NameOf(Sql::UPSERT_BEST), game.playerId, f.score, game.recordingId, game.submittedAt)
                .affected_rows() > 0;
        // the bytes of whichever game is not the player's best now go
        const std::string& dropped = best ? previous : game.recordingId;
        if (!_keepEveryRecording && !dropped.empty())
            w.exec_prepared(NameOf(Sql::DROP_RECORDING), pqxx::binarystring(std::string()), dropped);
        if (f.good > 0)
            for (const AchievementProgress& a : achievements)
                w.exec_prepared(NameOf(Sql::PG_ADD_STEPS), game.playerId, a.id, f.good, a.max);
        w.commit();
        return AddResult::ACCEPTED;
    });
}

std::vector<BoardEntry> PgStore::Top(int limit) {
    return WithConnection(
        [&](pqxx::connection& c) {
            pqxx::read_transaction r(c);
            std::vector<BoardEntry> out;
            for (const pqxx::row& row : r.exec_prepared(NameOf(Sql::TOP), limit))
                out.push_back(EntryOf(row, static_cast<std::int64_t>(out.size()) + 1));
            return out;
        },
        reads());
}

namespace {

template <class T>
std::optional<BoardEntry> BestIn(T& t, const std::string& playerId, std::int64_t& at) {
    const pqxx::result rows = t.exec_prepared(NameOf(Sql::BEST_OF), playerId);
    if (rows.empty()) return std::nullopt;
    BoardEntry e = EntryOf(rows[0], 0);
    at = rows[0][4].as<std::int64_t>();
    e.rank = t.exec_prepared(NameOf(Sql::COUNT_ABOVE), e.score, e.score, at, at, playerId)[0][0]
                 .template as<std::int64_t>() +
             1;
    return e;
}

}  // namespace

std::optional<BoardEntry> PgStore::Best(const std::string& playerId) {
    return WithConnection([&](pqxx::connection& c) {
        // one snapshot for the best and its rank
        pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> r(c);
        std::int64_t at = 0;
        return BestIn(r, playerId, at);
    });
}

std::vector<BoardEntry> PgStore::Around(const std::string& playerId, int span) {
    return WithConnection(
        [&](pqxx::connection& c) {
            pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> r(c);
            std::int64_t at = 0;
            const std::optional<BoardEntry> me = BestIn(r, playerId, at);
            std::vector<BoardEntry> out;
            if (!me) return out;
            const pqxx::result above =
                r.exec_prepared(NameOf(Sql::ABOVE), me->score, me->score, at, at, playerId, span);
            for (auto it = above.rbegin(); it != above.rend(); ++it)
                out.push_back(EntryOf(*it, me->rank - (above.size() - static_cast<std::size_t>(out.size()))));
            out.push_back(*me);
            for (const pqxx::row& row :
                 r.exec_prepared(NameOf(Sql::BELOW), me->score, me->score, at, at, playerId, span))
                out.push_back(EntryOf(row, out.back().rank + 1));
            return out;
        },
        reads());
}

std::vector<AchievementProgress> PgStore::Achievements(const std::string& playerId) {
    return WithConnection([&](pqxx::connection& c) {
        pqxx::read_transaction r(c);
        std::vector<AchievementProgress> out;
        for (const pqxx::row& row : r.exec_prepared(NameOf(Sql::ACHIEVEMENTS_OF), playerId))
            out.push_back({row[0].as<std::string>(), row[1].as<std::int64_t>(), 0});
        return out;
    });
}

std::optional<std::string> PgStore::Recording(const std::string& recordingId) {
    return WithConnection(
        [&](pqxx::connection& c) -> std::optional<std::string> {
            pqxx::read_transaction r(c);
            const pqxx::result rows = r.exec_prepared(NameOf(Sql::RECORDING), recordingId);
            if (rows.empty()) return std::nullopt;
            return pqxx::binarystring(rows[0][0]).str();
        },
        reads());
}

bool PgStore::HasRecording(const std::string& recordingId) {
    return WithConnection([&](pqxx::connection& c) {
        pqxx::read_transaction r(c);
        return !r.exec_prepared(NameOf(Sql::HAS_RECORDING), recordingId).empty();
    });
}

std::int64_t PgStore::GameCount() {
    return WithConnection([&](pqxx::connection& c) {
        pqxx::read_transaction r(c);
        return r.exec_prepared(NameOf(Sql::GAME_COUNT))[0][0].as<std::int64_t>();
    });
}

}  // namespace Scores
