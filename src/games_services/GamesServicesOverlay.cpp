/*
 * Shows the achievements and leaderboard pages inside the game, from what the local client holds.
 * The client's two events only leave a request through Show; Update takes it, and ChangeState
 * fills the page before the root is switched on. While a page is open, a tap is followed from
 * press to release: on a row's watch button it asks RecordedGames for that game and the page
 * stays, anywhere else it closes the page. Filling the leaderboard also stores each row's
 * recording id, name and offer, which the hit test and the release read later.
 */
#include "games_services/GamesServicesOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "games_services/GamesServicesClient.h"
#include "games_services/LocalGamesClient.h"
#include "localization/MultiLanguageText.h"
#include "platform/Camera.h"
#include "platform/FrontDoor.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Brascotto {

using Kestravel::GPG::GamesServicesClient;

void GamesServicesOverlay::Show(PAGE page) {
    _show = true;
    _requestedPage = page;
}

GamesServicesOverlay* GamesServicesOverlay::instance() { return Engine::FrontDoor<GamesServicesOverlay>::Get(); }

// Still true for the rest of the frame in which the overlay closes, so code that asks later in
// that frame does not act on the tap or back key that closed it.
bool GamesServicesOverlay::InputBlocked() {
    const GamesServicesOverlay* o = instance();
    return o != nullptr && (o->IsOpen() || o->_closedFrame == Engine::Time::FrameCount());
}

void GamesServicesOverlay::Awake() { Engine::FrontDoor<GamesServicesOverlay>::Register(this); }

void GamesServicesOverlay::Start() {
    if (_client != nullptr) {
        // the listeners only leave a request; the page opens in a later Update, not inside the
        // client's call
        _achievementsListener = _client->OnShowAchievements.Add([this] { Show(PAGE::ACHIEVEMENTS); });
        _leaderboardsListener = _client->OnShowLeaderboards.Add([this] { Show(PAGE::LEADERBOARDS); });
    }
    if (_root != nullptr) _root->SetActive(false);
}

void GamesServicesOverlay::Update() {
    switch (_state) {
        case STATE::HIDDEN:
            // a close asked for while closed would shut the next opening at once
            _close = false;
            // several requests before this step end in one opening, on the page asked for last
            if (_show) {
                _show = false;
                _page = _requestedPage;
                ChangeState(STATE::SHOWING);
            }
            break;
        case STATE::SHOWING:
        case STATE::PRESSED:
            // Closing comes before the request below and leaves _show set, so a page asked for in
            // the closing frame opens on the next update.
            if (_close || Engine::Input::BackKeyDown()) {
                ChangeState(STATE::HIDDEN);
                break;
            }
            if (_show) {
                // asked again while open: the other page, or fresher numbers; a tap in
                // this frame still counts (the flow asks again a frame after it opens)
                _show = false;
                _page = _requestedPage;
                Fill();
            }
            // a game being fetched, fetched, or not to be had
            if (_page == PAGE::LEADERBOARDS) RefreshWatch(false);
            // A release counts only after a press seen while open, so lifting the finger that
            // opened the page does not close it again.
            if (_state == STATE::SHOWING && TapStarted()) {
                // The target is fixed at the press: where the finger is lifted does not matter. -1
                // stands for anywhere but a watch button.
                _pressedWatch = _page == PAGE::LEADERBOARDS ? WatchAt(TapPosition()) : -1;
                // a click shorter than a frame brings its release in the same frame, as for the buttons
                if (TapEnded())
                    Release();
                else
                    ChangeState(STATE::PRESSED);
            } else if (_state == STATE::PRESSED && TapEnded()) {
                Release();
            }
            break;
    }
}

void GamesServicesOverlay::Release() {
    // taken and reset in one step, so the next tap cannot inherit this row
    const int row = std::exchange(_pressedWatch, -1);
    if (row < 0) {
        ChangeState(STATE::HIDDEN);
        return;
    }
    // on a watch button: the game is asked for and the board stays as it is
    const auto at = static_cast<std::size_t>(row);
    // a tap on a game still being fetched is used up without asking for it a second time
    if (RecordedGames* games = RecordedGames::instance(); games && _offers[at] != RecordedGames::OFFER::FETCHING)
        games->Watch(_watchIds[at], _watchNames[at]);
    // entering SHOWING fills the page again, so the button shows the offer as it stands after
    // Watch
    ChangeState(STATE::SHOWING);
}

