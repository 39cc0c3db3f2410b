// The main menu and the screens it opens: the statistics, the languages with
// the sound switch, and the question before the game closes.
#include <string>

#include "menus/ExitConfirmMenu.h"
#include "menus/LanguageMenu.h"
#include "menus/MainMenu.h"
#include "menus/StatsMenu.h"
#include "scene/ScreenAlign.h"
#include "scene/WorldDesign.h"
#include "scene/menus/MenuBuilding.h"
#include "sound/SoundToggle.h"

namespace Brascotto::MenuBuilding {

// These builders create the main menu and the screens behind its buttons, wiring each touch button
// to an id and a label. Each one asks Menu for the menu and its ui root, holds a layer behind it,
// creates the contents under that root, and hands FitToScreen one or more arrangements together
// with the caller's keepClear and yield lists. An arrangement is a plain box in the main menu;
// elsewhere it is a board with a place for each movable item. Buttons and boards therefore exist
// before the arrangements that point at them, and FitToScreen comes after those.
MainMenu& BuildMainMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                        const std::vector<Fitter::Yielding>& yield) {
    Transform* ui = nullptr;
    auto& menu = Menu<MainMenu>(scene, "Main Menu", uiCamera, ui);
    // One order below the buttons is enough here, as this menu has no board. The other screens put
    // boards at MenuOrder - 2 and so hold their layer at MenuOrder - 3.
    HoldBehind(*ui, uiCamera, MenuOrder - 1);
    Arrangement stack;
    // from Start's top to How to Play's bottom
    stack.box = {{-BigButton.x / 2, -4.9f - WideButton.y / 2}, {BigButton.x / 2, 1.4f + BigButton.y / 2}};
    // This call can come before the buttons are made because the arrangement names no objects,
    // only the box they will fill. If Start, How to Play or their sizes move, the box above must
    // move with them.
    FitToScreen(ui->gameObject(), uiCamera, {stack}, keepClear, yield);
    Add(menu, Button(scene, *ui,
                     Clicking("Start", Id(BUTTONS::START), {0, 1.4f, 0}, BigButton, Tone::GO, TEXTS::START, nullptr,
                              SoundClips::MENU),
                     MenuOrder));
    Add(menu, Button(scene, *ui,
                     Clicking("Statistics", Id(BUTTONS::STATS), {0, -0.9f, 0}, WideButton, Tone::PLAIN, TEXTS::STATS),
                     MenuOrder));
    Add(menu,
        Button(scene, *ui,
               Clicking("Language", Id(BUTTONS::LANGUAGE), {0, -2.9f, 0}, WideButton, Tone::PLAIN, TEXTS::LANGUAGE),
               MenuOrder));
    Add(menu, Button(scene, *ui,
                     Clicking("How to Play", Id(BUTTONS::HOW_TO_PLAY), {0, -4.9f, 0}, WideButton, Tone::QUIET,
                              TEXTS::HOW_TO_PLAY, nullptr, SoundClips::MENU),
                     MenuOrder));
    // the privacy policy in the bottom-left corner, out of the way of play
    Touch& privacy = Add(menu, Button(scene, *ui,
                                      Clicking("Privacy Policy", Id(BUTTONS::PRIVACY_POLICY), {-9, -7.6f, 0},
                                               SmallButton, Tone::QUIET, TEXTS::PRIVACY_POLICY),
                                      MenuOrder));
    // The button's face must be the first child of GraphicContainer and carry a SpriteRenderer,
    // since both results are dereferenced unchecked. A picture placed ahead of the face would
    // break the alignment below.
    auto& face = *privacy.GraphicContainer->GetChild(0)->gameObject().GetComponent<Engine::SpriteRenderer>();
    // The button is aligned to the screen by itself, which is why the stack's box stops at How to
    // Play and leaves this one out.
    AlignToScreen(privacy.gameObject(), &uiCamera, face, 0, 0, H::LEFT, V::BOTTOM);
    return menu;
}

