#include "app/ScoresLink.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "app/Recording.h"
#include "platform/Base64.h"
#include "platform/Files.h"

namespace Brascotto {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long CONNECT_MS = 2000;
// a submission waits for its replay on the service
constexpr long SUBMIT_MS = 20000;
constexpr auto FIRST_RETRY = std::chrono::seconds(2);
constexpr auto LAST_RETRY = std::chrono::seconds(60);
constexpr const char* QUEUED = ".brec";
// a recording larger than a recording may be is not sent
constexpr std::size_t MAX_RECORDING = Recording::MAX_FILE_BYTES;
// games kept waiting at most; past that the oldest make room (a service gone
// for good must not fill the player's disk)
constexpr std::size_t MAX_QUEUED = 200;

// where an answer goes, and how much of it is kept
struct Answer {
    std::string* body;
    std::size_t max;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* into) {
    auto& answer = *static_cast<Answer*>(into);
    // a huge answer is cut, and the request fails on its JSON or its recording
    if (answer.body->size() < answer.max) answer.body->append(data, size * count);
    return size * count;
}

std::string NewName() {
    std::random_device device;
    return "Chef " + std::to_string(1000 + device() % 9000);
}

std::string Message(const std::string& body) {
    const auto j = nlohmann::json::parse(body, nullptr, false);
    return j.is_object() && j.contains("message") && j["message"].is_string() ? j["message"].get<std::string>()
                                                                                 : std::string("no reason given");
}

}  // namespace

ScoresLink::ScoresLink(Config config) : _config(std::move(config)) {
    if (_config.name.empty()) _config.name = NewName();
    while (!_config.url.empty() && _config.url.back() == '/') _config.url.pop_back();
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (initialised) _curl = curl_easy_init();
    _worker = std::thread([this] { Work(); });
}

ScoresLink::~ScoresLink() {
    Finish();
    if (_curl) curl_easy_cleanup(static_cast<CURL*>(_curl));
}

void ScoresLink::Finish() {
    if (!_worker.joinable()) return;
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _giveUpAt = (Clock::now() + std::chrono::milliseconds(FINISH_MS)).time_since_epoch().count();
    _wake.notify_all();
    try {
        _worker.join();
    } catch (const std::system_error&) {
        // joined already or joining itself: nothing left to wait for
    }
}

void ScoresLink::SignIn() {
    std::lock_guard lock(_mutex);
    _signInAsked = true;
    _wake.notify_all();
}

void ScoresLink::Submit(const std::string& recordingPath) {
    std::lock_guard lock(_mutex);
    _toQueue.push_back(recordingPath);
    _wake.notify_all();
}

void ScoresLink::FetchRecording(const std::string& recordingId, const std::string& path) {
    std::lock_guard lock(_mutex);
    _toFetch.emplace_back(recordingId, path);
    _wake.notify_all();
}

void ScoresLink::Refresh() {
    std::lock_guard lock(_mutex);
    _refreshAsked = true;
    _wake.notify_all();
}

