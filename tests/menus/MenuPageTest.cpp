/*
 * Checks how a paged menu splits a flat list into pages, lays the current page out on a grid and
 * turns pages. The fixture builds a small scene with a menu, a title label and two page buttons,
 * and records the page-change, cell-setup and release events in vectors. Tests describe a list as
 * entries, which become scene objects named and numbered by index, so pages, positions and IDs can
 * all be read back as list indices. SetupList hands the list over and runs one frame. After that,
 * tests turn pages either by a simulated click or by raising the button's event by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MenuScene.h"
#include "localization/MultiLanguageText.h"
#include "menus/MenuPage.h"
#include "menus/MenuPageItem.h"
#include "sound/SoundScene.h"

using Engine::GameObject;
using Engine::Vector3;
using Kestravel::Language::MultiLanguageText;
using Kestravel::UI::Touch;
using Kestravel::UI::Menu::MenuPage;
using Kestravel::UI::Menu::MenuPageItem;
using Kestravel::UI::Menu::PAGE_ITEM;
using MenuTest::Tap;
using TEXTS = MenuPage::TEXTS;
using Pages = std::vector<std::vector<int>>;
using Titles = std::vector<TEXTS>;

namespace {

// The label starts out with this caption, and it differs from both section titles, so a test can
// tell a page that fell back to the label's own text from one titled by a separator.
constexpr TEXTS Caption = TEXTS::OPTIONS;
constexpr TEXTS TitleA = TEXTS::START;
constexpr TEXTS TitleB = TEXTS::STATS;

// One entry of a list: an item button (with ID 100 + its index in the list),
// a separator with a title, or padding.
struct Entry {
    PAGE_ITEM type = PAGE_ITEM::ITEM;
    TEXTS title = TEXTS::NONE;
};
const Entry Item{};
Entry Sep(TEXTS title) { return {PAGE_ITEM::SEPERATOR, title}; }
const Entry Pad{PAGE_ITEM::PADDING, TEXTS::NONE};

// Items(10) gives list indices 0 to 9. Inside Join the indices run on over all parts, so a leading
// separator takes index 0 and shifts the items to start at 1.
std::vector<Entry> Items(int n) { return std::vector<Entry>(n, Item); }
std::vector<Entry> Join(std::initializer_list<std::vector<Entry>> parts) {
    std::vector<Entry> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The member order matters: the host and the UI helper hold on to the scene, so the scene is
// declared before them and destroyed after them.
class MenuPageTest : public ::testing::Test {
protected:
    SoundTest::TempDataDir data;
    Engine::Scene scene;
    Engine::HeadlessHost host{scene, MenuTest::FrameTime};
    MenuTest::Ui ui{scene};
    MenuPage* menu = nullptr;
    MultiLanguageText* title = nullptr;
    Touch* next = nullptr;
    Touch* prev = nullptr;
    // the list's objects, by index in the list
    std::vector<GameObject*> entries;
    std::vector<int> pageChanges;
    // Each pair is an object's name and the cell number reported for it. The cell is counted
    // within the page, not within the list.
    std::vector<std::pair<std::string, int>> setups;
    std::vector<int> released;

    void SetUp() override {
        scene.BeginBuild();
        auto& go = scene.CreateObject("Pages", nullptr, {0, 0, 0});
        menu = &go.AddComponent<MenuPage>();
        // Three by three gives nine cells a page. Tests that need another count change these
        // fields before calling SetupList, because the page split is made in Setup.
        menu->ItemsPerLine = 3;
        menu->LinesPerPage = 3;
        title = &scene.CreateObject("Title").AddComponent<MultiLanguageText>();
        title->_content = Caption;
        menu->_title = title;
        scene.EndBuild();
        // The page buttons stand at y = -6, well below the last grid row at y = -1.5, so a click
        // on them cannot land on an item two units high.
        next = &ui.AddButton("Next", 1, 10, -6);
        prev = &ui.AddButton("Prev", 2, -10, -6);
        menu->OnPageChange.Add([this](int page) { pageChanges.push_back(page); });
        menu->OnSetupButton.Add([this](GameObject* item, int k) { setups.emplace_back(item->name(), k); });
    }

    // the entries, item buttons parked off the grid; items are returned as buttons
    std::vector<Touch*> Make(const std::vector<Entry>& list) {
        // Items are parked at (14, 8) and the other entries at (14, -8). A test that finds x = 14
        // after setup therefore knows the menu left that entry where it was.
        std::vector<Touch*> buttons;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string name = "e" + std::to_string(i);
            if (list[i].type == PAGE_ITEM::ITEM) {
                // The ID is 100 plus the list index, so entry 9 carries 109. That keeps item IDs
                // apart from the page buttons' 1 and 2.
                Touch& b = ui.AddButton(name, 100 + static_cast<int>(i), 14, 8);
                b.OnUp.Add([this](int id) { released.push_back(id); });
                buttons.push_back(&b);
                entries.push_back(&b.gameObject());
            } else {
                scene.BeginBuild();
                GameObject& go = scene.CreateObject(name, nullptr, {14, -8, 0});
                // Only separators and padding get this component. Shown relies on that to leave
                // them out of its result.
                auto& marker = go.AddComponent<MenuPageItem>();
                marker.Type = list[i].type;
                marker.Title = list[i].title;
                scene.EndBuild();
                entries.push_back(&go);
            }
        }
        return buttons;
    }
    // the list handed to the menu as its entries, then set up with the page buttons
    void SetupList(const std::vector<Entry>& list) {
        // The returned buttons are not needed here: they lack the separators and padding, so the
        // full object list goes into _buttons and Setup gets an empty button list.
        Make(list);
        menu->_buttons = entries;
        menu->Setup({}, next, prev);
        // One step lets the menu act on its setup before a test looks at it.
        host.Frame();
    }

    Vector3 At(int entry) const { return entries[entry]->transform().position(); }
    bool Active(int entry) const { return entries[entry]->activeSelf(); }
    bool NextShown() const { return next->gameObject().activeSelf(); }
    bool PrevShown() const { return prev->gameObject().activeSelf(); }
    // the active entries, by index in the list
    std::vector<int> Shown() const {
        // Separators and padding are skipped even when active, since the menu leaves their objects
        // alone and they would otherwise turn up on every page.
        std::vector<int> out;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->activeSelf() && !entries[i]->GetComponent<MenuPageItem>())
                out.push_back(static_cast<int>(i));
        return out;
    }
    void ExpectAt(int entry, float x, float y) const {
        const Vector3 p = At(entry);
        EXPECT_FLOAT_EQ(p.x, x) << "entry " << entry;
        EXPECT_FLOAT_EQ(p.y, y) << "entry " << entry;
        EXPECT_FLOAT_EQ(p.z, 0) << "entry " << entry;
    }
};

}  // namespace

TEST_F(MenuPageTest, TenItemsFillAPageOfNineAndASecondOfOne) {
    SetupList(Items(10));
    EXPECT_EQ(menu->state(), MenuPage::STATE::IDLE);
    EXPECT_EQ(menu->ItemsPerPage, 9);
    EXPECT_EQ(menu->pages(), (Pages{{0, 1, 2, 3, 4, 5, 6, 7, 8}, {9}}));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // three rows of three cells 3 wide and 2 high, centred on x = 0, the first row at y = 2.5
    const float xs[] = {-3, 0, 3};
    const float ys[] = {2.5f, 0.5f, -1.5f};
    // The remainder picks the column and the quotient the row: item 5 has column 2 and row 1, so
    // it belongs at (3, 0.5).
    for (int i = 0; i < 9; ++i) ExpectAt(i, xs[i % 3], ys[i / 3]);
    EXPECT_FALSE(PrevShown()) << "no page before the first";
    EXPECT_TRUE(NextShown());
    // Three cells, each 3 units wide.
    EXPECT_EQ(menu->PageWidth, 9);
}

TEST_F(MenuPageTest, PagesTurnAtBothEnds) {
    SetupList(Items(10));

    // Tap runs enough frames for the delayed release and the menu's own step after it, so the new
    // page is already laid out when it returns.
    Tap(host, *next);
    EXPECT_EQ(menu->Page(), 1);
    EXPECT_EQ(pageChanges, std::vector<int>{1});
    EXPECT_EQ(Shown(), std::vector<int>{9});
    ExpectAt(9, -3, 2.5f);
    EXPECT_TRUE(PrevShown());
    EXPECT_FALSE(NextShown()) << "no page after the last";

    // a release of the next button on the last page (it is hidden, so only by hand) turns nothing
    next->OnUp.Raise(next->ID);
    // The frame gives a wrongly accepted turn the chance to be laid out and reported before the
    // checks.
    host.Frame();
    EXPECT_EQ(menu->Page(), 1);
    EXPECT_EQ(pageChanges, std::vector<int>{1});

    Tap(host, *prev);
    EXPECT_EQ(menu->Page(), 0);
    EXPECT_EQ(pageChanges, (std::vector<int>{1, 0}));
    EXPECT_FALSE(PrevShown());
    EXPECT_TRUE(NextShown());

    prev->OnUp.Raise(prev->ID);
    host.Frame();
    EXPECT_EQ(menu->Page(), 0) << "no page before the first";
    EXPECT_EQ(pageChanges, (std::vector<int>{1, 0}));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// A turn happens in two stages: the release handler changes only the page number, and the next
// frame swaps the active items and raises OnPageChange. Raising the event by hand, without Tap, is
// what lets the test look between the two.
TEST_F(MenuPageTest, TheTurnIsLaidOutInTheMenusNextStep) {
    SetupList(Items(10));
    next->OnUp.Raise(next->ID);
    EXPECT_EQ(menu->Page(), 1) << "the handler turns the page number";
    EXPECT_TRUE(pageChanges.empty()) << "but nothing is raised inside the button's handler";
    EXPECT_FALSE(Active(9));
    host.Frame();
    EXPECT_EQ(pageChanges, std::vector<int>{1});
    EXPECT_TRUE(Active(9));
    EXPECT_FALSE(Active(0));
}

TEST_F(MenuPageTest, ATapOnACellReachesTheButtonOfTheShownPage) {
    SetupList(Items(10));
    Touch* first = entries[0]->GetComponent<Touch>();
    // Tap aims at the button's current position, so this click goes to the grid cell the item was
    // moved to and not to its parking place.
    Tap(host, *first);
    EXPECT_EQ(released, std::vector<int>{100});

    Tap(host, *next);
    // item 9 now holds the cell item 0 had
    Tap(host, *entries[9]->GetComponent<Touch>());
    // Items 0 and 9 share the same cell, hence the same pixel. Getting 109 and not a second 100
    // shows that the hidden item no longer takes the click.
    EXPECT_EQ(released, (std::vector<int>{100, 109}));
}

TEST_F(MenuPageTest, OnSetupButtonNamesEachPlacedItemWithItsCell) {
    SetupList(Items(10));
    // The size is asserted first because the loop below indexes the vector. Nine calls for ten
    // items means the hidden page's item is not reported yet.
    ASSERT_EQ(setups.size(), 9u);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(setups[k], std::make_pair("e" + std::to_string(k), k));
    setups.clear();
    Tap(host, *next);
    // Item 9 is reported with cell 0, since cell numbers start again on each page.
    EXPECT_EQ(setups, (std::vector<std::pair<std::string, int>>{{"e9", 0}}));
}

TEST_F(MenuPageTest, ThePageButtonsShowOnlyWhereThereIsAPageToGoTo) {
    struct Case {
        const char* name;
        std::vector<Entry> list;
        int pages;
    };
    const Case cases[] = {
        {"nine items", Items(9), 1},
        // ten entries for nine cells, but the separator takes none
        {"a separator and nine items", Join({{Sep(TitleA)}, Items(9)}), 1},
        {"one item", Items(1), 1},
        {"no entries", {}, 1},
    };
    for (const Case& c : cases) {
        // each case is a fresh list set up again on the same menu
        SCOPED_TRACE(c.name);
        // Clearing only drops the pointers; the objects of earlier cases stay in the scene. The
        // menu's own list is emptied too, so that it holds nothing but the new case.
        entries.clear();
        menu->_buttons.clear();
        SetupList(c.list);
        // An empty list still counts as one page, so the page count does not drop to zero.
        EXPECT_EQ(menu->pageCount(), c.pages);
        EXPECT_FALSE(NextShown());
        EXPECT_FALSE(PrevShown());
    }
}

TEST_F(MenuPageTest, SectionsStartOnANewPageUnderTheirTitle) {
    // The separators sit at indices 0 and 5. The first section fills only four of nine cells, yet
    // item 6 opens a new page: a separator ends the page however much room is left.
    SetupList(Join({{Sep(TitleA)}, Items(4), {Sep(TitleB)}, Items(2)}));
    EXPECT_EQ(menu->pages(), (Pages{{1, 2, 3, 4}, {6, 7}}));
    EXPECT_EQ(menu->pageTitles(), (Titles{TitleA, TitleB}));
    EXPECT_EQ(title->content(), TitleA);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(At(0).x, 14) << "separators are not placed";
    EXPECT_FLOAT_EQ(At(5).x, 14);
    EXPECT_TRUE(NextShown());

    Tap(host, *next);
    EXPECT_EQ(title->content(), TitleB);
    EXPECT_EQ(Shown(), (std::vector<int>{6, 7}));
    ExpectAt(6, -3, 2.5f);
    ExpectAt(7, 0, 2.5f);

    Tap(host, *prev);
    EXPECT_EQ(title->content(), TitleA);
}

TEST_F(MenuPageTest, EveryPageHasExactlyOneTitle) {
    struct Case {
        const char* name;
        std::vector<Entry> list;
        Pages pages;
        Titles titles;
    };
    // Indices in the expected pages count the separators. In the second case the separators are 0
    // and 10, items 1 to 9 fill the page exactly and item 11 follows, with no empty page in
    // between although both the full page and the separator call for a new one.
    const Case cases[] = {
        {"a section running onto a second page carries its title",
         Join({{Sep(TitleA)}, Items(10)}),
         {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10}},
         {TitleA, TitleA}},
        {"a separator right after a full page titles the next page",
         Join({{Sep(TitleA)}, Items(9), {Sep(TitleB)}, Items(1)}),
         {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {11}},
         {TitleA, TitleB}},
        {"items ahead of the first separator keep the label's own caption",
         Join({Items(2), {Sep(TitleA)}, Items(1)}),
         {{0, 1}, {3}},
         {Caption, TitleA}},
        {"of two separators in a row the second titles the section",
         Join({{Sep(TitleA)}, Items(1), {Sep(TitleA), Sep(TitleB)}, Items(1)}),
         {{1}, {4}},
         {TitleA, TitleB}},
        {"a separator with nothing after it makes no page",
         Join({{Sep(TitleA)}, Items(3), {Sep(TitleB)}}),
         {{1, 2, 3}},
         {TitleA}},
        {"no separators: one caption per page", Items(10), {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {9}}, {Caption, Caption}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entries.clear();
        menu->_buttons.clear();
        SetupList(c.list);
        EXPECT_EQ(menu->pages(), c.pages);
        EXPECT_EQ(menu->pageTitles(), c.titles);
        // The label still shows the title of the case before. The third case expects the caption
        // right after one that left TitleA there, so the menu has to remember the caption and
        // cannot read it back from the label.
        EXPECT_EQ(title->content(), c.titles.front());
    }
}

TEST_F(MenuPageTest, GoingBackToAnUntitledPageShowsTheCaptionAgain) {
    // The first two items come before any separator, so page 0 has no title of its own and page 1
    // has TitleA.
    SetupList(Join({Items(2), {Sep(TitleA)}, Items(1)}));
    EXPECT_EQ(title->content(), Caption);
    Tap(host, *next);
    EXPECT_EQ(title->content(), TitleA);
    Tap(host, *prev);
    EXPECT_EQ(title->content(), Caption);
}

TEST_F(MenuPageTest, PaddingTakesACellAndStaysUntouched) {
    SetupList(Join({Items(1), {Pad}, Items(1)}));
    // Padding is listed in the page like an item, which pushes item 2 into the third cell at x = 3
    // and leaves the middle one empty.
    EXPECT_EQ(menu->pages(), (Pages{{0, 1, 2}}));
    ExpectAt(0, -3, 2.5f);
    ExpectAt(2, 3, 2.5f);
    EXPECT_FLOAT_EQ(At(1).x, 14) << "the padding object is not placed";
    EXPECT_TRUE(Active(1));
    EXPECT_EQ(setups.size(), 2u) << "no OnSetupButton for padding";
}

TEST_F(MenuPageTest, WithoutRowsEveryItemHasAPageOfItsOwn) {
    // Three columns times no rows gives zero cells a page. The items are still shown, one a page,
    // and the section title is repeated on each.
    menu->LinesPerPage = 0;
    SetupList(Join({{Sep(TitleA)}, Items(3)}));
    EXPECT_EQ(menu->ItemsPerPage, 0);
    EXPECT_EQ(menu->pages(), (Pages{{1}, {2}, {3}}));
    EXPECT_EQ(menu->pageTitles(), (Titles{TitleA, TitleA, TitleA}));
    EXPECT_TRUE(NextShown());
}

TEST_F(MenuPageTest, TheAnchorsSizeTheGrid) {
    scene.BeginBuild();
    auto anchor = [&](const char* name, float x, float y) {
        return &scene.CreateObject(name, nullptr, {x, y, 0}).transform();
    };
    menu->LeftAnchor = anchor("Left", -2, 0);
    menu->RightAnchor = anchor("Right", 7, 0);
    menu->TopAnchor = anchor("Top", 0, 4);
    menu->BottomAnchor = anchor("Bottom", 0, -2.5f);
    scene.EndBuild();
    // Zero rows here means that the 3 checked below can only come from the top and bottom anchors.
    menu->LinesPerPage = 0;
    SetupList(Items(7));
    EXPECT_EQ(menu->ItemsPerLine, 3) << "9 units of cells 3 wide";
    EXPECT_FLOAT_EQ(menu->CenterX, 2.5f) << "halfway between the side anchors";
    EXPECT_EQ(menu->LinesPerPage, 3) << "6.5 units of cells 2 high hold 3 whole rows";
    EXPECT_EQ(menu->ItemsPerPage, 9);
    // Three columns centred on 2.5 put the first at 2.5 - 3 = -0.5. The first row stays at y = 2.5
    // as without anchors: the vertical pair gives the number of rows, not their height.
    ExpectAt(0, -0.5f, 2.5f);
    ExpectAt(3, -0.5f, 0.5f);

    // the layout follows anchors that moved
    menu->LeftAnchor->SetPosition({-5, 0, 0});
    // The width is now 7 - (-5) = 12, which holds four cells, and the centre is (7 - 5) / 2 = 1.
    // The first of four columns lies one and a half cells to the left, at 1 - 4.5 = -3.5, and item
    // 4 now opens the second row.
    menu->SetupPage();
    EXPECT_EQ(menu->ItemsPerLine, 4);
    EXPECT_FLOAT_EQ(menu->CenterX, 1);
    ExpectAt(0, -3.5f, 2.5f);
    ExpectAt(4, -3.5f, 0.5f);

    // a zero cell size fits no count: the last one stays
    menu->ItemWidth = 0;
    menu->ItemHeight = 0;
    menu->SetupPage();
    EXPECT_EQ(menu->ItemsPerLine, 4);
    EXPECT_EQ(menu->LinesPerPage, 3);
}

TEST_F(MenuPageTest, ShowPageContainingItemJumpsAtOnce) {
    SetupList(Items(10));
    // The argument is a button ID, not a list index: 109 belongs to entry 9. The checks come
    // before any frame because the jump lays the page out within the call.
    menu->ShowPageContainingItem(109);
    EXPECT_EQ(menu->Page(), 1);
    EXPECT_EQ(Shown(), std::vector<int>{9});
    EXPECT_TRUE(PrevShown());
    host.Frame();
    EXPECT_TRUE(pageChanges.empty()) << "a jump raises no OnPageChange";

    // The call is made from page 1, so ending on page 0 shows a real move and not a menu that
    // stayed put.
    menu->ShowPageContainingItem(4242);
    EXPECT_EQ(menu->Page(), 0) << "an ID that no item carries shows item 0's page";
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(MenuPageTest, SetupTakesButtonsAndLateAdditions) {
    std::vector<Touch*> buttons = Make(Items(9));
    buttons.insert(buttons.begin() + 2, nullptr);
    GameObject* late = nullptr;
    // This event comes during Setup before the pages are split, so an item added in the handler is
    // paged with the rest: the tenth item lands alone on the second page and starts hidden.
    menu->OnPreOrganizingPages.Add([&] {
        late = &ui.AddButton("late", 7, 14, 8).gameObject();
        menu->Add(late);
        menu->Add(nullptr);
    });
    // The buttons come in as an argument this time, with _buttons left empty. Nine real ones plus
    // the late one make ten, and neither null is counted.
    menu->Setup(buttons, next, prev);
    ASSERT_EQ(menu->_buttons.size(), 10u) << "null buttons and items are passed over";
    EXPECT_EQ(menu->_buttons.back(), late);
    EXPECT_EQ(menu->pages(), (Pages{{0, 1, 2, 3, 4, 5, 6, 7, 8}, {9}}));
    EXPECT_FALSE(late->activeSelf());
}

TEST_F(MenuPageTest, ASecondSetupListensToThePageButtonsOnce) {
    // One row of three splits nine items into three pages. The third page is needed: with two, a
    // release handled twice would stop at the last page and look the same as one handled once.
    menu->LinesPerPage = 1;
    SetupList(Items(9));
    ASSERT_EQ(menu->pageCount(), 3);
    menu->Setup({}, next, prev);
    EXPECT_EQ(menu->Page(), 0);
    Tap(host, *next);
    EXPECT_EQ(menu->Page(), 1) << "one release, one page";
    EXPECT_EQ(pageChanges, std::vector<int>{1});
}

TEST_F(MenuPageTest, BeforeSetupNothingTurns) {
    Make(Items(10));
    menu->_buttons = entries;
    next->OnUp.Raise(next->ID);
    // Turns take effect in the menu's step, so frames have to pass before the absence of a page
    // change means anything.
    host.Run(2);
    EXPECT_EQ(menu->state(), MenuPage::STATE::LIMBO);
    EXPECT_EQ(menu->Page(), 0);
    EXPECT_TRUE(pageChanges.empty());
}
