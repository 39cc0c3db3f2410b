// Brascotto::ScoresLink: the network games client's line to the scores
// service (docs/scores-service.md), so play never waits on the network.
//
// The frame loop asks (SignIn, Submit, Refresh), steps it (Step) and collects
// what came back (Poll). How it talks differs by platform, what it says does
// not: on the desktop a worker thread of its own does the talking over
// libcurl, one keep-alive connection, with short time-outs, and gives up a
// request at once when the link goes (ScoresLink.cpp); in a page, where there
// is no thread to spare, the browser's fetch does it, one request at a time,
// each answer taken up in the next Step (ScoresLinkPage.cpp). The queue, the
// requests and the handling of the answers are the same for both
// (ScoresLinkProtocol.cpp).
//
// Submissions are queued on disk, in the data folder's scores-queue/ (one
// recording a file, written whole before it counts; in a page the folder is
// kept in the browser's storage, so a queued game survives a reload), and
// leave the queue only once the service has answered for them: taken, already
// taken, or refused for good (a forged or broken recording, which sending
// again cannot mend). While the service cannot be reached, or answers busy,
// the queue waits and is tried again, sooner at first and then every minute; a
// later start sends whatever an earlier one left. The queue holds the last 200
// games at most.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Brascotto {

class ScoresLink {
public:
    struct Config {
        // the service's address, http://host[:port]
        std::string url;
        // the account kept in the settings; empty before the first sign-in
        std::string playerId;
        std::string secret;
        // the display name a new account takes
        std::string name;
        // where queued submissions wait
        std::string queueFolder;
    };

    struct News {
        enum class KIND {
            // a new account was made: keep playerId and secret
            ACCOUNT,
            SIGNED_IN,
            SIGN_IN_FAILED,
            // what the service holds for the player, and its board
            PROFILE,
            // a line for the log, written on the frame loop (text)
            NOTE,
            // a recording asked for by FetchRecording: its id (name), and whether it was written (fetched)
            RECORDING,
        };
        KIND kind = KIND::SIGNED_IN;
        std::string playerId;
        std::string secret;
        // PROFILE: the player's best (none before a first verified game), the
        // achievements' steps by id, the top of the board as the service gave it
        std::optional<std::int64_t> best;
        std::optional<std::int64_t> rank;
        // PROFILE: the recording id of the player's best game, as the service gave it
        std::string bestRecording;
        std::vector<std::pair<std::string, std::int64_t>> steps;
        nlohmann::json board;
        // PROFILE: the player's display name; NOTE: the line
        std::string name;
        std::string text;
        bool fetched = false;
    };

    explicit ScoresLink(Config config);
    // Waits for the worker, which first sends what the queue holds, for at
    // most FINISH_MS in all; a request still in flight then is dropped, and its
    // recording stays queued for the next start.
    ~ScoresLink();
    static constexpr long FINISH_MS = 3000;
    // the same, now; what the worker told on its way out is still to Poll
    void Finish();
    ScoresLink(const ScoresLink&) = delete;
    ScoresLink& operator=(const ScoresLink&) = delete;

    // frame loop: each is a request to the link, answered through Poll
    void SignIn();
    // copies the recording at path into the queue, then sends the queue
    void Submit(const std::string& recordingPath);
    void Refresh();
    // GET /v1/recordings/<id> (an id the board gave, checked by the caller), and the
    // bytes, once they parse as a recording, written whole to path; told as RECORDING
    void FetchRecording(const std::string& recordingId, const std::string& path);
    // frame loop, once a frame before Poll: a page's link takes the answer
    // that came and starts its next request here (nothing when there is none
    // to make); the desktop's worker needs no step
    void Step();
    // the next piece of news, if any; cheap when there is none
    bool Poll(News& out);

    // the queue's files, oldest first (tests)
    static std::vector<std::string> Queued(const std::string& folder);

private:
    enum class ANSWER { TAKEN, REFUSED, RETRY };

    struct Request {
        const char* method = "GET";
        std::string path;
        std::string body;
        // with the player's id and secret (the Authorization header)
        bool signedIn = false;
        long timeoutMs = REQUEST_MS;
        // the answer is cut past this (and then fails on its JSON or its recording)
        std::size_t maxAnswer = MAX_ANSWER;
    };
    struct Reply {
        // 0 for a request that never got an answer
        long status = 0;
        std::string body;
    };
    // Most requests are quick; a sign-in holds the splash until it is
    // answered, so only a submission, which waits for its replay, may take longer.
    static constexpr long REQUEST_MS = 5000;
    static constexpr long SUBMIT_MS = 20000;
    // an answer is small, but for a recording's bytes
    static constexpr std::size_t MAX_ANSWER = std::size_t{1} << 20;
    static constexpr std::chrono::seconds FIRST_RETRY{2};
    static constexpr std::chrono::seconds LAST_RETRY{60};

