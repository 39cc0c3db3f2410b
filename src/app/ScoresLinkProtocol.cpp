// ScoresLink: what the desktop's and the page's links share: the queue on
// disk, the requests they make of the service, and how they take its answers.
#include <algorithm>
#include <filesystem>
#include <random>
#include <span>

#include "app/Recording.h"
#include "app/ScoresLink.h"
#include "platform/Base64.h"
#include "platform/BrowserStorage.h"
#include "platform/Files.h"

namespace Brascotto {

namespace {

namespace fs = std::filesystem;

// Both the filter in Queued and the name built in Enqueue use this extension, so a file in the
// folder with another ending is neither sent nor counted against MAX_QUEUED.
constexpr const char* QUEUED = ".brec";
// a recording larger than a recording may be is not sent
constexpr std::size_t MAX_RECORDING = Recording::MAX_FILE_BYTES;
// games kept waiting at most; past that the oldest make room (a service gone
// for good must not fill the player's disk)
constexpr std::size_t MAX_QUEUED = 200;

// The remainder runs from 0 to 8999, so the number runs from 1000 to 9999 and has four digits
// whatever the device gives.
std::string NewName() {
    std::random_device device;
    return "Chef " + std::to_string(1000 + device() % 9000);
}

// the words of the service's error answer
std::string ReasonGiven(const std::string& body) {
    // With exceptions off, a body that is not JSON, such as a proxy's HTML page or an empty
    // answer, parses to a discarded value; is_object is then false and the fallback text is
    // returned.
    const auto j = nlohmann::json::parse(body, nullptr, false);
    return j.is_object() && j.contains("message") && j["message"].is_string() ? j["message"].get<std::string>()
                                                                              : std::string("no reason given");
}

}  // namespace

// Request paths begin with a slash and are appended straight to the url, so every trailing slash
// is removed here: a url ending in "//" loses both. The name is filled in because AccountRequest
// sends it as it stands.
ScoresLink::Config ScoresLink::Prepared(Config config) {
    if (config.name.empty()) config.name = NewName();
    while (!config.url.empty() && config.url.back() == '/') config.url.pop_back();
    return config;
}

// A failure sets the next try by the present wait and only then doubles it, so tries in a row are
// spaced w, 2w, 4w and so on up to LAST_RETRY. A success resets the wait but leaves the time
// alone, since the caller has nothing left pending.
void ScoresLink::Retry::After(bool sent) {
    if (sent) {
        wait = FIRST_RETRY;
        return;
    }
    at = std::chrono::steady_clock::now() + wait;
    wait = std::min<std::chrono::seconds>(wait * 2, LAST_RETRY);
}

// Gives one piece of news a call, oldest first. The flag is read before the lock, so a caller
// polling every frame takes the mutex only when something is there.
bool ScoresLink::Poll(News& out) {
    if (!_hasNews.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(_mutex);
    if (_news.empty()) return false;
    out = std::move(_news.front());
    _news.pop_front();
    // Set while the mutex is still held, so news told at the same moment cannot have its flag
    // cleared by this line.
    _hasNews = !_news.empty();
    return true;
}

void ScoresLink::Note(std::string text) {
    News news;
    news.kind = News::KIND::NOTE;
    news.text = std::move(text);
    Tell(std::move(news));
}

void ScoresLink::Tell(News news) {
    std::lock_guard lock(_mutex);
    _news.push_back(std::move(news));
    _hasNews.store(true, std::memory_order_release);
}

// Oldest first: the names are zero-padded times, so sorting by name sorts by age. A folder that
// does not exist yet sets the error code and gives an empty list.
std::vector<std::string> ScoresLink::Queued(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == QUEUED) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

void ScoresLink::Enqueue(const std::vector<std::string>& recordings) {
    for (const std::string& path : recordings) {
        std::vector<std::uint8_t> bytes;
        std::string problem;
        if (!Engine::Files::ReadAll(path, bytes, MAX_RECORDING, problem)) {
            Note("Games services: no recording to send: " + path + ": " + problem);
            continue;
        }
        // a sign-in reports the best again, with the last game over's recording, which may wait already
        if (IsQueued(bytes)) continue;
        // Microseconds padded to twenty digits: 1700000000000000 becomes 00001700000000000000.
        // Without the padding, a shorter number could sort after a longer one and the queue would
        // lose its order.
        const auto stamp =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        char name[32];
        std::snprintf(name, sizeof name, "%020lld", static_cast<long long>(stamp));
        Engine::Files::MakeFolder(_config.queueFolder);
        if (!Engine::Files::WriteAtomic(_config.queueFolder + "/" + name + QUEUED, bytes))
            Note("Games services: cannot queue the game's recording");
    }
    const std::vector<std::string> queued = Queued(_config.queueFolder);
    // Counted after the new games are written, so they are part of the limit. With 203 files, i
    // takes 0, 1 and 2, the three oldest go, and 200 stay.
    for (std::size_t i = 0; i + MAX_QUEUED < queued.size(); ++i) {
        Dequeue(queued[i]);
        Note("Games services: the queue is full; its oldest game was dropped unsent");
    }
}

// Sizes are compared first, so only files of equal length are read whole. A file that cannot be
// measured or read counts as different, and the game is then queued.
bool ScoresLink::IsQueued(const std::vector<std::uint8_t>& recording) const {
    for (const std::string& file : Queued(_config.queueFolder)) {
        std::error_code error;
        if (fs::file_size(file, error) != recording.size() || error) continue;
        std::vector<std::uint8_t> bytes;
        if (Engine::Files::ReadAll(file, bytes) && bytes == recording) return true;
    }
    return false;
}

void ScoresLink::Dequeue(const std::string& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    // a page's folder lives in memory: its lasting copy must lose the game too,
    // or a reload would send it again
    Engine::BrowserStorage::Persist();
}

std::string ScoresLink::Authorization() const { return "Bearer " + _config.playerId + "." + _config.secret; }

ScoresLink::Request ScoresLink::AccountRequest() const {
    Request r;
    r.method = "POST";
    r.path = "/v1/players";
    r.body = nlohmann::json{{"name", _config.name}}.dump();
    return r;
}

// Only a 201 makes an account. Status 0 means no answer came, which is no refusal, so it leaves no
// note. Both fields are checked before either is stored, so an id is never kept without its
// secret. The ACCOUNT news carries them out to be kept, ahead of the sign-in's own news.
bool ScoresLink::TakeAccount(const Reply& reply) {
    if (reply.status != 201) {
        if (reply.status != 0) Note("Games services: the scores service made no account: " + ReasonGiven(reply.body));
        return false;
    }
    const auto j = nlohmann::json::parse(reply.body, nullptr, false);
    if (!j.is_object() || !j.contains("player_id") || !j["player_id"].is_string() || !j.contains("secret") ||
        !j["secret"].is_string())
        return false;
    _config.playerId = j["player_id"].get<std::string>();
    _config.secret = j["secret"].get<std::string>();
    News account;
    account.kind = News::KIND::ACCOUNT;
    account.playerId = _config.playerId;
    account.secret = _config.secret;
    Tell(std::move(account));
    return true;
}

// Read from disk when its turn comes. An empty result means the file can never be sent, and the
// page's Step then removes it from the queue instead of trying again. The score sent is the one
// the recording's header claims, and the bytes go as Base64 because JSON holds only text.
std::optional<ScoresLink::Request> ScoresLink::SubmissionRequest(const std::string& file) {
    std::vector<std::uint8_t> bytes;
    Recording::Result read = Recording::Load(file, bytes);
    if (!read.recording) {
        Note("Games services: a queued game is not a recording: " + read.reason);
        return std::nullopt;
    }
    Request r;
    r.method = "POST";
    r.path = "/v1/scores";
    r.signedIn = true;
    r.timeoutMs = SUBMIT_MS;
    r.body = nlohmann::json{{"score", read.recording->header().claimedScore},
                            {"recording", Engine::Base64::Encode(std::string_view(
                                              reinterpret_cast<const char*>(bytes.data()), bytes.size()))}}
                 .dump();
    return r;
}

// TAKEN and REFUSED both let the caller remove the file; RETRY keeps it. A 409 counts as taken
// because the service holds that game already. Status 0, a server error or any other status keeps
// the game for later.
ScoresLink::ANSWER ScoresLink::TakeSubmission(const Reply& reply) {
    if (reply.status == 201 || reply.status == 409) return ANSWER::TAKEN;
    if (reply.status == 401) {
        // the service no longer knows the account (its database was made anew): a new one is made
        _config.playerId.clear();
        // With the id empty, the next flush asks for an account before it sends, and the queued
        // game goes under the new one.
        _config.secret.clear();
        return ANSWER::RETRY;
    }
    if (reply.status == 400 || reply.status == 413 || reply.status == 422) {
        Note("Games services: the scores service refused a game: " + ReasonGiven(reply.body));
        return ANSWER::REFUSED;
    }
    return ANSWER::RETRY;
}

ScoresLink::Request ScoresLink::MeRequest() {
    Request r;
    r.path = "/v1/players/me";
    r.signedIn = true;
    return r;
}

ScoresLink::Request ScoresLink::BoardRequest() {
    Request r;
    r.path = "/v1/leaderboard";
    return r;
}

ScoresLink::Request ScoresLink::RecordingRequest(const std::string& recordingId) {
    Request r;
    r.path = "/v1/recordings/" + recordingId;
    r.timeoutMs = SUBMIT_MS;
    // One byte over the limit: an answer too long is cut to MAX_RECORDING + 1 bytes, which
    // TakeRecording turns down by its size. Cut at the limit itself, it could not be told from one
    // that just fits.
    r.maxAnswer = MAX_RECORDING + 1;
    return r;
}

// The RECORDING news is told whatever happened, so whoever asked always gets an end to the wait;
// fetched is set only from the write's result. The bytes are parsed before the write, so nothing
// but a readable recording replaces a file at the path.
void ScoresLink::TakeRecording(const Reply& reply, const std::string& recordingId, const std::string& path) {
    News news;
    news.kind = News::KIND::RECORDING;
    news.name = recordingId;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(reply.body.data());
    if (reply.status == 200 && reply.body.size() <= MAX_RECORDING) {
        Recording::Result read = Recording::Parse(std::span<const std::uint8_t>(bytes, reply.body.size()));
        if (!read.recording)
            Note("Games services: the scores service gave no recording for a game: " + read.reason);
        else
            news.fetched = Engine::Files::WriteAtomic(path, reply.body.data(), reply.body.size());
    }
    Tell(std::move(news));
}

// The try covers the whole body because value() throws when a key is there with another type; the
// news is told last, so such an answer yields a note and no half-filled profile. A missing best or
// achievements is simply left out, and a board that failed does not hold back the player's own
// figures.
void ScoresLink::TakeProfile(const Reply& me, const Reply& board) try {
    const auto j = nlohmann::json::parse(me.body, nullptr, false);
    if (me.status != 200 || !j.is_object()) return;
    News news;
    news.kind = News::KIND::PROFILE;
    news.name = j.value("name", "");
    if (j.contains("best") && j["best"].is_object()) {
        news.best = j["best"].value("score", std::int64_t{0});
        news.rank = j["best"].value("rank", std::int64_t{0});
        news.bestRecording = j["best"].value("recording_id", "");
    }
    if (j.contains("achievements") && j["achievements"].is_array())
        for (const auto& a : j["achievements"])
            if (a.is_object() && a.contains("id") && a["id"].is_string())
                news.steps.emplace_back(a["id"].get<std::string>(), a.value("steps", std::int64_t{0}));
    if (board.status == 200) news.board = nlohmann::json::parse(board.body, nullptr, false);
    Tell(std::move(news));
} catch (const nlohmann::json::exception&) {
    // a figure of another type than the API's: the answer is not taken
    Note("Games services: the scores service's answer about the player could not be read");
}

}  // namespace Brascotto
