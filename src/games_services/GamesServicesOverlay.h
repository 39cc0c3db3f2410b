// Brascotto::GamesServicesOverlay: the in-game screen that stands in for the
// games service's own achievements and leaderboards screens when the local
// client is the service.
//
// Two pages, each on its own part of the screen: the achievements, one row
// each with its icon, name, a progress bar and "steps / maximum" (the steps
// the client has counted, up to the maximum), the unlocked ones marked; and
// the leaderboard, with the best score and the player's best games with their
// days (or a scores service's shared board: ranks, names, scores, when the
// client has one). The numbers are read through the games-services client's interface
// when the page fills, so any service that answers it feeds the same screen.
// A leaderboard row whose game has a recording (RecordedGames, when the
// program registered one) shows a "watch" button; a tap on it plays the game
// back (fetching it first), and the button says so while it is fetched or
// when it cannot be had. It opens when the client raises
// OnShowAchievements or OnShowLeaderboards (or on Show), and closes on a tap
// elsewhere (a press and its release, both while it is open) or the back key.
//
// Scene: _root is the object shown while open; it must not be this
// component's own object, which has to stay active to see the next request.
// The title and the text meshes are optional; a missing one is not written.
// Every word shown is a text id, read in the current language when the
// overlay fills: the title through its label, the listings with the font
// the texts give the achievements' titles.
//
// While it is open, and in the frame it closes, InputBlocked() is true: the
// menus beneath look at it so that the tap or back key that closes the
// overlay does not also press a button or leave their menu.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "games_services/GamesServicesClient.h"
#include "games_services/RecordedGames.h"
#include "games_services/ScoreReporter.h"
#include "localization/Texts.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace Engine {
class Camera;
class GameObject;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace Engine
namespace Kestravel::GPG {
class LocalGamesClient;
}
namespace Kestravel::Language {
class MultiLanguageText;
}

namespace Brascotto {

class GamesServicesOverlay : public Engine::Component {
public:
    using TEXTS = Kestravel::Language::Texts::TEXTS;
    // HIDDEN: closed; SHOWING: open, waiting for a tap; PRESSED: open, a tap is down
    enum class STATE : int { HIDDEN = 0, SHOWING = 1, PRESSED = 2 };
    // which screen was asked for; picks the title
    enum class PAGE : int { ACHIEVEMENTS = 0, LEADERBOARDS = 1, TOTAL = 2 };

    // scene
    // the client whose record is listed and whose show requests open the overlay
    Kestravel::GPG::LocalGamesClient* _client = nullptr;
    // shown while open
    Engine::GameObject* _root = nullptr;
    // the page's title
    Kestravel::Language::MultiLanguageText* _title = nullptr;
    // optional plain listings: one line per achievement (title, steps / maximum),
    // and one line with the leaderboard's title and its best score ("-" when none)
    Engine::TextMesh* _achievementsText = nullptr;
    Engine::TextMesh* _scoresText = nullptr;