    // when the queue is tried again: sooner at first, then every LAST_RETRY
    struct Retry {
        std::chrono::steady_clock::time_point at{};
        std::chrono::seconds wait = FIRST_RETRY;
        // after a try: a queue left waits longer each time, a queue sent starts afresh
        void After(bool sent);
    };

    // ---- what both links say and do (ScoresLinkProtocol.cpp)
    // the address without a trailing slash, a display name for a new account
    static Config Prepared(Config config);
    // copies each recording into the queue, named by the time, so the oldest goes first
    void Enqueue(const std::vector<std::string>& recordings);
    // the same recording waits in the queue already
    bool IsQueued(const std::vector<std::uint8_t>& recording) const;
    // a queued game the service has answered for leaves the queue
    void Dequeue(const std::string& file);
    Request AccountRequest() const;
    // keeps the account the answer made, and tells it; false when none was made
    bool TakeAccount(const Reply& reply);
    // the request that sends a queued game; none when the file is no
    // recording (noted), which then leaves the queue as refused
    std::optional<Request> SubmissionRequest(const std::string& file);
    // what became of a submission; an account the service no longer knows is forgotten
    ANSWER TakeSubmission(const Reply& reply);
    static Request MeRequest();
    static Request BoardRequest();
    static Request RecordingRequest(const std::string& recordingId);
    // the recording fetched, checked and written whole to path; told as RECORDING either way
    void TakeRecording(const Reply& reply, const std::string& recordingId, const std::string& path);
    // PROFILE from the player's answer (which must be a 200) and the board's
    void TakeProfile(const Reply& me, const Reply& board);
    std::string Authorization() const;
    void Tell(News news);
    void Note(std::string text);

    Config _config;
    std::mutex _mutex;
    std::deque<News> _news;
    std::atomic<bool> _hasNews{false};

#ifdef __EMSCRIPTEN__
    // ---- the page's link (ScoresLinkPage.cpp): the worker's round, as steps
    // taken one answer at a time
    enum class STEP {
        // waiting for an ask, or for the queue's next try
        IDLE,
        // a sign-in: the account, made when there is none
        SIGN_IN,
        // the queue to be sent: the account first when there is none
        FLUSH,
        // the queue's games, oldest first
        SEND,
        // what the service holds for the player, then its board
        ME,
        BOARD,
        // the recordings asked for, which a player waits for: ahead of the next round
        RECORDING,
    };
    // takes up an answer, by the step that asked
    void Answered(const Reply& reply);
    // the next request of the round, or the next step; false when there is nothing to do now
    bool Advance();
    void Fetch(const Request& request);
    // the round's send is over: sent, or to be tried again later
    void Flushed(bool sent);

    STEP _step = STEP::IDLE;
    // the browser's fetch in flight, 0 for none, and the most of its answer taken
    int _fetch = 0;
    std::size_t _fetchMax = MAX_ANSWER;
    bool _signInAsked = false;
    bool _refreshAsked = false;
    std::vector<std::string> _toQueue;
    // recordings asked for: id and path
    std::vector<std::pair<std::string, std::string>> _toFetch;
    // the queue holds games not sent yet, to be tried again at _retry.at
    bool _pending = false;
    Retry _retry;
    // this round: a sign-in to answer, the queue to send, the profile to fetch
    bool _signingIn = false;
    bool _flushing = false;
    bool _refreshing = false;
    std::vector<std::string> _sending;
    Reply _me;
#else
    // ---- the desktop's link (ScoresLink.cpp): a worker thread over libcurl
    void Work();
    // the account, made when there is none; false when the service cannot be reached
    bool EnsureAccount();
    // sends the queue oldest first until it is empty or the service cannot take more
    bool Flush();
    ANSWER Send(const std::string& file);
    void FetchProfile();
    Reply Perform(const Request& request);
    bool GivingUp() const;
    static int Progress(void* link, std::int64_t, std::int64_t, std::int64_t, std::int64_t);

    void* _curl = nullptr;
    std::condition_variable _wake;
    bool _stop = false;
    // requests give up at this point of the steady clock (in its ticks)
    std::atomic<std::int64_t> _giveUpAt{INT64_MAX};
    bool _signInAsked = false;
    bool _refreshAsked = false;
    std::vector<std::string> _toQueue;
    // recordings asked for: id and path
    std::vector<std::pair<std::string, std::string>> _toFetch;
    std::thread _worker;
#endif
};

}  // namespace Brascotto