// Builds one set of counters and buttons and describes three layouts for it: across and low on the
// wide board, upright on the narrow one. The objects are shared, so a layout only lists positions
// and scales for them.
StatsMenu& BuildStatsMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                          const std::vector<Fitter::Yielding>& yield) {
    Transform* ui = nullptr;
    auto& menu = Menu<StatsMenu>(scene, "Statistics Menu", uiCamera, ui);
    HoldBehind(*ui, uiCamera, MenuOrder - 3);
    constexpr Vector3 WideAt{0, -2.1f, 0}, NarrowAt{0, -2.4f, 0};
    constexpr Vector2 WideSize{15, 9.8f}, NarrowSize{NarrowBoardWidth, 11.4f};
    GameObject& wide = Board(scene, *ui, WideAt, WideSize, MenuOrder - 2);
    GameObject& narrow = Board(scene, *ui, NarrowAt, NarrowSize, MenuOrder - 2, "Narrow Board");
    auto& title = Title(scene, *ui, {0, 1.6f, 0}, TEXTS::STATS, MenuOrder);
    const Counters c = CounterRow(scene, *ui, -0.4f, MenuOrder);
    // The index ties each field to a counter in the row: 0 whole pizzas, 1 halves, 2 quarters, 3
    // slices. The text and its shadow must come from the same index, or a number and its shadow
    // would differ.
    menu._pizzas = c.text[0], menu._pizzasShadow = c.shadow[0];
    menu._halfs = c.text[1], menu._halfsShadow = c.shadow[1];
    menu._quarts = c.text[2], menu._quartsShadow = c.shadow[2];
    menu._slices = c.text[3], menu._slicesShadow = c.shadow[3];
    Touch& achievements = Add(menu, Button(scene, *ui,
                                           Clicking("Achievements", Id(BUTTONS::SHOW_ACHIEVEMENTS), {-3.4f, -2.6f, 0},
                                                    HalfButton, Tone::PLAIN, TEXTS::ACHIEVEMENTS),
                                           MenuOrder));
    Touch& leaderboards = Add(menu, Button(scene, *ui,
                                           Clicking("Leaderboards", Id(BUTTONS::SHOW_LEADERBOARDS), {3.4f, -2.6f, 0},
                                                    HalfButton, Tone::PLAIN, TEXTS::LEADERBOARDS),
                                           MenuOrder));
    Touch& back =
        Add(menu, Button(scene, *ui,
                         Clicking("Back", Id(BUTTONS::BACK), {0, -4.8f, 0}, SmallButton, Tone::QUIET, TEXTS::BACK),
                         MenuOrder));

    Arrangement across = OnBoard(wide, WideAt, WideSize);
    // The order of places matters further down: counters take 0 to 3, achievements 4, leaderboards
    // 5, back 6 and the title 7.
    for (std::size_t i = 0; i < 4; ++i) across.places.push_back(At(*c.group[i], c.group[i]->localPosition()));
    for (Touch* b : {&achievements, &leaderboards, &back})
        across.places.push_back(At(*b, b->transform().localPosition()));
    across.places.push_back(At(title.transform(), title.transform().localPosition(), TitleSize));
    Arrangement upright = OnBoard(narrow, NarrowAt, NarrowSize);
    // a short view: as designed, the back button as tall as the others, so none is the smallest
    Arrangement low = across;
    // Index 6 is the back button only while the pushes above keep their order and OnBoard returns
    // an empty places list. Add new items after it, or change this index too.
    low.places[6] = At(back, back.transform().localPosition(), HalfButton.y / SmallButton.y);
    c.Square(upright.places, 0.3f);
    // The two half buttons that stood side by side at y -2.6 are stacked here, 1.8 apart, with the
    // back button another 1.8 below. The title shrinks to 0.85 to suit the narrower board.
    upright.places.insert(upright.places.end(), {At(achievements, {0, -3.2f, 0}), At(leaderboards, {0, -5.0f, 0}),
                                                 At(back, {0, -6.8f, 0}, HalfButton.y / SmallButton.y),
                                                 At(title.transform(), {0, 2.0f, 0}, TitleSize * 0.85f)});
    FitToScreen(ui->gameObject(), uiCamera, {across, upright, low}, keepClear, yield);
    return menu;
}