    // the pages: each shown only while it is the page on screen
    Engine::GameObject* _achievementsPage = nullptr;
    Engine::GameObject* _leaderboardPage = nullptr;
    // a row of the achievements page; any part may be missing
    struct AchievementRow {
        Kestravel::Language::MultiLanguageText* name = nullptr;
        // "steps / maximum", with its shadow
        Engine::TextMesh* progress = nullptr;
        Engine::TextMesh* progressShadow = nullptr;
        // the bar's fill, its x scale the share done (its origin at its left end)
        Engine::Transform* fill = nullptr;
        // the painted icon, dimmed until unlocked, and the mark shown once unlocked
        Engine::SpriteRenderer* icon = nullptr;
        Engine::GameObject* unlocked = nullptr;
    };
    std::array<AchievementRow, ScoreReporter::TOTAL_ACHIEVEMENTS> _achievementRows{};
    // a row of the leaderboard: place, score and day, with their shadows
    struct ScoreRow {
        Engine::GameObject* row = nullptr;
        Engine::TextMesh* place = nullptr;
        Engine::TextMesh* score = nullptr;
        Engine::TextMesh* date = nullptr;
        // the "watch" button, shown while the row's game can be played back; its
        // words, and its face's size (where a tap lands on it), in its own space
        Engine::GameObject* watch = nullptr;
        Kestravel::Language::MultiLanguageText* watchLabel = nullptr;
        Engine::Vector2 watchSize{0, 0};
    };
    static constexpr int SCORE_ROWS = 10;
    std::array<ScoreRow, SCORE_ROWS> _scoreRows{};
    // the camera the overlay is seen through, for where a tap lands; without it no button takes a tap
    Engine::Camera* _camera = nullptr;
    // the watch button's words, by RecordedGames::OFFER (NONE shows no button)
    std::array<TEXTS, 4> WatchTexts{TEXTS::NONE, TEXTS::WATCH, TEXTS::WATCH_FETCHING, TEXTS::WATCH_UNAVAILABLE};
    // the best score beside its title, and the line shown while there are no scores
    Engine::TextMesh* _bestScore = nullptr;
    Engine::GameObject* _noScores = nullptr;
    // the icon's tint until its achievement is unlocked
    Engine::Color LockedTint{0.62f, 0.6f, 0.58f, 0.9f};
    // the achievements' titles, by ScoreReporter::ACHIEVEMENTS
    std::array<TEXTS, ScoreReporter::TOTAL_ACHIEVEMENTS> AchievementTitles{
        TEXTS::ACHIEVEMENT_DELIVERY_BOY, TEXTS::ACHIEVEMENT_DOUGH_ROLLER, TEXTS::ACHIEVEMENT_CHEFS_ASSISTANT,
        TEXTS::ACHIEVEMENT_CHEF, TEXTS::ACHIEVEMENT_MASTER_CHEF};
    TEXTS HighScoreTitle = TEXTS::HIGHSCORE;
    // by PAGE
    std::array<TEXTS, static_cast<int>(PAGE::TOTAL)> PageTitles{TEXTS::ACHIEVEMENTS, TEXTS::LEADERBOARDS};

private:
    // requests
    bool _show = false;
    // the page _show asks for
    PAGE _requestedPage = PAGE::ACHIEVEMENTS;
    bool _close = false;
    STATE _state = STATE::HIDDEN;
    // the page on screen; meaningful while not HIDDEN
    PAGE _page = PAGE::ACHIEVEMENTS;
    // frame in which it last closed; -1 before
    int _closedFrame = -1;
    Engine::ListenerId _achievementsListener = 0;
    Engine::ListenerId _leaderboardsListener = 0;
    // by leaderboard row: the id of its game's recording (empty: none), the name shown
    // while it plays, and what its button offers as last drawn
    std::array<std::string, SCORE_ROWS> _watchIds{};
    std::array<std::string, SCORE_ROWS> _watchNames{};
    std::array<RecordedGames::OFFER, SCORE_ROWS> _offers{};
    // the row whose watch button the tap being held began on; -1 for none
    int _pressedWatch = -1;

public:
    // requests, acted on in the next step
    void Show(PAGE page);
    void Close() { _close = true; }

    // queries
    STATE state() const { return _state; }
    PAGE page() const { return _page; }
    bool IsOpen() const { return _state != STATE::HIDDEN; }
    // the registered overlay is open, or closed during this frame
    static bool InputBlocked();
    static GamesServicesOverlay* instance();
    // the listing's texts as they would be shown now
    std::string AchievementsListing() const;
    std::string ScoresListing() const;
    // what the pages show now, read from the client
    std::int64_t Progress(ScoreReporter::ACHIEVEMENTS achievement) const;
    std::optional<std::int64_t> Best() const;
    std::vector<Kestravel::GPG::GamesServicesClient::ScoreEntry> TopScores() const;
    // what a leaderboard row's watch button offers as drawn now
    RecordedGames::OFFER WatchOffer(int row) const {
        return row >= 0 && row < SCORE_ROWS ? _offers[static_cast<std::size_t>(row)] : RecordedGames::OFFER::NONE;
    }

protected:
    // lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // steps
    void ChangeState(STATE state);
    // writes the title and the listings into the text meshes
    void Fill();
    // a listing's text mesh drawn with the font of the current language
    void Fill(Engine::TextMesh* mesh, const std::string& text) const;
    void FillAchievements();
    void FillLeaderboard();
    // the watch buttons as their games are offered now; only a changed one is redrawn, unless all
    void RefreshWatch(bool all);
    // the row whose watch button is under the screen point, or -1
    int WatchAt(Engine::Vector2 screen) const;
    // where this frame's tap began, in screen pixels
    static Engine::Vector2 TapPosition();
    // the tap held since SHOWING ended: a watch button's game is asked for, else the overlay closes
    void Release();
    // a text and its shadow (the text's first child), or either alone
    static void Write(Engine::TextMesh* text, const std::string& words);
    static bool TapStarted();
    static bool TapEnded();
};

}  // namespace Brascotto
