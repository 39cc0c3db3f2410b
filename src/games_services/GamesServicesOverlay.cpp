#include "games_services/GamesServicesOverlay.h"

#include <algorithm>

#include "games_services/GamesServicesClient.h"
#include "games_services/LocalGamesClient.h"
#include "localization/MultiLanguageText.h"
#include "platform/FrontDoor.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"

namespace Brascotto {

using Kestravel::GPG::GamesServicesClient;

void GamesServicesOverlay::Show(PAGE page) {
    _show = true;
    _requestedPage = page;
}

GamesServicesOverlay* GamesServicesOverlay::instance() { return Engine::FrontDoor<GamesServicesOverlay>::Get(); }

bool GamesServicesOverlay::InputBlocked() {
    const GamesServicesOverlay* o = instance();
    return o != nullptr && (o->IsOpen() || o->_closedFrame == Engine::Time::FrameCount());
}

void GamesServicesOverlay::Awake() { Engine::FrontDoor<GamesServicesOverlay>::Register(this); }

void GamesServicesOverlay::Start() {
    if (_client != nullptr) {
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
        if (_show) {
            _show = false;
            _page = _requestedPage;
            ChangeState(STATE::SHOWING);
        }
        break;
    case STATE::SHOWING:
    case STATE::PRESSED:
        if (_close || Engine::Input::BackKeyDown()) {
            ChangeState(STATE::HIDDEN);
        } else if (_show) {
            // asked again while open: the other page, or fresher numbers
            _show = false;
            _page = _requestedPage;
            Fill();
        } else if (_state == STATE::SHOWING && TapStarted()) {
            // a click shorter than a frame brings its release in the same frame, as for the buttons
            ChangeState(TapEnded() ? STATE::HIDDEN : STATE::PRESSED);
        } else if (_state == STATE::PRESSED && TapEnded()) {
            ChangeState(STATE::HIDDEN);
        }
        break;
    }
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
        _closedFrame = Engine::Time::FrameCount();
        if (_root != nullptr) _root->SetActive(false);
        break;
    case STATE::SHOWING:
        Fill();
        if (_root != nullptr) _root->SetActive(true);
        break;
    case STATE::PRESSED:
        break;
    }
}

void GamesServicesOverlay::Fill() {
    if (_title != nullptr) _title->SetText(PageTitles[static_cast<std::size_t>(_page)]);
    Fill(_achievementsText, AchievementsListing());
    Fill(_scoresText, ScoresListing());
}

void GamesServicesOverlay::Fill(Engine::TextMesh* mesh, const std::string& text) const {
    if (mesh == nullptr) return;
    mesh->font = Kestravel::Language::Texts::GetFont(AchievementTitles[0], mesh->font);
    mesh->SetText(text);
}

std::string GamesServicesOverlay::AchievementsListing() const {
    std::string text;
    for (int a = 0; a < ScoreReporter::TOTAL_ACHIEVEMENTS; ++a) {
        const auto achievement = static_cast<ScoreReporter::ACHIEVEMENTS>(a);
        const std::int64_t max = ScoreReporter::AchievementMax(achievement);
        // the service counts no steps beyond completion
        const std::int64_t steps =
            _client != nullptr ? std::min(_client->Steps(ScoreReporter::AchievementId(achievement)), max) : 0;
        if (a > 0) text += '\n';
        text += Kestravel::Language::Texts::Get(AchievementTitles[static_cast<std::size_t>(a)]) + "  " + std::to_string(steps) + " / " + std::to_string(max);
    }
    return text;
}

std::string GamesServicesOverlay::ScoresListing() const {
    std::optional<std::int64_t> best;
    if (_client != nullptr) best = _client->BestScore(ScoreReporter::LeaderboardId(ScoreReporter::LEADERBOARDS::LEVEL_1));
    return Kestravel::Language::Texts::Get(HighScoreTitle) + "  " + (best ? std::to_string(*best) : std::string("-"));
}

// Touches and the mouse both count: the desktop stands in for the finger with the mouse.
bool GamesServicesOverlay::TapStarted() {
    if (Engine::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Engine::Input::touchCount(); ++i)
        if (Engine::Input::GetTouch(i).phase == Engine::TouchPhase::Began) return true;
    return false;
}

// a cancelled touch is no tap
bool GamesServicesOverlay::TapEnded() {
    if (Engine::Input::GetMouseButtonUp(0)) return true;
    for (int i = 0; i < Engine::Input::touchCount(); ++i)
        if (Engine::Input::GetTouch(i).phase == Engine::TouchPhase::Ended) return true;
    return false;
}

}  // namespace Brascotto
