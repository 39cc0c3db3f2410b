// ScoresLink in a page: the browser's fetch talks to the service. A page has
// no thread to spare, so the worker's round (sign in, send the queue, fetch the
// player and the board) is taken one request at a time: Step starts a request,
// the browser runs it while the game plays on, and a later Step takes its
// answer and starts the next. The browser's fetch hands its answers to a small
// table of its own (Module.brascottoFetch), as bytes, which Step reads;
// nothing waits.
#include "app/ScoresLink.h"

#include <emscripten.h>

#include <algorithm>

namespace Brascotto {

namespace {

using Clock = std::chrono::steady_clock;

// Starts a request; its id, which the page's table answers under once it is
// done: the status (0 when it failed, timed out or was refused by the browser,
// as a page of an origin the service does not allow is) and the body. The
// credentials go in the Authorization header, never in the address, and the
// browser sends no cookie of its own.
// clang-format off
EM_JS(int, brascotto_fetch_start, (const char* method, const char* url, const char* authorization, const char* body,
                                   int timeoutMs), {
    var table = Module.brascottoFetch || (Module.brascottoFetch = {next: 1, answers: {}, unread: {}});
    var id = table.next++;
    var text = UTF8ToString(body);
    var auth = UTF8ToString(authorization);
    var headers = {};
    if (text.length) headers["Content-Type"] = "application/json";
    if (auth.length) headers["Authorization"] = auth;
    var answered = false;
    var controller = typeof AbortController === "function" ? new AbortController() : null;
    var answer = function(status, bytes) {
        if (answered) return;
        answered = true;
        clearTimeout(timer);
        if (table.unread[id]) delete table.unread[id];
        else table.answers[id] = {status: status, bytes: bytes};
    };
    var timer = setTimeout(function() {
        if (controller) controller.abort();
        answer(0, new Uint8Array(0));
    }, timeoutMs);
    try {
        fetch(UTF8ToString(url), {method: UTF8ToString(method), headers: headers, body: text.length ? text : undefined,
                                  mode: "cors", credentials: "omit", cache: "no-store",
                                  signal: controller ? controller.signal : undefined})
            .then(function(r) { return r.arrayBuffer().then(function(b) { answer(r.status, new Uint8Array(b)); }); })
            .catch(function() { answer(0, new Uint8Array(0)); });
    } catch (e) {
        answer(0, new Uint8Array(0));
    }
    return id;
});
// clang-format on

// the request's status once it is done, else -1
// clang-format off
EM_JS(int, brascotto_fetch_status, (int id), {
    var table = Module.brascottoFetch;
    var a = table && table.answers[id];
    return a ? a.status : -1;
});
// clang-format on

// the answer's body: its length in bytes
// clang-format off
EM_JS(int, brascotto_fetch_length, (int id), {
    var a = Module.brascottoFetch.answers[id];
    return a ? a.bytes.length : 0;
});
// clang-format on

// copies the body's first size bytes and forgets the request
// clang-format off
EM_JS(void, brascotto_fetch_take, (int id, char* into, int size), {
    var table = Module.brascottoFetch;
    var a = table.answers[id];
    if (a && size > 0) HEAPU8.set(a.bytes.subarray(0, size), into);
    delete table.answers[id];
});
// clang-format on

// the request's answer will not be read: forgotten now, or as it comes
// clang-format off
EM_JS(void, brascotto_fetch_forget, (int id), {
    var table = Module.brascottoFetch;
    if (!table) return;
    if (table.answers[id]) delete table.answers[id];
    else table.unread[id] = true;
});
// clang-format on

}  // namespace

ScoresLink::ScoresLink(Config config) : _config(Prepared(std::move(config))) {
    // whatever an earlier visit left is sent as soon as there is an account
    _pending = !Queued(_config.queueFolder).empty();
    _retry.at = Clock::now();
}

// A page's link cannot hold the page for its queue: what waits stays in the
// browser's storage and goes at the next visit (a game the service took
// meanwhile is answered as one it holds already).
ScoresLink::~ScoresLink() {
    if (_fetch != 0) brascotto_fetch_forget(_fetch);
}

void ScoresLink::Finish() {}

void ScoresLink::SignIn() { _signInAsked = true; }

void ScoresLink::Submit(const std::string& recordingPath) { _toQueue.push_back(recordingPath); }

void ScoresLink::Refresh() { _refreshAsked = true; }

void ScoresLink::FetchRecording(const std::string& recordingId, const std::string& path) {
    _toFetch.emplace_back(recordingId, path);
}

void ScoresLink::Step() {
    if (_fetch != 0) {
        const int status = brascotto_fetch_status(_fetch);
        if (status < 0) return;
        Reply reply;
        reply.status = status;
        // a huge answer is cut, and the request fails on its JSON or its recording
        const std::size_t length = std::min(static_cast<std::size_t>(brascotto_fetch_length(_fetch)), _fetchMax);
        reply.body.resize(length);
        brascotto_fetch_take(_fetch, reply.body.data(), static_cast<int>(length));
        _fetch = 0;
        Answered(reply);
    }
    // the steps that need no request are taken at once, up to the next request
    while (_fetch == 0 && Advance()) {}
}

void ScoresLink::Fetch(const Request& request) {
    const std::string url = _config.url + request.path;
    const std::string authorization = request.signedIn ? Authorization() : std::string();
    _fetchMax = request.maxAnswer;
    _fetch = brascotto_fetch_start(request.method, url.c_str(), authorization.c_str(), request.body.c_str(),
                                   static_cast<int>(request.timeoutMs));
}

void ScoresLink::Flushed(bool sent) {
    _flushing = false;
    _pending = !sent;
    _retry.After(sent);
    _step = STEP::ME;
}

bool ScoresLink::Advance() {
    switch (_step) {
        case STEP::IDLE: {
            if (!_toFetch.empty()) {
                _step = STEP::RECORDING;
                return true;
            }
            const bool queued = !_toQueue.empty();
            if (queued) {
                Enqueue(_toQueue);
                _toQueue.clear();
                _pending = true;
            }
            const bool due = _pending && Clock::now() >= _retry.at;
            if (!_signInAsked && !_refreshAsked && !queued && !due) return false;
            _signingIn = std::exchange(_signInAsked, false);
            _refreshing = std::exchange(_refreshAsked, false);
            _flushing = queued || due || _signingIn;
            _step = _signingIn ? STEP::SIGN_IN : STEP::FLUSH;
            return true;
        }
        case STEP::SIGN_IN:
            if (_config.playerId.empty()) {
                Fetch(AccountRequest());
            } else {
                Answered(Reply{});
            }
            return true;
        case STEP::FLUSH:
            if (!_flushing) {
                _step = STEP::ME;
            } else if (_config.playerId.empty()) {
                // an account made here is told like a sign-in's
                Fetch(AccountRequest());
            } else {
                _sending = Queued(_config.queueFolder);
                std::reverse(_sending.begin(), _sending.end());
                _step = STEP::SEND;
            }
            return true;
        case STEP::SEND:
            if (_sending.empty()) {
                _refreshing = true;
                Flushed(true);
            } else if (const std::optional<Request> request = SubmissionRequest(_sending.back())) {
                Fetch(*request);
            } else {
                Dequeue(_sending.back());
                _sending.pop_back();
            }
            return true;
        case STEP::ME:
            if (_refreshing && !_config.playerId.empty()) {
                Fetch(MeRequest());
            } else {
                _step = STEP::IDLE;
            }
            return true;
        case STEP::BOARD:
            Fetch(BoardRequest());
            return true;
        case STEP::RECORDING:
            if (_toFetch.empty())
                _step = STEP::IDLE;
            else
                Fetch(RecordingRequest(_toFetch.front().first));
            return true;
    }
    return false;
}

void ScoresLink::Answered(const Reply& reply) {
    switch (_step) {
        case STEP::IDLE:
            break;
        case STEP::SIGN_IN: {
            // with an account kept, the sign-in is answered without a request
            const bool ok = !_config.playerId.empty() || TakeAccount(reply);
            News answer;
            answer.kind = ok ? News::KIND::SIGNED_IN : News::KIND::SIGN_IN_FAILED;
            Tell(std::move(answer));
            _refreshing = _refreshing || ok;
            _step = STEP::FLUSH;
            break;
        }
        case STEP::FLUSH:
            // the account asked for to send the queue
            if (!TakeAccount(reply)) Flushed(false);
            break;
        case STEP::SEND:
            switch (TakeSubmission(reply)) {
                case ANSWER::TAKEN:
                case ANSWER::REFUSED:
                    Dequeue(_sending.back());
                    _sending.pop_back();
                    break;
                case ANSWER::RETRY:
                    _sending.clear();
                    _refreshing = true;
                    Flushed(false);
                    break;
            }
            break;
        case STEP::ME:
            _me = reply;
            _step = reply.status == 200 ? STEP::BOARD : STEP::IDLE;
            break;
        case STEP::BOARD:
            TakeProfile(_me, reply);
            _me = Reply{};
            _step = STEP::IDLE;
            break;
        case STEP::RECORDING:
            TakeRecording(reply, _toFetch.front().first, _toFetch.front().second);
            _toFetch.erase(_toFetch.begin());
            break;
    }
}

}  // namespace Brascotto