bool ScoresLink::Poll(News& out) {
    if (!_hasNews.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(_mutex);
    if (_news.empty()) return false;
    out = std::move(_news.front());
    _news.pop_front();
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

std::vector<std::string> ScoresLink::Queued(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == QUEUED) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

void ScoresLink::Work() {
    Clock::time_point retryAt = Clock::now();
    auto backoff = FIRST_RETRY;
    // whatever an earlier run left is sent as soon as there is an account
    bool pending = !Queued(_config.queueFolder).empty();
    std::vector<std::string> toQueue;
    std::vector<std::pair<std::string, std::string>> toFetch;
    bool signInLeft = false;
    while (true) {
        bool signIn, refresh;
        toQueue.clear();
        {
            std::unique_lock lock(_mutex);
            _wake.wait_until(lock, pending ? retryAt : Clock::now() + LAST_RETRY, [&] {
                return _stop || _signInAsked || _refreshAsked || !_toQueue.empty() || !_toFetch.empty() ||
                       (pending && Clock::now() >= retryAt);
            });
            if (_stop) {
                toQueue.swap(_toQueue);
                signInLeft = _signInAsked;
                break;
            }
            signIn = std::exchange(_signInAsked, false);
            refresh = std::exchange(_refreshAsked, false);
            toQueue.swap(_toQueue);
            toFetch.swap(_toFetch);
        }
        // a player waits for these: before the queue, which may take a replay's time
        for (const auto& [id, path] : toFetch) Fetch(id, path);
        toFetch.clear();
        if (!toQueue.empty()) {
            Enqueue(toQueue);
            pending = true;
        }
        if (signIn) {
            const bool ok = EnsureAccount();
            News answer;
            answer.kind = ok ? News::KIND::SIGNED_IN : News::KIND::SIGN_IN_FAILED;
            Tell(std::move(answer));
            refresh = refresh || ok;
        }
        if ((pending && Clock::now() >= retryAt) || !toQueue.empty() || signIn) {
            // an account made here is told like a sign-in's
            if (!_config.playerId.empty() || EnsureAccount()) {
                const bool sent = Flush();
                pending = !sent;
                refresh = true;
            }
            if (pending) {
                retryAt = Clock::now() + backoff;
                backoff = std::min<std::chrono::seconds>(backoff * 2, LAST_RETRY);
            } else {
                backoff = FIRST_RETRY;
            }
        }
        if (refresh && !_config.playerId.empty()) FetchProfile();
    }
    // the program is leaving: what waits goes now, as far as the time allows, and a
    // sign-in asked for still makes the account, which is kept for the next start
    if (signInLeft) EnsureAccount();
    Enqueue(toQueue);
    if ((pending || !toQueue.empty()) && !_config.playerId.empty()) {
        Flush();
        // and what the service now holds, for the screens of the next start
        FetchProfile();
    }
}

void ScoresLink::Enqueue(const std::vector<std::string>& recordings) {
    for (const std::string& path : recordings) {
        std::vector<std::uint8_t> bytes;
        std::string problem;
        if (!Engine::Files::ReadAll(path, bytes, MAX_RECORDING, problem)) {
            Note("Games services: no recording to send: " + path + ": " + problem);
            continue;
        }
        const auto stamp = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        char name[32];
        std::snprintf(name, sizeof name, "%020lld", static_cast<long long>(stamp));
        Engine::Files::MakeFolder(_config.queueFolder);
        if (!Engine::Files::WriteAtomic(_config.queueFolder + "/" + name + QUEUED, bytes))
            Note("Games services: cannot queue the game's recording");
    }
    const std::vector<std::string> queued = Queued(_config.queueFolder);
    for (std::size_t i = 0; i + MAX_QUEUED < queued.size(); ++i) {
        std::error_code ignored;
        fs::remove(queued[i], ignored);
        Note("Games services: the queue is full; its oldest game was dropped unsent");
    }
}

bool ScoresLink::GivingUp() const { return Clock::now().time_since_epoch().count() > _giveUpAt.load(); }

int ScoresLink::Progress(void* link, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
    return static_cast<const ScoresLink*>(link)->GivingUp() ? 1 : 0;
}

bool ScoresLink::EnsureAccount() {
    if (!_config.playerId.empty()) return true;
    const Reply r = Request("POST", "/v1/players", nlohmann::json{{"name", _config.name}}.dump(), false);
    if (r.status != 201) {
        if (r.status != 0)
            Note("Games services: the scores service made no account: " + Message(r.body));
        return false;
    }
    const auto j = nlohmann::json::parse(r.body, nullptr, false);
    if (!j.is_object() || !j.contains("player_id") || !j.contains("secret")) return false;
    _config.playerId = j["player_id"].get<std::string>();
    _config.secret = j["secret"].get<std::string>();
    News account;
    account.kind = News::KIND::ACCOUNT;
    account.playerId = _config.playerId;
    account.secret = _config.secret;
    Tell(std::move(account));
    return true;
}

bool ScoresLink::Flush() {
    for (const std::string& file : Queued(_config.queueFolder)) {
        if (GivingUp()) return false;
        switch (Send(file)) {
        case ANSWER::TAKEN:
        case ANSWER::REFUSED: {
            std::error_code ignored;
            fs::remove(file, ignored);
            break;
        }
        case ANSWER::RETRY:
            return false;
        }
    }
    return true;
}

ScoresLink::ANSWER ScoresLink::Send(const std::string& file) {
    Recording::Result read = Recording::Load(file);
    if (!read.recording) {
        Note("Games services: a queued game is not a recording: " + read.reason);
        return ANSWER::REFUSED;
    }
    std::vector<std::uint8_t> bytes;
    Engine::Files::ReadAll(file, bytes);
    const std::string body =
        nlohmann::json{{"score", read.recording->header().claimedScore},
                       {"recording", Engine::Base64::Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                                              bytes.size()))}}
            .dump();
    const Reply r = Request("POST", "/v1/scores", body, true, SUBMIT_MS);
    if (r.status == 201 || r.status == 409) return ANSWER::TAKEN;
    if (r.status == 401) {
        // the service no longer knows the account (its database was made anew): a new one is made
        _config.playerId.clear();
        _config.secret.clear();
        return ANSWER::RETRY;
    }
    if (r.status == 400 || r.status == 413 || r.status == 422) {
        Note("Games services: the scores service refused a game: " + Message(r.body));
        return ANSWER::REFUSED;
    }
    return ANSWER::RETRY;
}

void ScoresLink::Fetch(const std::string& recordingId, const std::string& path) {
    News news;
    news.kind = News::KIND::RECORDING;
    news.name = recordingId;
    const Reply r = Request("GET", "/v1/recordings/" + recordingId, "", false, SUBMIT_MS, MAX_RECORDING + 1);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.body.data());
    if (r.status == 200 && r.body.size() <= MAX_RECORDING) {
        Recording::Result read = Recording::Parse(std::span<const std::uint8_t>(bytes, r.body.size()));
        if (!read.recording) Note("Games services: the scores service gave no recording for a game: " + read.reason);
        else news.fetched = Engine::Files::WriteAtomic(path, r.body.data(), r.body.size());
    }
    Tell(std::move(news));
}

void ScoresLink::FetchProfile() {
    const Reply me = Request("GET", "/v1/players/me", "", true);
    if (me.status != 200) return;
    const auto j = nlohmann::json::parse(me.body, nullptr, false);
    if (!j.is_object()) return;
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
    const Reply board = Request("GET", "/v1/leaderboard", "", false);
    if (board.status == 200) news.board = nlohmann::json::parse(board.body, nullptr, false);
    Tell(std::move(news));
}

ScoresLink::Reply ScoresLink::Request(const char* method, const std::string& path, const std::string& body,
                                      bool signedIn, long timeoutMs, std::size_t maxAnswer) {
    Reply reply;
    auto* curl = static_cast<CURL*>(_curl);
    if (!curl || GivingUp()) return reply;
    curl_easy_reset(curl);
    const std::string url = _config.url + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_MS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    Answer answer{&reply.body, maxAnswer};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &ScoresLink::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    std::string authorization;
    if (signedIn) {
        authorization = "Authorization: Bearer " + _config.playerId + "." + _config.secret;
        headers = curl_slist_append(headers, authorization.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (std::string(method) == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    } else if (std::string(method) != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    }
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    else reply.body.clear();
    curl_slist_free_all(headers);
    return reply;
}

}  // namespace Brascotto
