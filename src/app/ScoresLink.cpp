// ScoresLink on the desktop: a worker thread talks to the service over libcurl.
#include "app/ScoresLink.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

namespace Brascotto {

namespace {

using Clock = std::chrono::steady_clock;

// Bounds connecting alone, inside the request's own timeoutMs: a host that does not answer fails
// after 2 s, not the 5 s of REQUEST_MS.
constexpr long CONNECT_MS = 2000;

// where an answer goes, and how much of it is kept
struct Answer {
    std::string* body;
    std::size_t max;
};

// libcurl calls this once for each piece that arrives. The size is checked before appending, so
// the body can end up past max by part of one piece.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* into) {
    auto& answer = *static_cast<Answer*>(into);
    // a huge answer is cut, and the request fails on its JSON or its recording
    if (answer.body->size() < answer.max) answer.body->append(data, size * count);
    // The whole piece is claimed even when it was dropped: a smaller number would make libcurl
    // abort the transfer.
    return size * count;
}

}  // namespace

ScoresLink::ScoresLink(Config config) : _config(Prepared(std::move(config))) {
    // Once per process, however many links are made. If it fails, _curl stays null and Perform
    // answers every request with status 0.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (initialised) _curl = curl_easy_init();
    // Started last, because Work uses _curl without a lock.
    _worker = std::thread([this] { Work(); });
}

// Finish joins the worker first, so nobody uses the curl handle when it is freed.
ScoresLink::~ScoresLink() {
    Finish();
    if (_curl) curl_easy_cleanup(static_cast<CURL*>(_curl));
}

// A second call finds the thread no longer joinable and returns, so the destructor may follow an
// explicit Finish.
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

// Only the path is handed over here; the worker reads the file later, in Enqueue, so it must stay
// in place until then.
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

void ScoresLink::Step() {}

void ScoresLink::Work() {
    Retry retry;
    // Due at once, so a queue left on disk is tried in the first round.
    retry.at = Clock::now();
    // whatever an earlier run left is sent as soon as there is an account
    bool pending = !Queued(_config.queueFolder).empty();
    std::vector<std::string> toQueue;
    std::vector<std::pair<std::string, std::string>> toFetch;
    bool signInLeft = false;
    while (true) {
        bool signIn, refresh;
        // The swap below hands this vector's contents to _toQueue; left filled, it would queue the
        // last round's recordings again.
        toQueue.clear();
        {
            std::unique_lock lock(_mutex);
            // With nothing pending the wait still ends after LAST_RETRY; that round finds no flag
            // set and does nothing.
            _wake.wait_until(lock, pending ? retry.at : Clock::now() + LAST_RETRY, [&] {
                return _stop || _signInAsked || _refreshAsked || !_toQueue.empty() || !_toFetch.empty() ||
                       (pending && Clock::now() >= retry.at);
            });
            if (_stop) {
                toQueue.swap(_toQueue);
                signInLeft = _signInAsked;
                break;
            }
            // Asks are taken and cleared under the lock, which is released before any request. One
            // that comes during a transfer waits for the next round, and several SignIn calls
            // before a round get one answer.
            signIn = std::exchange(_signInAsked, false);
            refresh = std::exchange(_refreshAsked, false);
            toQueue.swap(_toQueue);
            toFetch.swap(_toFetch);
        }
        // a player waits for these: before the queue, which may take a replay's time
        for (const auto& [id, path] : toFetch) TakeRecording(Perform(RecordingRequest(id)), id, path);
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
        // A new game or a sign-in does not wait for retry.at: with the next try 60 s off, a Submit
        // still sends the whole queue now.
        if ((pending && Clock::now() >= retry.at) || !toQueue.empty() || signIn) {
            // an account made here is told like a sign-in's
            if (!_config.playerId.empty() || EnsureAccount()) {
                const bool sent = Flush();
                pending = !sent;
                refresh = true;
            }
            retry.After(!pending);
        }
        if (refresh && !_config.playerId.empty()) FetchProfile();
    }
    // the program is leaving: what waits goes now, as far as the time allows, and a
    // sign-in asked for still makes the account, which is kept for the next start
    if (signInLeft) EnsureAccount();
    // Done whether or not there is an account or time left, so games handed over just before
    // leaving are there for the next start.
    Enqueue(toQueue);
    if ((pending || !toQueue.empty()) && !_config.playerId.empty()) {
        Flush();
        // and what the service now holds, for the screens of the next start
        FetchProfile();
    }
}

// _giveUpAt is INT64_MAX until Finish sets it, so this is false while the link runs.
bool ScoresLink::GivingUp() const { return Clock::now().time_since_epoch().count() > _giveUpAt.load(); }

// libcurl calls this during a transfer; a nonzero return aborts it, and Perform then gives status
// 0.
int ScoresLink::Progress(void* link, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
    return static_cast<const ScoresLink*>(link)->GivingUp() ? 1 : 0;
}

bool ScoresLink::EnsureAccount() { return !_config.playerId.empty() || TakeAccount(Perform(AccountRequest())); }

// Works on a list taken at the start, so Dequeue may remove files meanwhile. With A, B and C
// queued, A taken and B answered RETRY, it stops with B and C still waiting in order.
bool ScoresLink::Flush() {
    for (const std::string& file : Queued(_config.queueFolder)) {
        if (GivingUp()) return false;
        switch (Send(file)) {
            case ANSWER::TAKEN:
            case ANSWER::REFUSED:
                Dequeue(file);
                break;
            case ANSWER::RETRY:
                return false;
        }
    }
    return true;
}

// A file that gives no request counts as REFUSED, so Flush removes it and it cannot hold up the
// games behind it.
ScoresLink::ANSWER ScoresLink::Send(const std::string& file) {
    const std::optional<Request> request = SubmissionRequest(file);
    return request ? TakeSubmission(Perform(*request)) : ANSWER::REFUSED;
}

void ScoresLink::FetchProfile() {
    const Reply me = Perform(MeRequest());
    if (me.status == 200) TakeProfile(me, Perform(BoardRequest()));
}

// Blocks the calling thread until the answer, a time-out or giving up. An HTTP error such as 404
// is still an answer, with its status and body.
ScoresLink::Reply ScoresLink::Perform(const Request& request) {
    Reply reply;
    auto* curl = static_cast<CURL*>(_curl);
    if (!curl || GivingUp()) return reply;
    // Clears the last request's options, such as its POST body, but keeps the open connection for
    // reuse.
    curl_easy_reset(curl);
    const std::string url = _config.url + request.path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for time-outs, which do not go with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_MS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    Answer answer{&reply.body, request.maxAnswer};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    // Without this libcurl never calls the progress function, and Finish could not cut a transfer
    // short.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &ScoresLink::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    std::string authorization;
    if (request.signedIn) {
        authorization = "Authorization: " + Authorization();
        headers = curl_slist_append(headers, authorization.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (std::string(request.method) == "POST") {
        // libcurl does not copy the body, so request must outlive the transfer; the size is given
        // because it would otherwise stop at the first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (std::string(request.method) != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method);
    }
    // A transfer broken off halfway drops what had arrived, so status 0 goes with an empty body.
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    else
        reply.body.clear();
    // Freed only now, as libcurl reads the list during the transfer.
    curl_slist_free_all(headers);
    return reply;
}

}  // namespace Brascotto
