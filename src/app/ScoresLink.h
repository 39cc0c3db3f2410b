// Brascotto::ScoresLink: the network games client's line to the scores
// service (docs/scores-service.md), on a worker thread of its own, so play
// never waits on the network.
//
// The frame loop asks (SignIn, Submit, Refresh) and collects what came back
// (Poll); the worker does the talking over libcurl, one keep-alive connection,
// with short time-outs, and gives up a request at once when the link goes.
//
// Submissions are queued on disk, in the data folder's scores-queue/ (one
// recording a file, written whole before it counts), and leave the queue only
// once the service has answered for them: taken, already taken, or refused for
// good (a forged or broken recording, which sending again cannot mend). While
// the service cannot be reached, or answers busy, the queue waits and is tried
// again, sooner at first and then every minute; a later start sends whatever
// an earlier one left. The queue holds the last 200 games at most.
#pragma once

#include <atomic>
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

    // frame loop: each is a request to the worker, answered through Poll
    void SignIn();
    // copies the recording at path into the queue, then sends the queue
    void Submit(const std::string& recordingPath);
    void Refresh();
    // GET /v1/recordings/<id> (an id the board gave, checked by the caller), and the
    // bytes, once they parse as a recording, written whole to path; told as RECORDING
    void FetchRecording(const std::string& recordingId, const std::string& path);
    // the next piece of news, if any; cheap when there is none
    bool Poll(News& out);

    // the queue's files, oldest first (tests)
    static std::vector<std::string> Queued(const std::string& folder);

private:
    enum class ANSWER { TAKEN, REFUSED, RETRY };

    void Work();
    // copies each recording into the queue, named by the time, so the oldest goes first
    void Enqueue(const std::vector<std::string>& recordings);
    // the account, made when there is none; false when the service cannot be reached
    bool EnsureAccount();
    // sends the queue oldest first until it is empty or the service cannot take more
    bool Flush();
    ANSWER Send(const std::string& file);
    void FetchProfile();
    void Fetch(const std::string& recordingId, const std::string& path);
    void Tell(News news);
    void Note(std::string text);

    struct Reply {
        long status = 0;
        std::string body;
    };
    // 0 for a request that never got an answer. Most are quick; a sign-in
    // holds the splash until it is answered, so only a submission, which
    // waits for its replay, may take longer.
    Reply Request(const char* method, const std::string& path, const std::string& body, bool signedIn,
                  long timeoutMs = 5000, std::size_t maxAnswer = MAX_ANSWER);
    // an answer is small, but for a recording's bytes
    static constexpr std::size_t MAX_ANSWER = std::size_t{1} << 20;
    bool GivingUp() const;
    static int Progress(void* link, std::int64_t, std::int64_t, std::int64_t, std::int64_t);

    Config _config;
    void* _curl = nullptr;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;
    // requests give up at this point of the steady clock (in its ticks)
    std::atomic<std::int64_t> _giveUpAt{INT64_MAX};
    bool _signInAsked = false;
    bool _refreshAsked = false;
    std::vector<std::string> _toQueue;
    // recordings asked for: id and path
    std::vector<std::pair<std::string, std::string>> _toFetch;
    std::deque<News> _news;
    std::atomic<bool> _hasNews{false};
    std::thread _worker;
};

}  // namespace Brascotto
