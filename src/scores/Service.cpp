/*
 * Serves the leaderboard over HTTP: players, submitted games, the board, achievements and
 * recordings. A request first pays a token for its address, then goes to a handler by method and
 * path. Handlers that act for a player call SignedIn first; when it, JsonBody or NameIn returns
 * nothing, the error answer is already written and the handler just returns. Submit is the long
 * path, from the decoded recording through the Replayer to the store. Handlers run on several
 * worker threads and share the store, the replayer and the limiters.
 */
#include "scores/Service.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>

#include "games_services/AchievementTable.h"
#include "platform/Base64.h"
#include "scores/Codec.h"
#include "scores/Players.h"
#include "scores/ReplayedGame.h"
#include "scores/ServiceLog.h"

namespace Scores {

namespace {

using httplib::Request;
using httplib::Response;
using nlohmann::json;

constexpr int TOP_MAX = 100;
constexpr int AROUND_DEFAULT = 5;
constexpr int AROUND_MAX = 25;

std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// dump throws on a string that is not UTF-8; inside a route's handler that ends in the 500 of the
// exception handler.
void Reply(Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Error(Response& res, int status, const char* code, const std::string& message) {
    Reply(res, status, json{{"error", code}, {"message", message}});
}

json EntryJson(const BoardEntry& e) {
    return json{{"rank", e.rank},
                {"player_id", e.playerId},
                {"name", e.name},
                {"score", e.score},
                {"recording_id", e.recordingId}};
}

// The table leads, not what is stored: an achievement without progress is listed with 0 steps, and
// a stored id that the table lacks is left out. With a max of 10, 9 steps are locked and 10
// unlocked.
json AchievementsJson(const std::vector<AchievementProgress>& kept) {
    json list = json::array();
    for (const auto& entry : Brascotto::ACHIEVEMENT_TABLE) {
        std::int64_t steps = 0;
        for (const AchievementProgress& a : kept)
            if (a.id == entry.id) steps = a.steps;
        list.push_back(json{{"id", entry.id}, {"steps", steps}, {"max", entry.max}, {"unlocked", steps >= entry.max}});
    }
    return list;
}

std::vector<AchievementProgress> AchievementMaxima() {
    std::vector<AchievementProgress> out;
    out.reserve(Brascotto::ACHIEVEMENT_TABLE.size());
    for (const auto& entry : Brascotto::ACHIEVEMENT_TABLE) out.push_back({entry.id, 0, entry.max});
    return out;
}

// the body as a JSON object, or none with res holding the 400
std::optional<json> JsonBody(const Request& req, Response& res) {
    // With exceptions off, broken JSON gives a discarded value, which is no object and so gets the
    // same 400 as an array or a bare number.
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) {
        Error(res, 400, "bad_request", "the request's body is not a JSON object");
        return std::nullopt;
    }
    return body;
}

// the body's display name, when it is one; none with res holding the 400
std::optional<std::string> NameIn(const json& body, Response& res) {
    const auto name = body.find("name");
    if (name == body.end() || !name->is_string()) {
        Error(res, 400, "bad_name", "a display name (\"name\") is needed");
        return std::nullopt;
    }
    if (const auto problem = Players::NameProblem(name->get<std::string>())) {
        Error(res, 400, "bad_name", *problem);
        return std::nullopt;
    }
    return name->get<std::string>();
}

// A number out of range is clamped; text that is no number gives the fallback. With a fallback of
// 100 and a range of 1 to 100, "500" gives 100 and "-5" gives 1, while "10x" gives 100 because
// stoi used 2 of its 3 characters. A number too large for an int throws and gives the fallback
// too.
int IntParam(const Request& req, const char* name, int fallback, int lo, int hi) {
    if (!req.has_param(name)) return fallback;
    const std::string v = req.get_param_value(name);
    int n = fallback;
    try {
        std::size_t used = 0;
        n = std::stoi(v, &used);
        if (used != v.size()) n = fallback;
    } catch (...) {
        n = fallback;
    }
    return std::clamp(n, lo, hi);
}

// Words for answers that httplib makes itself, with a status and no body, such as for a path
// without a route; the handlers here bring their own.
const char* StatusWords(int status) {
    switch (status) {
        case 400:
            return "the request is malformed";
        case 404:
            return "there is nothing here";
        case 405:
            return "this method is not served here";
        case 413:
            return "the request is larger than the service accepts";
        case 414:
            return "the request's address is too long";
        default:
            return "the request failed";
    }
}

const char* StatusCode(int status) {
    switch (status) {
        case 400:
            return "bad_request";
        case 404:
            return "not_found";
        case 413:
        case 414:
            return "too_large";
        default:
            return status >= 500 ? "internal" : "failed";
    }
}

}  // namespace

// Sets the server up but opens no port; Bind and then Listen follow. The limiters are separate
// buckets, so a submission pays an address token, a player token and, if it gets that far, a
// submission token.
Service::Service(Store& store, Replayer& replayer, const Config& config)
    : _store(store),
      _replayer(replayer),
      _config(config),
      _byAddress(config.addressRate, config.addressBurst),
      _byPlayer(config.playerRate, config.playerBurst),
      _submissions(config.submitRate, config.submitBurst),
      _server(std::make_unique<httplib::Server>()) {
    httplib::Server& s = *_server;
    // With 0 workers nobody would answer. The pool is made when listening starts, and httplib owns
    // and deletes it.
    const std::size_t workers = std::max<std::size_t>(1, _config.workers);
    s.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    s.set_keep_alive_max_count(_config.keepAliveRequests);
    s.set_keep_alive_timeout(_config.keepAliveSeconds);
    s.set_read_timeout(_config.readTimeoutSeconds, 0);
    s.set_write_timeout(_config.writeTimeoutSeconds, 0);
    s.set_payload_max_length(_config.maxRequestBytes);
    s.set_tcp_nodelay(true);
    Routes();
}

Service::~Service() = default;

// Returns the port bound, or a negative number on failure. Port 0 asks the system for a free one.
int Service::Bind(const std::string& host, int port) {
    if (port == 0) return _server->bind_to_any_port(host);
    return _server->bind_to_port(host, port) ? port : -1;
}

// Blocks the calling thread until Stop or a failure, and needs a successful Bind before it.
bool Service::Listen() { return _server->listen_after_bind(); }

void Service::Stop() { _server->stop(); }

// A proxy appends the address it saw, so the last entry is the nearest proxy's and the earlier
// ones are what the sender said: "a, b" gives "b". An empty last entry falls back to the
// connection's own address.
std::string Service::AddressOf(const Request& req) const {
    if (_config.trustForwardedFor && req.has_header("X-Forwarded-For")) {
        const std::string chain = req.get_header_value("X-Forwarded-For");
        const std::size_t comma = chain.rfind(',');
        std::string last = chain.substr(comma == std::string::npos ? 0 : comma + 1);
        last.erase(0, last.find_first_not_of(' '));
        if (!last.empty()) return last;
    }
    return req.remote_addr;
}

// Gives the form that AllowedOrigin compares with: lower case, no slash at the end. Another
// scheme, a lacking host, or a character outside letters, digits and ".-:[]" gives nothing; those
// signs leave room for a port and an IPv6 address.
std::optional<std::string> Service::NormalOrigin(std::string origin) {
    if (origin == "*") return origin;
    while (!origin.empty() && origin.back() == '/') origin.pop_back();
    // scheme and host are compared as a browser writes them, in lower case
    std::transform(origin.begin(), origin.end(), origin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t host = origin.rfind("https://", 0) == 0 ? 8 : origin.rfind("http://", 0) == 0 ? 7 : 0;
    if (host == 0 || host == origin.size()) return std::nullopt;
    // a host and a port only: no path, query, user or space
    for (std::size_t i = host; i < origin.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(origin[i])) &&
            std::string_view(".-:[]").find(origin[i]) == std::string_view::npos)
            return std::nullopt;
    return origin;
}

// The value for Access-Control-Allow-Origin: "*" where the list holds it, the request's own origin
// on an exact match, else empty. A request without an Origin header gets empty too, even under
// "*".
std::string Service::AllowedOrigin(const Request& req) const {
    if (_config.allowedOrigins.empty() || !req.has_header("Origin")) return "";
    std::string origin = req.get_header_value("Origin");
    for (const std::string& allowed : _config.allowedOrigins) {
        if (allowed == "*") return allowed;
        if (allowed == origin) return origin;
    }
    return "";
}

void Service::Routes() {
    httplib::Server& s = *_server;

    // A browser's page: the answers say which origin may read them, errors too,
    // so that a page hears why. Never with credentials: a page signs its
    // requests in the Authorization header, which it sends itself, and the
    // browser adds no cookie of its own.
    s.set_post_routing_handler([this](const Request& req, Response& res) {
        if (_config.allowedOrigins.empty()) return;
        const std::string origin = AllowedOrigin(req);
        if (!origin.empty()) {
            res.set_header("Access-Control-Allow-Origin", origin);
            res.set_header("Access-Control-Expose-Headers", "Retry-After");
        }
        // an answer that differs by origin: a cache must not give one origin's to another
        if (origin != "*") res.set_header("Vary", "Origin");
    });
    // Answers the question a browser asks before a call with an Authorization header. A route with
    // a new method or header needs an entry in these lists, or pages cannot call it; a browser may
    // keep the answer for 600 seconds.
    s.Options(R"(/v1/.*)", [this](const Request& req, Response& res) {
        if (AllowedOrigin(req).empty()) {
            Error(res, 403, "forbidden", "pages of this origin may not call the service");
            return;
        }
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
    });

    // Runs before routing, so health checks, preflights and unknown paths take a token as well.
    // Handled ends the request here, before a route sees it.
    s.set_pre_routing_handler([this](const Request& req, Response& res) {
        const std::string address = AddressOf(req);
        if (_byAddress.Take(address)) return httplib::Server::HandlerResponse::Unhandled;
        res.set_header("Retry-After", std::to_string(_byAddress.RetryAfter(address)));
        Error(res, 429, "rate_limited", "too many requests from this address; try again shortly");
        return httplib::Server::HandlerResponse::Handled;
    });
    // An answer that has a body already came from the code here and is kept; one without gets the
    // same JSON form as the other errors.
    s.set_error_handler(httplib::Server::HandlerWithResponse([](const Request&, Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        Error(res, res.status, StatusCode(res.status), StatusWords(res.status));
        return httplib::Server::HandlerResponse::Handled;
    }));
    // The exception's text goes to the log and the client gets a fixed sentence, since a store's
    // message may tell of the database.
    s.set_exception_handler([](const Request& req, Response& res, const std::exception_ptr& ep) {
        std::string what = "unknown";
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {}
        Log("error: " + req.method + " " + req.path + ": " + what);
        Error(res, 500, "internal", "the service failed to answer; try again later");
    });
    if (_config.logRequests) {
        s.set_logger([this](const Request& req, const Response& res) {
            Log(req.method + " " + req.path + " " + std::to_string(res.status) + " " + AddressOf(req));
        });
    }

    s.Get("/v1/health", [this](const Request&, Response& res) {
        Reply(res, 200, json{{"ok", true}, {"schema", _store.SchemaVersion()}});
    });
    s.Post("/v1/players", [this](const Request& req, Response& res) { CreatePlayer(req, res); });
    s.Get("/v1/players/me", [this](const Request& req, Response& res) { Me(req, res); });
    s.Put("/v1/players/me/name", [this](const Request& req, Response& res) { RenameMe(req, res); });
    s.Post("/v1/scores", [this](const Request& req, Response& res) { Submit(req, res); });
    s.Get("/v1/leaderboard", [this](const Request& req, Response& res) { Leaderboard(req, res); });
    s.Get("/v1/leaderboard/around", [this](const Request& req, Response& res) { Around(req, res); });
    s.Get("/v1/achievements", [this](const Request& req, Response& res) { AchievementsOf(req, res); });
    // The pattern admits 64 lower-case hex digits, the length of a SHA-256, so another shape is a
    // 404 without asking the store.
    s.Get(R"(/v1/recordings/([0-9a-f]{64}))", [this](const Request& req, Response& res) { RecordingOf(req, res); });
}

// A missing header, an unknown id and a wrong secret get the same 401, so the answer does not tell
// which ids exist. The token is taken after the secret matched: requests with a player's id and a
// wrong secret do not use up that player's allowance.
std::optional<PlayerRecord> Service::SignedIn(const Request& req, Response& res) {
    const auto credentials = Players::ParseBearer(req.get_header_value("Authorization"));
    std::optional<PlayerRecord> player;
    if (credentials) player = _store.FindPlayer(credentials->id);
    // the hash of a secret is compared, whole, whether the player exists or not
    const std::string hash = Players::HashSecret(credentials ? credentials->secret : std::string());
    const bool match = player && ConstantTimeEqual(hash, player->secretHash);
    if (!match) {
        Error(res, 401, "unauthorized", "sign in first: this request needs a player's id and secret");
        return std::nullopt;
    }
    if (!_byPlayer.Take(player->id)) {
        res.set_header("Retry-After", std::to_string(_byPlayer.RetryAfter(player->id)));
        Error(res, 429, "rate_limited", "too many requests from this player; try again shortly");
        return std::nullopt;
    }
    return player;
}

void Service::CreatePlayer(const Request& req, Response& res) {
    const auto body = JsonBody(req, res);
    if (!body) return;
    const auto name = NameIn(*body, res);
    if (!name) return;
    // The record holds the hash, and this answer is the one place that gives out the secret
    // itself: a client that loses it cannot get it back from here.
    const std::string secret = Players::NewSecret();
    PlayerRecord player{Players::NewId(), *name, Players::HashSecret(secret)};
    _store.CreatePlayer(player);
    Reply(res, 201, json{{"player_id", player.id}, {"secret", secret}, {"name", player.name}});
}

void Service::Me(const Request& req, Response& res) {
    const auto player = SignedIn(req, res);
    if (!player) return;
    const auto best = _store.Best(player->id);
    Reply(res, 200,
          json{{"player_id", player->id},
               {"name", player->name},
               {"best", best ? EntryJson(*best) : json(nullptr)},
               {"achievements", AchievementsJson(_store.Achievements(player->id))}});
}

void Service::RenameMe(const Request& req, Response& res) {
    const auto player = SignedIn(req, res);
    if (!player) return;
    const auto body = JsonBody(req, res);
    if (!body) return;
    const auto name = NameIn(*body, res);
    if (!name) return;
    // player still holds the old name after this, so the answer is built from name.
    _store.Rename(player->id, *name);
    Reply(res, 200, json{{"player_id", player->id}, {"name", *name}});
}

// Checks run from cheap to dear: form, size, known recording, submission token, then the replay.
// The client's figures are compared with the replay's, and the replay's are the ones stored. A
// failed check answers and returns at once, so the game reaches the store after the last of them.
void Service::Submit(const Request& req, Response& res) {
    const auto player = SignedIn(req, res);
    if (!player) return;
    const auto body = JsonBody(req, res);
    if (!body) return;
    const auto claimed = Figure(*body, "score");
    const auto encoded = body->find("recording");
    if (!claimed || encoded == body->end() || !encoded->is_string()) {
        Error(res, 400, "bad_request", "a submission holds the game's \"score\" and its \"recording\" in base64");
        return;
    }
    const auto recording = Engine::Base64::Decode(encoded->get<std::string>());
    if (!recording || recording->empty()) {
        Error(res, 400, "bad_recording", "the recording is not valid base64");
        return;
    }
    if (recording->size() > _config.maxRecordingBytes) {
        Error(res, 413, "too_large", "the recording is larger than a game may be");
        return;
    }
    // The id is the hash of the exact bytes, so an identical file is turned away before it costs a
    // submission token or a replay.
    const std::string recordingId = ToHex(Sha256(*recording));
    if (_store.HasRecording(recordingId)) {
        Error(res, 409, "duplicate", "this game was submitted already");
        return;
    }
    // a replay costs the service a process and its CPU: a player's submissions are counted apart
    if (!_submissions.Take(player->id)) {
        res.set_header("Retry-After", std::to_string(_submissions.RetryAfter(player->id)));
        Error(res, 429, "rate_limited", "too many games submitted at once; try again shortly");
        return;
    }

    // Holds this worker thread through the wait and the replay: with 10 seconds in the queue and
    // 120 of wall-clock time, about 130 seconds. Other requests need free workers meanwhile.
    const ReplayOutcome outcome = _replayer.Run(*recording);
    // A 422 lays the cause with the recording, 503 asks for another try, and 500 is the service's
    // own failure. reason may go to the client; detail goes to the log.
    switch (outcome.kind) {
        case ReplayOutcome::KIND::VERIFIED:
            break;
        case ReplayOutcome::KIND::BAD_RECORDING:
            Error(res, 422, "bad_recording", "the recording was refused: " + outcome.reason);
            return;
        case ReplayOutcome::KIND::OVER_BUDGET:
            Log("replay over budget for a submission: " + outcome.detail);
            Error(res, 422, "over_budget", outcome.reason);
            return;
        case ReplayOutcome::KIND::BUSY:
            res.set_header("Retry-After", "2");
            Error(res, 503, "busy", "the service is verifying many games; try again shortly");
            return;
        case ReplayOutcome::KIND::FAILED:
            Log("error: replay failed: " + outcome.detail);
            Error(res, 500, "internal", "the service could not verify the game; try again later");
            return;
    }
    // a game still in play when the recording ends has not made its score yet
    if (Figure(outcome.summary, "games").value_or(0) < 1 || Figure(outcome.summary, "lives").value_or(-1) != 0) {
        // At least one game and exactly 0 lives are needed; a summary that lacks either figure
        // falls on the defaults 0 and -1 and is refused too.
        Error(res, 422, "unfinished_game", "the recording does not end with a finished game");
        return;
    }
    const auto figures = FiguresOf(outcome.summary);
    if (!figures) {
        // The summary comes from the game and not from the client, hence 500 and not 422.
        Log("error: the replay's summary lacks the game's figures");
        Error(res, 500, "internal", "the service could not verify the game; try again later");
        return;
    }
    if (*claimed != figures->score) {
        Error(res, 422, "score_mismatch",
              "the recorded game scores " + std::to_string(figures->score) + ", not " + std::to_string(*claimed));
        return;
    }
    // any other figure the client states must agree too
    for (const char* key : FIGURE_KEYS) {
        // A figure the client leaves out, or sends as anything but a whole number, is passed over;
        // a stated good of 12 against a replayed 11 is refused.
        const auto stated = Figure(*body, key);
        const auto replayed = Figure(LastGame(outcome.summary), key);
        if (stated && replayed && *stated != *replayed) {
            Error(res, 422, "score_mismatch",
                  std::string("the recorded game's ") + key + " is " + std::to_string(*replayed) + ", not " +
                      std::to_string(*stated));
            return;
        }
    }

    // recordingId names the bytes and GameKey the play: a copy with idle frames added at the end
    // has a new id and the old key.
    GameRecord game{recordingId, GameKey(outcome.summary, *recording), player->id, *figures, *recording, NowMicros()};
    // This result settles it, not HasRecording above: two equal submissions can both pass that
    // look while neither is stored yet.
    if (_store.AddGame(game, AchievementMaxima()) == AddResult::DUPLICATE) {
        Error(res, 409, "duplicate", "this game was submitted already");
        return;
    }
    // The best may be an earlier game with a higher score, so its recording_id can differ from the
    // one sent beside it.
    const auto best = _store.Best(player->id);
    Reply(res, 201,
          json{{"recording_id", recordingId},
               {"score", figures->score},
               {"good", figures->good},
               {"best", best ? EntryJson(*best) : json(nullptr)},
               {"achievements", AchievementsJson(_store.Achievements(player->id))}});
}

void Service::Leaderboard(const Request& req, Response& res) {
    // Without a limit the answer holds up to 100 entries, which is also the most a client can ask
    // for. No sign-in is needed.
    const int limit = IntParam(req, "limit", TOP_MAX, 1, TOP_MAX);
    json entries = json::array();
    for (const BoardEntry& e : _store.Top(limit)) entries.push_back(EntryJson(e));
    Reply(res, 200, json{{"entries", entries}});
}

void Service::Around(const Request& req, Response& res) {
    const auto player = SignedIn(req, res);
    if (!player) return;
    const int span = IntParam(req, "span", AROUND_DEFAULT, 0, AROUND_MAX);
    json entries = json::array();
    // Stays 0 until the player's own entry turns up; without one, rank is sent as null and the
    // entries as they came.
    std::int64_t rank = 0;
    for (const BoardEntry& e : _store.Around(player->id, span)) {
        if (e.playerId == player->id) rank = e.rank;
        entries.push_back(EntryJson(e));
    }
    Reply(res, 200, json{{"rank", rank > 0 ? json(rank) : json(nullptr)}, {"entries", entries}});
}

void Service::AchievementsOf(const Request& req, Response& res) {
    const auto player = SignedIn(req, res);
    if (!player) return;
    Reply(res, 200, json{{"achievements", AchievementsJson(_store.Achievements(player->id))}});
}

void Service::RecordingOf(const Request& req, Response& res) {
    // matches[1] is the id from the path. Without --keep-every-recording the store keeps the
    // recordings of players' bests, so the id of a verified game can give 404 as well.
    const auto recording = _store.Recording(req.matches[1]);
    if (!recording) {
        Error(res, 404, "not_found", "no game is kept under this recording id");
        return;
    }
    res.status = 200;
    res.set_content(*recording, "application/octet-stream");
}

}  // namespace Scores