// the names each language calls itself by, in LANGUAGE order
constexpr const char* LanguageNames[] = {"English",    "Русский",  "Español", "Français", "Deutsch",
                                         "Nederlands", "Italiano", "中文",    "Português"};

// Makes one button per language plus Back and the sound switch, then lists all of them and the
// title in four layouts, each with its own board. The SoundToggle is handed back through
// toggleOut; it is a component of the Sound button, so the pointer lasts no longer than that
// button.
LanguageMenu& BuildLanguageMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                                const std::vector<Fitter::Yielding>& yield, Kestravel::Core::SoundToggle*& toggleOut) {
    Transform* ui = nullptr;
    auto& menu = Menu<LanguageMenu>(scene, "Language Menu", uiCamera, ui);
    HoldBehind(*ui, uiCamera, MenuOrder - 3);
    // three columns across a wide view, one down a narrow one
    constexpr Vector3 WideAt{0, -1.5f, 0}, NarrowAt{0, -6.2f, 0};
    constexpr Vector2 WideSize{21, 10.4f}, NarrowSize{NarrowBoardWidth, 19.8f};
    constexpr float NarrowRow = 1.75f;
    // a short view whose buttons a finger must reach (a phone on its side): the rows closer
    constexpr Vector3 ShortAt{0, -1.0f, 0};
    constexpr Vector2 ShortSize{21, 9.0f};
    // Against the wide layout's 1.9 a row, 1.7 lifts the third row from -3.1 to -2.7.
    constexpr float ShortRow = 1.7f;
    GameObject& wide = Board(scene, *ui, WideAt, WideSize, MenuOrder - 2);
    GameObject& narrow = Board(scene, *ui, NarrowAt, NarrowSize, MenuOrder - 2, "Narrow Board");
    GameObject& compact = Board(scene, *ui, ShortAt, ShortSize, MenuOrder - 2, "Short Board");
    // a small phone held upright: two columns of buttons made narrower (their names are short)
    constexpr float PairSquash = 0.76f;
    // Half a squashed button plus 0.15, so columns at -PairX and +PairX leave a gap of 0.3 between
    // them. The outer edges lie at 2 * PairX - 0.15, and the board width below adds 0.35 beyond
    // them on each side.
    constexpr float PairX = LanguageButton.x * PairSquash / 2 + 0.15f;
    constexpr Vector3 PairsAt{0, -2.75f, 0};
    constexpr Vector2 PairsSize{4 * PairX + 0.4f, 12.9f};
    GameObject& paired = Board(scene, *ui, PairsAt, PairsSize, MenuOrder - 2, "Paired Board");
    auto& title = Title(scene, *ui, {0, 2.5f, 0}, TEXTS::LANGUAGE, MenuOrder);
    Arrangement pairs = OnBoard(paired, PairsAt, PairsSize);
    pairs.places.push_back(At(title.transform(), title.transform().localPosition(), TitleSize));
    Arrangement across = OnBoard(wide, WideAt, WideSize);
    Arrangement down = OnBoard(narrow, NarrowAt, NarrowSize);
    Arrangement low = OnBoard(compact, ShortAt, ShortSize);
    across.places.push_back(At(title.transform(), title.transform().localPosition(), TitleSize));
    down.places.push_back(At(title.transform(), title.transform().localPosition(), TitleSize));
    low.places.push_back(At(title.transform(), {0, 2.3f, 0}, TitleSize));
    // LanguageNames needs an entry for every index up to TOTAL_LANGUAGES, in the enum's order,
    // because the same l picks the name and the flag. For l = 7 the wide grid gives column 1, row
    // 2, so x 0 and y -3.1; in pairs it is the right column of row 3, at y -4.55.
    for (int l = 0; l < Kestravel::Language::Texts::TOTAL_LANGUAGES; ++l) {
        // the grid's column and row in three columns, and its row in two
        const int column = l % 3, row = l / 3, pairRow = l / 2;
        const float x = -6.6f + 6.6f * static_cast<float>(column);
        const float y = 0.7f - 1.9f * static_cast<float>(row);
        const std::string name = std::string("Language ") + LanguageNames[l];
        // The id is the language's index plus one, so whoever handles the click must subtract one.
        // LanguageMenu::BACK and SOUND_TOGGLE share this id space and must stay outside 1 to
        // TOTAL_LANGUAGES. The label is TEXTS::NONE because the name is written below and stays
        // the same in every language.
        Touch& b = Add(
            menu, Button(scene, *ui, Clicking(name.c_str(), l + 1, {x, y, 0}, LanguageButton, Tone::QUIET, TEXTS::NONE),
                         MenuOrder));
        Transform& graphic = *b.GraphicContainer;
        Picture(scene, "Flag", graphic, {-1.95f, 0, -0.01f}, MenuArt::Flag(static_cast<LANGUAGE>(l), 1.0f),
                MenuOrder + 2);
        Engine::TextMesh* shadow = nullptr;
        Engine::TextMesh& text = Text(scene, "Name", graphic, {-1.0f, 0, -0.02f}, 0.62f, Cream, MenuOrder + 3, &shadow);
        // Both the text and its shadow need the new anchor, or they would drift apart. Anchored
        // left, all names start at the same x beside the flag, whatever their length.
        text.anchor = shadow->anchor = Engine::TextAnchor::MiddleLeft;
        Words(text, LanguageNames[l]);
        // This comes after the flag and name are added, so that the recursive call reaches them
        // too.
        b.gameObject().SetLayerRecursively(World::UiLayer);
        across.places.push_back(At(b, {x, y, 0}));
        low.places.push_back(At(b, {x, 0.7f - ShortRow * static_cast<float>(row), 0}));
        // Written out rather than through At because only x is squashed, to 0.76, while the height
        // stays full for the finger.
        pairs.places.push_back({&b.transform(),
                                {l % 2 == 0 ? -PairX : PairX, 0.7f - NarrowRow * static_cast<float>(pairRow), 0},
                                {PairSquash, 1, 1}});
        down.places.push_back(At(b, {0, 0.7f - NarrowRow * static_cast<float>(l), 0}));
    }
    // One row below the last language: with nine of them, 0.7 - 1.75 * 9 = -15.05.
    const float narrowLast = 0.7f - NarrowRow * static_cast<float>(Kestravel::Language::Texts::TOTAL_LANGUAGES);
    Touch& back =
        Add(menu, Button(scene, *ui,
                         Clicking("Back", LanguageMenu::BACK, {0, -5.0f, 0}, SmallButton, Tone::QUIET, TEXTS::BACK),
                         MenuOrder));
    // the sound switch: one button, its face showing the speaker on or crossed out; in the
    // board's corner, its right edge on the grid's, so it sits as well without the back button
    // (the first start's menu has none) as with it
    constexpr Vector2 SoundButton{1.6f, 1.6f};
    // The third column's centre, -6.6 + 6.6 * 2 = 6.6, plus half a button. It must follow the
    // column step used in the loop.
    constexpr float GridRight = 6.6f + LanguageButton.x / 2;
    Touch& sound =
        Add(menu, Button(scene, *ui,
                         Clicking("Sound", LanguageMenu::SOUND_TOGGLE, {GridRight - SoundButton.x / 2, -5.0f, 0},
                                  SoundButton, Tone::QUIET, TEXTS::NONE, nullptr, SoundClips::TOGGLE),
                         MenuOrder));
    Transform& graphic = *sound.GraphicContainer;
    // Both icons sit at the same spot and order, so only one may show at a time; the toggle
    // receives them as separate lists for that.
    auto& on = Picture(scene, "On", graphic, {0, 0, -0.01f}, MenuArt::SoundIcon(true, 1.15f), MenuOrder + 2);
    auto& off = Picture(scene, "Off", graphic, {0, 0, -0.01f}, MenuArt::SoundIcon(false, 1.15f), MenuOrder + 2);
    auto& toggle = sound.gameObject().AddComponent<Kestravel::Core::SoundToggle>();
    toggle._on = {&on};
    toggle._off = {&off};
    sound.gameObject().SetLayerRecursively(World::UiLayer);
    toggleOut = &toggle;
    // down a narrow view: the back button left and the sound switch right, under the languages
    constexpr float NarrowRight = NarrowBoardWidth / 2 - 0.4f;
    across.places.insert(across.places.end(),
                         {At(back, back.transform().localPosition()), At(sound, sound.transform().localPosition())});
    // away from the design, the back button as tall as the languages', so none is the smallest
    constexpr float BackGrows = LanguageButton.y / SmallButton.y;
    // Worked out from the right edge: the switch, a gap of 0.3, then half the back button.
    // BackGrows scales its width as well as its height, so the half width is multiplied by it.
    down.places.insert(
        down.places.end(),
        {At(back, {NarrowRight - SoundButton.x - 0.3f - SmallButton.x * BackGrows / 2, narrowLast, 0}, BackGrows),
         At(sound, {NarrowRight - SoundButton.x / 2, narrowLast, 0})});
    // The 3 stands for the rows that nine languages fill in three columns, putting this row at
    // -4.4. A tenth language would land on it, so the number has to grow with the list.
    const float shortLast = 0.7f - ShortRow * 3;
    low.places.insert(low.places.end(), {At(back, {0, shortLast, 0}, BackGrows),
                                         At(sound, {GridRight - SoundButton.x / 2, shortLast, 0})});
    // the ninth language and the sound switch share the last row of two, the back button under them
    pairs.places.insert(pairs.places.end(), {At(sound, {PairX, 0.7f - NarrowRow * 4, 0}),
                                             At(back, {0, 0.7f - NarrowRow * 5, 0}, BackGrows)});
    // Every layout must place each button and the title, since they all share the same objects. In
    // pairs the ninth language is at the left of row 4, y -6.3, with the switch to its right and
    // Back at -8.05.
    FitToScreen(ui->gameObject(), uiCamera, {across, down, low, pairs}, keepClear, yield);
    return menu;
}

