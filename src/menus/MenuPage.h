// Kestravel::UI::Menu::MenuPage: lays a list of menu entries out in a grid of
// fixed-size cells, a page at a time, with next and previous page buttons and
// a label showing the page's title.
//
// Setup builds the pages once: entries fill a page in order, row by row,
// until ItemsPerPage cells are taken; a separator entry (MenuPageItem)
// starts a new section, with its title, on a new page. Only the current
// page's entries are active and placed; the other pages' are inactive.
// Separators are never placed, and padding takes a cell that stays empty.
//
// Titles: every page has exactly one. A section's title carries over to the
// pages it runs onto; pages ahead of the first separator show what the label
// showed when the menu was first set up. A separator that meets an empty page
// (at the very start) titles that page instead of starting another, and a
// separator with no entries after it makes no page.
//
// The page buttons' releases only turn _currentPage and set _updatePage; the
// menu lays the page out and raises OnPageChange in its own next step.
#pragma once

#include <optional>
#include <vector>

#include "localization/Texts.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Kestravel::Language {
class MultiLanguageText;
}

namespace Kestravel::UI {
class Touch;
}

namespace Kestravel::UI::Menu {

class MenuPage : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, IDLE = 1 };
    using TEXTS = Kestravel::Language::Texts::TEXTS;

    // scene, also filled by Add and Setup: the entries in order; null entries are passed over
    std::vector<Engine::GameObject*> _buttons;
    // scene (Setup replaces them): the page buttons; shown and hidden only when both exist
    Touch* _nextPageButton = nullptr;
    Touch* _prevPageButton = nullptr;

private:
    // the page shown; 0 <= _currentPage < the number of pages once set up
    int _currentPage = 0;

public:
    // scene: the grid
    // world x of the grid's centre line (computed when both side anchors exist)
    float CenterX = 0;
    // world y of the first row's cell centres
    float TopY = 2.5f;
    // cells per row (computed when both side anchors exist)
    int ItemsPerLine = 3;
    // cells per page: ItemsPerLine * LinesPerPage, computed at set-up; 0 puts every entry on its own page
    int ItemsPerPage = 9;
    // rows per page (computed when top and bottom anchors exist)
    int LinesPerPage = 0;
    float ItemWidth = 3;
    float ItemHeight = 2;
    // ItemWidth * ItemsPerLine, for callers; the layout does not use it
    float PageWidth = 0;
    // optional edges of the grid area, in world space
    Engine::Transform* LeftAnchor = nullptr;
    Engine::Transform* RightAnchor = nullptr;
    Engine::Transform* TopAnchor = nullptr;
    Engine::Transform* BottomAnchor = nullptr;

private:
    // each page: indices into _buttons, in cell order (items and padding)
    std::vector<std::vector<int>> _pages;
    // one title per page, same length as _pages
    std::vector<TEXTS> _pageTitle;

public:
    // scene: shows the current page's title; may be null
    Kestravel::Language::MultiLanguageText* _title = nullptr;

    // events
    // after a page turn was laid out, with the new page
    Engine::Event<int> OnPageChange;
    // during Setup, before the pages are built: the last moment to Add entries
    Engine::Event<> OnPreOrganizingPages;
    // for each entry placed on the current page (padding excepted), with its cell index on the page
    Engine::Event<Engine::GameObject*, int> OnSetupButton;

private:
    STATE _state = STATE::LIMBO;
    // request: lay out _currentPage in the next step
    bool _updatePage = false;
    // the label's text when first set up: the title of pages ahead of any section
    std::optional<TEXTS> _caption;
    // subscriptions to the page buttons' OnUp; 0 while not subscribed
    Engine::ListenerId _nextListener = 0;
    Engine::ListenerId _prevListener = 0;

public:
    // operations
    // appends the buttons' objects to the entries (null buttons skipped),
    // takes next and prev as the page buttons, builds the pages and shows page 0
    void Setup(const std::vector<Touch*>& buttons, Touch* next, Touch* prev);
    // appends an entry (null is ignored); placed once Setup builds the pages again
    void Add(Engine::GameObject* item);
    // shows at once (no OnPageChange) the page holding the last entry whose
    // Touch has this ID; the page of entry 0 when none has it
    void ShowPageContainingItem(int itemID);
    // lays the current page out again
    void SetupPage();

    // queries
    int Page() const { return _currentPage; }
    STATE state() const { return _state; }
    int pageCount() const { return static_cast<int>(_pages.size()); }
    const std::vector<std::vector<int>>& pages() const { return _pages; }
    const std::vector<TEXTS>& pageTitles() const { return _pageTitle; }

protected:
    // lifecycle
    void Update() override;
    // stops listening to the page buttons
    void OnDestroy() override;

private:
    // steps
    void ChangeState(STATE state);
    // the grid's size from the anchors, where both of a pair exist
    void CalcItemsPerPage();
    void OrganizePages();
    void NextPageHandler();
    void PrevPageHandler();
    void Unsubscribe();
    // the page buttons shown for the current page
    void ShowPageButtons();
};

}  // namespace Kestravel::UI::Menu