// Looks up the offer of each row and touches a button only where it changed, since this runs on
// each update while the leaderboard is open. With all set, each row is written even if its offer
// is the same, so after a fill the buttons and labels surely match the stored offers.
void GamesServicesOverlay::RefreshWatch(bool all) {
    const RecordedGames* games = RecordedGames::instance();
    for (std::size_t i = 0; i < static_cast<std::size_t>(SCORE_ROWS); ++i) {
        ScoreRow& row = _scoreRows[i];
        const RecordedGames::OFFER offer =
            games && !_watchIds[i].empty() ? games->Offer(_watchIds[i]) : RecordedGames::OFFER::NONE;
        if (!all && offer == _offers[i]) continue;
        _offers[i] = offer;
        if (row.watch) row.watch->SetActive(offer != RecordedGames::OFFER::NONE);
        // the offer's value is the index, so WatchTexts has to keep the order of OFFER
        if (row.watchLabel && offer != RecordedGames::OFFER::NONE)
            row.watchLabel->SetText(WatchTexts[static_cast<std::size_t>(offer)]);
    }
}

// Gives the first row whose visible watch button holds the screen point, or -1 if none does or
// there is no camera. It relies on _offers, so RefreshWatch has to run before it, as Update does.
int GamesServicesOverlay::WatchAt(Engine::Vector2 screen) const {
    if (_camera == nullptr) return -1;
    for (int i = 0; i < SCORE_ROWS; ++i) {
        const ScoreRow& row = _scoreRows[static_cast<std::size_t>(i)];
        // a parent that is switched off hides the button too, hence the check through the
        // hierarchy
        if (_offers[static_cast<std::size_t>(i)] == RecordedGames::OFFER::NONE || !row.watch ||
            !row.watch->activeInHierarchy())
            continue;
        const Engine::Transform& t = row.watch->transform();
        // the point on the button's own plane, in its own space
        const float depth = glm::dot(t.position() - _camera->transform().position(), _camera->transform().forward());
        // the depth is the distance along the camera's forward, not the straight line to the
        // button, so buttons off the centre are hit correctly too
        const Engine::Vector3 local = t.InverseTransformPoint(_camera->ScreenToWorldPoint({screen.x, screen.y, depth}));
        // watchSize is the full size around the centre: 4 by 2 accepts x from -2 to 2 and y from
        // -1 to 1, edges included
        if (std::abs(local.x) <= row.watchSize.x / 2 && std::abs(local.y) <= row.watchSize.y / 2) return i;
    }
    return -1;
}

// Searches in the same order as TapStarted, the mouse first and then the first touch that began,
// so it gives the point of the tap just accepted. It must be called in the same frame, as the
// press is gone in the next.
Engine::Vector2 GamesServicesOverlay::TapPosition() {
    if (Engine::Input::GetMouseButtonDown(0)) {
        const Engine::Vector3 at = Engine::Input::mousePosition();
        return {at.x, at.y};
    }
    for (int i = 0; i < Engine::Input::touchCount(); ++i)
        if (Engine::Input::GetTouch(i).phase == Engine::TouchPhase::Began) return Engine::Input::GetTouch(i).position;
    return {-1, -1};
}

void GamesServicesOverlay::OnDestroy() {
    // a client that went first has released its door and dropped its events with itself
    if (_client != nullptr && Engine::FrontDoor<GamesServicesClient>::Get() == _client) {
        _client->OnShowAchievements.Remove(_achievementsListener);
        _client->OnShowLeaderboards.Remove(_leaderboardsListener);
    }
    Engine::FrontDoor<GamesServicesOverlay>::Release(this);
}

void GamesServicesOverlay::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case STATE::HIDDEN:
            _close = false;
            // the back key can close the page in the middle of a press; that press is dropped here
            _pressedWatch = -1;
            _closedFrame = Engine::Time::FrameCount();
            if (_root != nullptr) _root->SetActive(false);
            break;
        case STATE::SHOWING:
            // filled before the root is switched on, so the numbers of the last opening are not
            // seen
            Fill();
            if (_root != nullptr) _root->SetActive(true);
            break;
        case STATE::PRESSED:
            break;
    }
}