// Builds the question with Yes and No, side by side on the wide board or stacked on the narrow
// one. Yes carries the danger colour and No the go colour, so staying in the game looks like the
// main choice.
ExitConfirmMenu& BuildExitConfirm(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                                  const std::vector<Fitter::Yielding>& yield) {
    Transform* ui = nullptr;
    auto& menu = Menu<ExitConfirmMenu>(scene, "Exit Confirm Menu", uiCamera, ui);
    HoldBehind(*ui, uiCamera, MenuOrder - 3);
    // as much board above the question as below the buttons
    constexpr Vector3 WideAt{0, -0.75f, 0}, NarrowAt{0, -1.2f, 0};
    constexpr Vector2 WideSize{14, 6.0f}, NarrowSize{NarrowBoardWidth, 7.0f};
    GameObject& wide = Board(scene, *ui, WideAt, WideSize, MenuOrder - 2);
    GameObject& narrow = Board(scene, *ui, NarrowAt, NarrowSize, MenuOrder - 2, "Narrow Board");
    auto& title = Title(scene, *ui, {0, 0.7f, 0}, TEXTS::EXIT_CONFIRM, MenuOrder);
    Touch& yes =
        Add(menu, Button(scene, *ui,
                         Clicking("Yes", Id(BUTTONS::YES), {-3.3f, -2.1f, 0}, HalfButton, Tone::DANGER, TEXTS::YES),
                         MenuOrder));
    Touch& no =
        Add(menu, Button(scene, *ui, Clicking("No", Id(BUTTONS::NO), {3.3f, -2.1f, 0}, HalfButton, Tone::GO, TEXTS::NO),
                         MenuOrder));
    Arrangement across = OnBoard(wide, WideAt, WideSize);
    across.places = {At(yes, yes.transform().localPosition()), At(no, no.transform().localPosition()),
                     At(title.transform(), title.transform().localPosition(), TitleSize)};
    Arrangement upright = OnBoard(narrow, NarrowAt, NarrowSize);
    // Stacked, Yes is 1.8 above No and both are centred. The question is scaled to 0.7 to suit the
    // narrow board, where the wide layout keeps TitleSize in full.
    upright.places = {At(yes, {0, -1.3f, 0}), At(no, {0, -3.1f, 0}),
                      At(title.transform(), {0, 0.8f, 0}, TitleSize * 0.7f)};
    FitToScreen(ui->gameObject(), uiCamera, {across, upright}, keepClear, yield);
    return menu;
}

}  // namespace Brascotto::MenuBuilding
