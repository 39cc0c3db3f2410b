#include "menus/MenuPage.h"

#include <cmath>

#include "localization/MultiLanguageText.h"
#include "menus/MenuPageItem.h"
#include "menus/Touch.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace Kestravel::UI::Menu {

namespace {

PAGE_ITEM TypeOf(const Engine::GameObject& item) {
    const auto* marker = item.GetComponent<MenuPageItem>();
    return marker ? marker->Type : PAGE_ITEM::ITEM;
}

// how many whole cells fit across span; false (count left as it was) when a
// zero cell size gives no number an int can hold
bool CellsAcross(float span, float cell, int& count) {
    const float cells = std::fabs(span / cell);
    if (!std::isfinite(cells) || cells >= 2147483648.0f) return false;
    count = static_cast<int>(cells);
    return true;
}

}  // namespace

void MenuPage::Setup(const std::vector<Touch*>& buttons, Touch* next, Touch* prev) {
    for (Touch* button : buttons)
        if (button) _buttons.push_back(&button->gameObject());

    // a second Setup must not leave the first one's handlers on the buttons
    Unsubscribe();
    _nextPageButton = next;
    _prevPageButton = prev;
    if (next) _nextListener = next->OnUp.Add([this](int) { NextPageHandler(); });
    if (prev) _prevListener = prev->OnUp.Add([this](int) { PrevPageHandler(); });

    if (!_caption) _caption = _title ? _title->content() : TEXTS::NONE;
    CalcItemsPerPage();
    OnPreOrganizingPages.Raise();
    OrganizePages();
    _currentPage = 0;
    SetupPage();
    ChangeState(STATE::IDLE);
}

void MenuPage::Add(Engine::GameObject* item) {
    if (item) _buttons.push_back(item);
}

void MenuPage::Update() {
    switch (_state) {
        case STATE::LIMBO:
            break;
        case STATE::IDLE:
            if (_updatePage) {
                _updatePage = false;
                SetupPage();
                OnPageChange.Raise(_currentPage);
            }
            break;
    }
}

void MenuPage::ChangeState(STATE state) { _state = state; }

void MenuPage::CalcItemsPerPage() {
    if (LeftAnchor && RightAnchor) {
        const float left = LeftAnchor->position().x;
        const float w = RightAnchor->position().x - left;
        CellsAcross(w, ItemWidth, ItemsPerLine);
        CenterX = left + w * 0.5f;
    }
    if (TopAnchor && BottomAnchor)
        CellsAcross(TopAnchor->position().y - BottomAnchor->position().y, ItemHeight, LinesPerPage);
    ItemsPerPage = ItemsPerLine * LinesPerPage;
    PageWidth = ItemWidth * static_cast<float>(ItemsPerLine);
}

// A page is started only when an entry is about to go on it, so a full page
// or a separator at the end of the list leaves no empty page behind, and a
// separator right after a full page titles the page its section starts on.
void MenuPage::OrganizePages() {
    _pages.clear();
    _pageTitle.clear();
    TEXTS section = _caption.value_or(TEXTS::NONE);
    _pages.emplace_back();
    _pageTitle.push_back(section);
    // entries on the last page
    int count = 0;
    // a separator was met since the last entry went on the last page
    bool sectionPending = false;
    for (int j = 0; j < static_cast<int>(_buttons.size()); ++j) {
        const Engine::GameObject* item = _buttons[j];
        if (!item) continue;
        if (TypeOf(*item) == PAGE_ITEM::SEPERATOR) {
            section = item->GetComponent<MenuPageItem>()->Title;
            if (count == 0) {
                _pageTitle.back() = section;
            } else {
                sectionPending = true;
            }
            continue;
        }
        if (sectionPending || (count > 0 && count >= ItemsPerPage)) {
            _pages.emplace_back();
            _pageTitle.push_back(section);
            count = 0;
            sectionPending = false;
        }
        _pages.back().push_back(j);
        ++count;
    }
}

void MenuPage::SetupPage() {
    CalcItemsPerPage();
    const float startX = CenterX - ItemWidth * (static_cast<float>(ItemsPerLine) * 0.5f) + ItemWidth * 0.5f;
    const float z = transform().position().z;
    for (int i = 0; i < pageCount(); ++i) {
        const bool current = i == _currentPage;
        float x = startX;
        float y = TopY;
        int column = 0;
        const std::vector<int>& page = _pages[i];
        for (int k = 0; k < static_cast<int>(page.size()); ++k) {
            const int j = page[k];
            Engine::GameObject* item = j < static_cast<int>(_buttons.size()) ? _buttons[j] : nullptr;
            if (item && TypeOf(*item) != PAGE_ITEM::PADDING) {
                if (current) {
                    item->SetActive(true);
                    item->transform().SetPosition({x, y, z});
                    OnSetupButton.Raise(item, k);
                } else {
                    item->SetActive(false);
                }
            }
            ++column;
            if (column < ItemsPerLine) {
                x += ItemWidth;
            } else {
                column = 0;
                x = startX;
                y -= ItemHeight;
            }
        }
    }
    ShowPageButtons();
    if (_title && _currentPage < static_cast<int>(_pageTitle.size())) _title->SetText(_pageTitle[_currentPage]);
}

void MenuPage::ShowPageButtons() {
    if (!_nextPageButton || !_prevPageButton) return;
    // the next button shows exactly when there is a page to go to
    _prevPageButton->gameObject().SetActive(_currentPage > 0);
    _nextPageButton->gameObject().SetActive(_currentPage < pageCount() - 1);
}

void MenuPage::ShowPageContainingItem(int itemID) {
    int index = 0;
    for (int j = 0; j < static_cast<int>(_buttons.size()); ++j) {
        const Engine::GameObject* item = _buttons[j];
        const Touch* button = item ? item->GetComponent<Touch>() : nullptr;
        if (button && button->ID == itemID) index = j;
    }
    int page = 0;
    for (int i = 0; i < pageCount(); ++i)
        for (int j : _pages[i])
            if (j == index) page = i;
    _currentPage = page;
    SetupPage();
}

void MenuPage::NextPageHandler() {
    if (_currentPage >= pageCount() - 1) return;
    ++_currentPage;
    _updatePage = true;
}

void MenuPage::PrevPageHandler() {
    if (_currentPage <= 0) return;
    --_currentPage;
    _updatePage = true;
}

void MenuPage::Unsubscribe() {
    if (_nextPageButton && _nextListener) _nextPageButton->OnUp.Remove(_nextListener);
    if (_prevPageButton && _prevListener) _prevPageButton->OnUp.Remove(_prevListener);
    _nextListener = 0;
    _prevListener = 0;
}

void MenuPage::OnDestroy() { Unsubscribe(); }

}  // namespace Kestravel::UI::Menu