// Also refreshes a page that is already open. Both plain listings are written whichever page is
// current, but only the current page's rows are filled. Scene references may be null, so a scene
// can have the listings, the rows or both.
void GamesServicesOverlay::Fill() {
    if (_title != nullptr) _title->SetText(PageTitles[static_cast<std::size_t>(_page)]);
    // the plain listings are built only for a screen that shows them
    if (_achievementsText != nullptr) Fill(_achievementsText, AchievementsListing());
    if (_scoresText != nullptr) Fill(_scoresText, ScoresListing());
    if (_achievementsPage) _achievementsPage->SetActive(_page == PAGE::ACHIEVEMENTS);
    if (_leaderboardPage) _leaderboardPage->SetActive(_page == PAGE::LEADERBOARDS);
    if (_page == PAGE::ACHIEVEMENTS)
        FillAchievements();
    else
        FillLeaderboard();
}

// Keeps a text and its shadow the same. Only the first child is looked at, so a shadow has to be
// child 0 to follow.
void GamesServicesOverlay::Write(Engine::TextMesh* text, const std::string& words) {
    if (text == nullptr) return;
    text->SetText(words);
    Engine::Transform& t = text->transform();
    if (t.childCount() > 0)
        if (auto* shadow = t.GetChild(0)->gameObject().GetComponent<Engine::TextMesh>()) shadow->SetText(words);
}

void GamesServicesOverlay::FillAchievements() {
    for (int a = 0; a < ScoreReporter::TOTAL_ACHIEVEMENTS; ++a) {
        const auto achievement = static_cast<ScoreReporter::ACHIEVEMENTS>(a);
        AchievementRow& row = _achievementRows[static_cast<std::size_t>(a)];
        const std::int64_t max = ScoreReporter::AchievementMax(achievement);
        const std::int64_t steps = Progress(achievement);
        // a max of 0 or less is never done, and gives a share of 0 below instead of a division by
        // zero
        const bool done = max > 0 && steps >= max;
        if (row.name) row.name->SetText(AchievementTitles[static_cast<std::size_t>(a)]);
        Write(row.progress, std::to_string(steps) + " / " + std::to_string(max));
        if (row.fill) {
            // 1250 of 2500 gives 0.5; Progress keeps steps within 0 and max, so the bar cannot
            // grow past its full length
            const float share = max > 0 ? static_cast<float>(steps) / static_cast<float>(max) : 0;
            Engine::Vector3 scale = row.fill->localScale();
            scale.x = share;
            row.fill->SetLocalScale(scale);
            // an empty bar is switched off instead of being drawn with a width of zero
            row.fill->gameObject().SetActive(share > 0);
        }
        if (row.icon) row.icon->color = done ? Engine::Color::White() : LockedTint;
        if (row.unlocked) row.unlocked->SetActive(done);
    }
}

void GamesServicesOverlay::FillLeaderboard() {
    const std::optional<std::int64_t> best = Best();
    // a dash means no score is held, which is not the same as a best of 0
    Write(_bestScore, best ? std::to_string(*best) : std::string("-"));
    // a scores service's shared board, when the client has one, takes the rows:
    // its ranks, the players' names where the dates stand, the player's own marked
    const auto shared =
        _client != nullptr ? _client->SharedBoard() : std::vector<Kestravel::GPG::LocalGamesClient::BoardLine>{};
    const auto top = shared.empty() ? TopScores() : std::vector<GamesServicesClient::ScoreEntry>{};
    const std::size_t lines = shared.empty() ? top.size() : shared.size();
    // the player's own best game, when its recording is kept on the device: on the first row of its score
    const RecordedGames* games = RecordedGames::instance();
    // looked up only for the player's own list, as the lines of a shared board bring their
    // recording ids with them
    std::optional<std::int64_t> ownBest = games && shared.empty() ? games->OwnBestScore() : std::nullopt;
    for (std::size_t i = 0; i < static_cast<std::size_t>(SCORE_ROWS); ++i) {
        ScoreRow& row = _scoreRows[i];
        // with 3 lines, rows 0 to 2 are shown and the others switched off; lines beyond SCORE_ROWS
        // are left out
        const bool shown = i < lines;
        // cleared before an unused row is skipped, so it cannot offer a game from an earlier fill
        _watchIds[i].clear();
        _watchNames[i].clear();
        if (row.row) row.row->SetActive(shown);
        if (!shown) continue;
        if (!shared.empty()) {
            // the player's own line at rank 4 reads "> 4.", another's "4."
            Write(row.place, std::string(shared[i].own ? "> " : "") + std::to_string(shared[i].rank) + ".");
            Write(row.score, std::to_string(shared[i].score));
            Write(row.date, shared[i].name);
            _watchIds[i] = shared[i].recordingId;
            _watchNames[i] = shared[i].name;
        } else {
            Write(row.place, std::to_string(i + 1) + ".");
            Write(row.score, std::to_string(top[i].score));
            Write(row.date, top[i].date);
            if (ownBest && *ownBest == top[i].score) {
                _watchIds[i] = RecordedGames::OWN_BEST;
                _watchNames[i] = top[i].date;
                // used up by the first match: with two rows of 900 and an own best of 900, only
                // the upper one gets the button
                ownBest.reset();
            }
        }
    }
    // has to follow the loop, since the offers are looked up by the ids set there
    RefreshWatch(true);
    if (_noScores) _noScores->SetActive(lines == 0);
}

std::int64_t GamesServicesOverlay::Progress(ScoreReporter::ACHIEVEMENTS achievement) const {
    // Also the upper limit of the result: with a max of 500, 620 steps read as 500. std::clamp
    // needs it to be no less than 0.
    const std::int64_t max = ScoreReporter::AchievementMax(achievement);
    // the service counts no steps beyond completion
    return _client != nullptr
               ? std::clamp<std::int64_t>(_client->AchievementSteps(ScoreReporter::AchievementId(achievement)), 0, max)
               : 0;
}

std::optional<std::int64_t> GamesServicesOverlay::Best() const {
    if (_client == nullptr) return std::nullopt;
    return _client->BestScore(ScoreReporter::LeaderboardId(ScoreReporter::LEADERBOARDS::LEVEL_1));
}

std::vector<GamesServicesClient::ScoreEntry> GamesServicesOverlay::TopScores() const {
    if (_client == nullptr) return {};
    return _client->TopScores(ScoreReporter::LeaderboardId(ScoreReporter::LEADERBOARDS::LEVEL_1), SCORE_ROWS);
}

void GamesServicesOverlay::Fill(Engine::TextMesh* mesh, const std::string& text) const {
    if (mesh == nullptr) return;
    // both listings take the font found under the first achievement title, so that one font has to
    // cover all their text
    mesh->font = Kestravel::Language::Texts::GetFont(AchievementTitles[0], mesh->font);
    mesh->SetText(text);
}

std::string GamesServicesOverlay::AchievementsListing() const {
    std::string text;
    for (int a = 0; a < ScoreReporter::TOTAL_ACHIEVEMENTS; ++a) {
        const auto achievement = static_cast<ScoreReporter::ACHIEVEMENTS>(a);
        const std::int64_t max = ScoreReporter::AchievementMax(achievement);
        const std::int64_t steps = Progress(achievement);
        // put before each line but the first, so the text does not end in an empty line
        if (a > 0) text += '\n';
        text += Kestravel::Language::Texts::Get(AchievementTitles[static_cast<std::size_t>(a)]) + "  " +
                std::to_string(steps) + " / " + std::to_string(max);
    }
    return text;
}

// The first line is the title with the best score or a dash; the shared board's lines follow, such
// as "> 2. Name  900". Unlike the rows, they are not cut at SCORE_ROWS.
std::string GamesServicesOverlay::ScoresListing() const {
    const std::optional<std::int64_t> best = Best();
    std::string text =
        Kestravel::Language::Texts::Get(HighScoreTitle) + "  " + (best ? std::to_string(*best) : std::string("-"));
    // a shared board, when the client has one: its ranks, the player's own marked
    if (_client != nullptr)
        for (const Kestravel::GPG::LocalGamesClient::BoardLine& line : _client->SharedBoard())
            text += "\n" + std::string(line.own ? "> " : "") + std::to_string(line.rank) + ". " + line.name + "  " +
                    std::to_string(line.score);
    return text;
}

// Touches and the mouse both count: the desktop stands in for the finger with the mouse.
bool GamesServicesOverlay::TapStarted() {
    // true only in the frame the press begins, so a finger held down does not start a second tap
    if (Engine::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Engine::Input::touchCount(); ++i)
        if (Engine::Input::GetTouch(i).phase == Engine::TouchPhase::Began) return true;
    return false;
}

// a cancelled touch is no tap
bool GamesServicesOverlay::TapEnded() {
    if (Engine::Input::GetMouseButtonUp(0)) return true;
    // any finger that lifts counts, not only the one that pressed
    for (int i = 0; i < Engine::Input::touchCount(); ++i)
        if (Engine::Input::GetTouch(i).phase == Engine::TouchPhase::Ended) return true;
    return false;
}

}  // namespace Brascotto
