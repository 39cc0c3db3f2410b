/*
 * Assembles the whole demo screen in code: each builder makes the objects of one panel, wires
 * their components together and stores their addresses in one record for the caller. Small helpers
 * for text, sprites, panels and buttons do the repeated work of placing things on the UI layer.
 * BuildShowcaseScene fixes the order: camera and texts, then the panels, then the end of the
 * build, and after that the menu's page set-up. The event handlers capture component addresses by
 * value, not the record, because the record is a local that is returned.
 */
#include "tools/showcase/ShowcaseScene.h"

#include <string>

#include "effects/MeshNumber.h"
#include "effects/Mover.h"
#include "effects/Phaser.h"
#include "effects/SpriteNumber.h"
#include "effects/TransformPhaser.h"
#include "localization/GameFonts.h"
#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "menus/MenuPage.h"
#include "menus/MenuPageItem.h"
#include "menus/Touch.h"
#include "menus/TouchInput.h"
#include "platform/Camera.h"
#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "save_data/ItemLock.h"
#include "scene/WorldDesign.h"
#include "scene/art/Materials.h"
#include "tools/showcase/BlockShop.h"
#include "tools/showcase/PictureShelf.h"
#include "tools/showcase/PictureStore.h"
#include "tools/showcase/ShowcaseArt.h"
#include "tools/showcase/ShowcaseCounter.h"
#include "tools/showcase/ShowcasePicture.h"
#include "utilities/FPS.h"
#include "utilities/Quitter.h"
#include "utilities/StoreManager.h"
#include "utilities/UpdateMaster.h"

namespace Brascotto {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Scene;
using Engine::TextAnchor;
using Engine::Transform;
using Engine::Vector3;
using Kestravel::UI::Touch;
using Kestravel::UI::Menu::PAGE_ITEM;
using TEXTS = Kestravel::Language::Texts::TEXTS;

// ---- the view: orthographic, 18 units high, 40 pixels per unit at 720 lines
constexpr float HalfHeight = 9;
constexpr Color Background{0.07f, 0.08f, 0.11f, 1};
constexpr int FrameRate = 60;

// ---- the panels: three columns, a top and a bottom row
constexpr float ColumnX[3] = {-10.6f, 0, 10.6f};
// On a column pitch of 10.6 this leaves 0.4 units between panels. The outer edges lie at 10.6 +
// 5.1 = 15.7, inside the 16 units that a 16:9 view shows on each side.
constexpr float PanelWidth = 10.2f;
constexpr float TopRowY = 3.8f, TopRowHeight = 6.8f;
constexpr float BottomRowY = -3.95f, BottomRowHeight = 7.5f;
// a panel's caption sits this far below its top edge
constexpr float CaptionDrop = 0.55f;
constexpr Color PanelFill{0.13f, 0.15f, 0.2f, 1}, PanelEdge{0.32f, 0.36f, 0.46f, 1};
constexpr Color CaptionColour{0.75f, 0.82f, 1, 1}, TextColour{0.95f, 0.95f, 0.95f, 1};
constexpr float CaptionSize = 0.5f, TextSize = 0.5f, SmallSize = 0.4f;
constexpr float TitleScale = 0.6f;

// ---- drawing order: panels, then markers, then the things shown, then text
constexpr int PanelOrder = -10, MarkerOrder = -5, ShownOrder = 0, TextOrder = 5;

// ---- the mover: a square tour, a second per side, turning a quarter per side
constexpr Vector3 TourCentre{ColumnX[0], 3.4f, 0};
// Half extents: the corners lie 6 units apart across and 4 down. As every side takes the same
// time, the traveller goes faster along the top and bottom than along the sides.
constexpr float TourHalfWidth = 3, TourHalfHeight = 2;
constexpr float TourSideSeconds = 1;
constexpr float TravellerSize = 1.4f, WaypointSize = 0.45f;

// ---- the pulse: scale 1 +- 0.1, one beat every 1.25 s
constexpr Vector3 PulseCentre{ColumnX[1], 3.3f, 0};
constexpr float PulseSize = 3.6f;
constexpr float PulseOffset = 1, PulseAmplitude = 0.1f;
// An angular frequency: a full turn of 2 pi in 1.25 s gives about 5.03 radians per second.
constexpr float PulseFrequency = 2 * Engine::Math::Pi / 1.25f;
constexpr Color PulseTint{1, 0.55f, 0.2f, 1};

// ---- the numbers
constexpr Vector3 FrameNumberAt{ColumnX[2], 4.6f, 0};
constexpr Vector3 SecondNumberAt{ColumnX[2], 1.9f, 0};
constexpr float DigitHeight = 1.2f;
// With one count per step at 60 steps a second, seven digits last 9,999,999 / 60 seconds, about 46
// hours.
constexpr int NumberPlaces = 7;
constexpr Color FrameInk{0.4f, 1, 0.55f, 1}, SecondInk{0.35f, 0.8f, 1, 1};

// ---- the paged menu: three cells by two a page, arrows under the grid
constexpr int MenuItems = 14;
// the first section holds the items up to this one; the rest make the second
constexpr int FirstSectionItems = 8;
// Three cells take 7.2 of the panel's 10.2 units. The buttons below are smaller than a cell, which
// leaves gaps of 0.4 across and 0.3 down.
constexpr float CellWidth = 2.4f, CellHeight = 2.0f;
constexpr float MenuTopY = -2.45f;
constexpr float MenuButtonWidth = 2.0f, MenuButtonHeight = 1.7f;
// The arrows' centre line is two cell heights under MenuTopY: -2.45 - 2 * 2.0 = -6.45. Changing
// the cell height or the lines per page means moving it too.
constexpr float ArrowY = -6.45f, ArrowDX = 2.9f, ArrowSize = 1.1f;
constexpr Color MenuButtonFill{0.24f, 0.3f, 0.44f, 1}, MenuButtonEdge{0.55f, 0.65f, 0.9f, 1};
// a press shrinks a button's face a little
constexpr Vector3 PressedScale{0.9f, 0.9f, 1};

// ---- the picture store
constexpr Vector3 ShelfAt{ColumnX[1], -3.5f, 0};
constexpr float PictureSize = 1.5f, PictureSpacing = 1.8f;

// ---- the save panel
constexpr int ItemCount = 4;
constexpr int ItemPrice = 25;
// At the price above, five taps make up one item and twenty make up all four.
constexpr int BlocksPerTap = 5;
constexpr float ItemsY = -3.85f, ItemSpacing = 1.8f, ItemSize = 0.95f;
constexpr float ShopButtonWidth = 7.6f, ShopButtonHeight = 1.1f;
// With a height of 1.1 the buttons span -5.9 to -4.8 and -7.25 to -6.15, so their colliders do not
// overlap and both stay above the panel's bottom edge at -7.7.
constexpr float AddButtonY = -5.35f, UnlockButtonY = -6.7f;
constexpr Color ShopButtonFill{0.22f, 0.36f, 0.27f, 1}, ShopButtonEdge{0.5f, 0.85f, 0.6f, 1};

// Each text gets an object of its own. The position is relative to the parent, or in world units
// when the parent is null. Callers keep the address of the returned component in handlers and in
// the record, so the object must live as long as they do.
Engine::TextMesh& Text(Scene& scene, const std::string& name, Transform* parent, Vector3 at, float size,
                       const Color& colour, const std::string& text, TextAnchor anchor = TextAnchor::MiddleCenter) {
    GameObject& o = scene.CreateObject(name, parent, at);
    o.SetLayer(World::UiLayer);
    auto& t = o.AddComponent<Engine::TextMesh>();
    t.font = Engine::Font::Default();
    t.characterSize = size;
    t.color = colour;
    t.anchor = anchor;
    t.sortingOrder = TextOrder;
    t.SetText(text);
    return t;
}

// The sprite comes in by value and is moved into the renderer, so a caller can pass a temporary or
// keep its own pointer and give the same picture to several objects. The order decides what covers
// what, as everything here lies at z = 0.
Engine::SpriteRenderer& Sprite(Scene& scene, const std::string& name, Transform* parent, Vector3 at,
                               Engine::SpritePtr sprite, int order, const Color& tint = Color::White()) {
    GameObject& o = scene.CreateObject(name, parent, at);
    o.SetLayer(World::UiLayer);
    auto& s = o.AddComponent<Engine::SpriteRenderer>();
    s.sprite = std::move(sprite);
    s.color = tint;
    s.sortingOrder = order;
    return s;
}

void Panel(Scene& scene, const std::string& caption, float x, float y, float height) {
    Sprite(scene, caption + " Panel", nullptr, {x, y, 0},
           ShowcaseArt::PanelOf(PanelWidth, height, PanelFill, PanelEdge), PanelOrder);
    Text(scene, caption, nullptr, {x, y + height / 2 - CaptionDrop, 0}, CaptionSize, CaptionColour, caption);
}

// A button: a box collider on the UI layer that the touch input's ray finds,
// and a face (a picture and an optional caption) that a press shrinks.
Touch& Button(Scene& scene, const std::string& name, int id, Vector3 at, float width, float height,
              Engine::SpritePtr face, const std::string& caption = {}, Engine::TextMesh** captionOut = nullptr,
              float captionSize = TextSize) {
    GameObject& o = scene.CreateObject(name, nullptr, at);
    o.SetLayer(World::UiLayer);
    // The collider sits on the outer object, not on the face, so the area that takes a press keeps
    // its full size while the face is shrunk.
    o.AddComponent<Engine::BoxCollider>().size = {width, height, 0.2f};
    auto& button = o.AddComponent<Touch>();
    button.ID = id;
    // Picture and caption both hang under this one object, so scaling it shrinks them together
    // about the button's centre.
    GameObject& graphic = scene.CreateObject(name + " Face", &o.transform());
    graphic.SetLayer(World::UiLayer);
    button.GraphicContainer = &graphic.transform();
    button.DownScale = PressedScale;
    Sprite(scene, "Picture", &graphic.transform(), {0, 0, 0}, std::move(face), ShownOrder);
    if (!caption.empty()) {
        Engine::TextMesh& text =
            Text(scene, "Caption", &graphic.transform(), {0, 0, 0}, captionSize, TextColour, caption);
        // Written only when there is a caption; with an empty one the caller's pointer keeps its
        // old value.
        if (captionOut) *captionOut = &text;
    }
    return button;
}

// ---- the builders, one per panel

Engine::Camera& BuildCamera(Scene& scene) {
    GameObject& o = scene.CreateObject("Showcase Camera", nullptr, {0, 0, -10});
    auto& camera = o.AddComponent<Engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = HalfHeight;
    // Seen from z = -10, the clip planes take in z from -9.9 to 40, with the scene's z = 0 well
    // inside.
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 50;
    camera.backgroundColor = Background;
    camera.isMain = true;
    camera.cullingMask = Engine::AllLayers;
    // the touch input steps before every button, as it is made first
    o.AddComponent<Kestravel::UI::TouchInput>()._camera = &camera;
    return camera;
}

void BuildTour(Scene& scene, ShowcaseScene& made) {
    Panel(scene, "Mover: a tour of four waypoints", ColumnX[0], TopRowY, TopRowHeight);
    // Clockwise from the top left. The order matters, because the marker angles below are worked
    // out from the index: marker 0 faces right towards corner 1, marker 1 is turned -90 degrees
    // and faces down, marker 2 faces left and marker 3 up.
    const Vector3 corners[4] = {{-TourHalfWidth, TourHalfHeight, 0},
                                {TourHalfWidth, TourHalfHeight, 0},
                                {TourHalfWidth, -TourHalfHeight, 0},
                                {-TourHalfWidth, -TourHalfHeight, 0}};
    // Markers and traveller share this parent, so the same corner offsets serve both and the tour
    // can be moved by its centre alone.
    GameObject& root = scene.CreateObject("Tour", nullptr, TourCentre);
    for (int i = 0; i < 4; ++i) {
        Engine::SpriteRenderer& marker = Sprite(scene, "Waypoint " + std::to_string(i), &root.transform(), corners[i],
                                                ShowcaseArt::Disc(WaypointSize), MarkerOrder, {0.5f, 0.55f, 0.65f, 1});
        // a quarter turn clockwise per side, so the arrow points along the way it goes
        marker.transform().SetEulerAngles({0, 0, -90.0f * static_cast<float>(i)});
        made.waypoints.push_back(&marker.transform());
    }
    GameObject& traveller = scene.CreateObject("Traveller", &root.transform(), corners[0]);
    traveller.SetLayer(World::UiLayer);
    auto& sprite = traveller.AddComponent<Engine::SpriteRenderer>();
    sprite.sprite = ShowcaseArt::Arrow(TravellerSize, true);
    sprite.sortingOrder = ShownOrder;
    auto& mover = traveller.AddComponent<Kestravel::Tools::Motion::Mover>();
    mover._objectToMove = &traveller.transform();
    mover.Target = made.waypoints;
    // One time per target, index for index; sizing it from the waypoints keeps the two lists
    // equally long.
    mover.TraversalTime.assign(made.waypoints.size(), TourSideSeconds);
    auto* m = &mover;
    const int stops = static_cast<int>(made.waypoints.size());
    // The handler keeps the tour going: each arrival picks the next stop and sets off again. It
    // captures the mover's address and the count by value, since both locals are gone when it
    // runs.
    mover.OnArrived.Add([m, stops] {
        // The remainder closes the loop: after stop 3 comes (3 + 1) % 4 = 0.
        m->SetTarget((m->currentTarget() + 1) % stops);
        m->GoToTarget();
    });
    // The traveller is created on corner 0, so the first leg leads to corner 1. The handler is
    // already attached by then, so the first arrival is followed by a second leg.
    mover.SetTarget(1);
    mover.GoToTarget();
    made.mover = &mover;
}

void BuildPulse(Scene& scene, ShowcaseScene& made) {
    Panel(scene, "Phaser + TransformPhaser: scale", ColumnX[1], TopRowY, TopRowHeight);
    GameObject& o = scene.CreateObject("Pulse", nullptr, PulseCentre);
    o.SetLayer(World::UiLayer);
    auto& sprite = o.AddComponent<Engine::SpriteRenderer>();
    sprite.sprite = ShowcaseArt::Disc(PulseSize);
    sprite.color = PulseTint;
    sprite.sortingOrder = ShownOrder;
    auto& phaser = o.AddComponent<Kestravel::Tools::Phaser::Phaser>();
    // All three channels get the same offset, amplitude and frequency, so they stay in step and
    // the disc keeps its round shape while it scales.
    phaser._channels.resize(3);
    for (auto& channel : phaser._channels) {
        channel.Offset = PulseOffset;
        channel.Amplitude = PulseAmplitude;
        channel.Frequency = PulseFrequency;
    }
    phaser._go = true;
    auto& pulse = o.AddComponent<Kestravel::Tools::Motion::TransformPhaser>();
    // The phaser produces the values and this component applies them to the object's scale; both
    // sit on the disc's own object.
    pulse._phaser = &phaser;
    pulse._mode = Kestravel::Tools::Motion::TransformPhaser::MODE::SCALE;
    made.phaser = &phaser;
    made.pulse = &pulse;
}

void BuildNumbers(Scene& scene, ShowcaseScene& made) {
    Panel(scene, "SpriteNumber and MeshNumber", ColumnX[2], TopRowY, TopRowHeight);
    Text(scene, "Frames Label", nullptr, FrameNumberAt + Vector3(0, 1.05f, 0), SmallSize, TextColour,
         "frames (sprites)");
    Text(scene, "Seconds Label", nullptr, SecondNumberAt + Vector3(0, 1.05f, 0), SmallSize, TextColour,
         "seconds (meshes)");
    Text(scene, "Master Label", nullptr, {ColumnX[2], TopRowY - TopRowHeight / 2 + 0.45f, 0}, SmallSize, CaptionColour,
         "both counted by an UpdateMaster slave");

    GameObject& frames = scene.CreateObject("Frame Number", nullptr, FrameNumberAt);
    frames.SetLayer(World::UiLayer);
    auto& spriteNumber = frames.AddComponent<Kestravel::UI::SpriteNumber>();
    // These sprites are made at their final height, so this number needs no scale, unlike the mesh
    // number below.
    spriteNumber.Numbers = ShowcaseArt::DigitSprites(DigitHeight, FrameInk);
    spriteNumber.MaxDigits = NumberPlaces;
    spriteNumber.Spacing = 0.08f;
    spriteNumber._alignment = Kestravel::UI::SpriteNumber::ALIGNMENT::CENTER;
    spriteNumber._orderInLayer = ShownOrder;

    GameObject& seconds = scene.CreateObject("Second Number", nullptr, SecondNumberAt);
    seconds.SetLayer(World::UiLayer);
    auto& meshNumber = seconds.AddComponent<Kestravel::UI::MeshNumber>();
    meshNumber.Numbers = ShowcaseArt::DigitMeshes(SecondInk);
    // The ink was already given to the digit meshes, so the material stays white and leaves their
    // colours as they are.
    meshNumber.Material = Art::Unlit(Color::White());
    meshNumber.MaxDigits = NumberPlaces;
    // The digit meshes are one unit tall, so the scale alone brings them to 1.2 units, level with
    // the sprite digits.
    meshNumber.Scale = {DigitHeight, DigitHeight, 1};
    meshNumber.Spacing = 0.08f;
    meshNumber._alignment = Kestravel::UI::MeshNumber::ALIGNMENT::CENTER;

    GameObject& master = scene.CreateObject("Update Master");
    made.master = &master.AddComponent<Kestravel::Core::UpdateMaster>();
    auto& counter = scene.CreateObject("Counters").AddComponent<ShowcaseCounter>();
    // Must be set before the counter's Start runs, because that is where it registers; with a null
    // master at that point it would not be stepped at all.
    counter._master = made.master;
    counter._perFrame = &spriteNumber;
    counter._perSecond = &meshNumber;
    made.counter = &counter;
    made.frameNumber = &spriteNumber;
    made.secondNumber = &meshNumber;
}

void BuildMenu(Scene& scene, ShowcaseScene& made) {
    // Drawn without the Panel helper, as that would add a fixed caption where this panel shows a
    // title from the language texts.
    Sprite(scene, "Menu Panel", nullptr, {ColumnX[0], BottomRowY, 0},
           ShowcaseArt::PanelOf(PanelWidth, BottomRowHeight, PanelFill, PanelEdge), PanelOrder);
    const float top = BottomRowY + BottomRowHeight / 2;

    // the page's title comes from the texts, in the current language
    GameObject& titleObject = scene.CreateObject("Menu Title", nullptr, {ColumnX[0], top - CaptionDrop, 0});
    titleObject.SetLayer(World::UiLayer);
    auto& title = titleObject.AddComponent<Kestravel::Language::MultiLanguageText>();
    Engine::TextMesh& titleText =
        Text(scene, "Text", &titleObject.transform(), {0, 0, 0}, CaptionSize, CaptionColour, "");
    // the texts give the title their own character size; this brings it down to the other captions'
    titleText.transform().SetLocalScale({TitleScale, TitleScale, 1});
    title._text = {&titleText};
    title.PreFix = "MenuPage: ";
    made.pageTitle = &title;

    GameObject& menuObject = scene.CreateObject("Paged Menu");
    auto& menu = menuObject.AddComponent<Kestravel::UI::Menu::MenuPage>();
    menu._title = &title;
    menu.CenterX = ColumnX[0];
    menu.TopY = MenuTopY;
    // Three by two gives at most six buttons a page, so the eight items of the first section
    // cannot fit on one.
    menu.ItemsPerLine = 3;
    menu.LinesPerPage = 2;
    menu.ItemWidth = CellWidth;
    menu.ItemHeight = CellHeight;

    // Makes a section marker and puts it into the same list as the buttons. Its place in that list
    // is what ties a title to the items after it, so it has to be called at the right moment in
    // the loop below.
    auto separator = [&](const char* name, TEXTS section) {
        GameObject& o = scene.CreateObject(name, &menuObject.transform());
        auto& marker = o.AddComponent<Kestravel::UI::Menu::MenuPageItem>();
        marker.Type = PAGE_ITEM::SEPERATOR;
        marker.Title = section;
        menu._buttons.push_back(&o);
    };
    // Made once and shared by all the numbered buttons, which differ only in their captions.
    const auto face = ShowcaseArt::PanelOf(MenuButtonWidth, MenuButtonHeight, MenuButtonFill, MenuButtonEdge);
    separator("Section Start", TEXTS::START);
    for (int n = 1; n <= MenuItems; ++n) {
        // True at n = 9, so the second marker goes in between items 8 and 9.
        if (n == FirstSectionItems + 1) separator("Section Options", TEXTS::OPTIONS);
        // Every item is created at the same spot; the menu spreads them over its cells when the
        // pages are set up.
        Touch& b = Button(scene, "Item " + std::to_string(n), n, {ColumnX[0], MenuTopY, 0}, MenuButtonWidth,
                          MenuButtonHeight, face, std::to_string(n), nullptr, 0.8f);
        menu._buttons.push_back(&b.gameObject());
        // Holds buttons alone, so ID n is at index n - 1. The menu's own list also has the
        // markers: item 9 is at index 8 here but at index 10 there.
        made.menuButtons.push_back(&b);
    }

    // Left empty for now, as the page count is not known until the menu has been set up.
    made.pageText = &Text(scene, "Page Count", nullptr, {ColumnX[0], ArrowY, 0}, TextSize, TextColour, "");
    made.tappedText = &Text(scene, "Tapped", nullptr, {ColumnX[0], ArrowY - 0.85f, 0}, SmallSize, CaptionColour,
                            "tap a numbered button");
    // The arrows take negative IDs to stay clear of the items' 1 to 14, and they are kept out of
    // menuButtons, so they do not get the tap message.
    made.prevPage = &Button(scene, "Previous Page", -1, {ColumnX[0] - ArrowDX, ArrowY, 0}, ArrowSize, ArrowSize,
                            ShowcaseArt::Arrow(ArrowSize, false));
    made.nextPage = &Button(scene, "Next Page", -2, {ColumnX[0] + ArrowDX, ArrowY, 0}, ArrowSize, ArrowSize,
                            ShowcaseArt::Arrow(ArrowSize, true));

    Engine::TextMesh* pageText = made.pageText;
    auto* m = &menu;
    // Pages are counted from 0 and shown from 1. The page count is asked for at each change, since
    // the pages do not exist yet when this handler is attached.
    menu.OnPageChange.Add([m, pageText](int page) {
        const std::string line = "Page " + std::to_string(page + 1) + " of " + std::to_string(m->pageCount());
        pageText->SetText(line);
        Engine::Log::Line("showcase: " + line);
    });
    Engine::TextMesh* tapped = made.tappedText;
    for (Touch* b : made.menuButtons)
        b->OnUp.Add([tapped](int id) {
            const std::string line = "tapped button " + std::to_string(id);
            tapped->SetText(line);
            Engine::Log::Line("showcase: " + line);
        });
    made.menu = &menu;
}

void BuildStore(Scene& scene, ShowcaseScene& made) {
    Panel(scene, "ObjectStore + StoreManager", ColumnX[1], BottomRowY, BottomRowHeight);
    for (int n = 1; n <= ShowcaseArt::PictureCount; ++n) {
        char path[64];
        // Pads the number to three digits, so the names end in 001 to 005. They must match the
        // names the store asks for. A longer path would be cut at the buffer's size, not written
        // past it.
        std::snprintf(path, sizeof path, "%s%03d", PictureStore::Path, n);
        // Registers a recipe, not an object: the picture is drawn when the template is
        // instantiated. The number is captured by value because the loop variable is gone by then.
        scene.RegisterTemplate(path, [n](Scene& s, Transform* parent) -> GameObject& {
            GameObject& o = s.CreateObject("Picture", parent);
            auto& picture = o.AddComponent<ShowcasePicture>();
            picture.Number = n;
            picture.Picture = ShowcaseArt::Picture(n, PictureSize);
            return o;
        });
    }
    GameObject& root = scene.CreateObject("Stores");
    auto& manager = root.AddComponent<Kestravel::ResourceManagement::StoreManager>();
    made.pictures = &scene.CreateObject("Picture Store", &root.transform()).AddComponent<PictureStore>();
    // Called after the templates are registered and the store exists under the manager's object,
    // so that loading finds both.
    manager.Go();
    made.stores = &manager;

    GameObject& shelfObject = scene.CreateObject("Picture Shelf", nullptr, ShelfAt);
    shelfObject.SetLayer(World::UiLayer);
    auto& shelf = shelfObject.AddComponent<PictureShelf>();
    shelf._manager = &manager;
    shelf._store = made.pictures;
    shelf.Spacing = PictureSpacing;
    // The starting text stays until the shelf, which is given the label, replaces it.
    shelf._label =
        &Text(scene, "Store Label", nullptr, ShelfAt + Vector3(0, -2.2f, 0), TextSize, TextColour, "Store: loading");
    made.shelf = &shelf;
}

void BuildShop(Scene& scene, ShowcaseScene& made) {
    Panel(scene, "Save data: persistent.bin", ColumnX[2], BottomRowY, BottomRowHeight);
    const float top = BottomRowY + BottomRowHeight / 2;
    GameObject& o = scene.CreateObject("Block Shop");
    auto& shop = o.AddComponent<BlockShop>();
    shop.BlocksPerTap = BlocksPerTap;
    shop._balanceText = &Text(scene, "Balance", nullptr, {ColumnX[2], top - 1.45f, 0}, TextSize, TextColour, "");
    shop._unlockedText = &Text(scene, "Unlocked", nullptr, {ColumnX[2], top - 2.2f, 0}, SmallSize, TextColour, "");
    // Centres the row on the column: 10.6 - 1.8 * 3 / 2 = 7.9, so the icons stand at 7.9, 9.7,
    // 11.5 and 13.3.
    const float firstItemX = ColumnX[2] - ItemSpacing * (ItemCount - 1) / 2.0f;
    for (int i = 0; i < ItemCount; ++i) {
        const std::string id = "item " + std::to_string(i + 1);
        Engine::SpriteRenderer& icon =
            Sprite(scene, id, nullptr, {firstItemX + ItemSpacing * static_cast<float>(i), ItemsY, 0},
                   ShowcaseArt::ItemIcon(ItemSize), ShownOrder);
        auto& lock = icon.gameObject().AddComponent<Kestravel::Persistence::ItemLock>();
        // The IDs run from "item 1" to "item 4" and tell the locks apart, so each has to be
        // unique.
        lock.ID = id;
        lock.BlockPrice = ItemPrice;
        shop._items.push_back(&lock);
        // Pushed in step with _items, so one index means the same item in both lists.
        shop._icons.push_back(&icon);
    }
    const auto face = ShowcaseArt::PanelOf(ShopButtonWidth, ShopButtonHeight, ShopButtonFill, ShopButtonEdge);
    // IDs 1 and 2 also occur among the menu's items. That causes no mix-up, because the tap
    // handlers are attached to single buttons.
    made.addBlocks = &Button(scene, "Add Blocks", 1, {ColumnX[2], AddButtonY, 0}, ShopButtonWidth, ShopButtonHeight,
                             face, "+" + std::to_string(BlocksPerTap) + " blocks");
    // The last argument has the helper store the caption's address in the shop, which can then
    // reword the button.
    made.unlock = &Button(scene, "Unlock Item", 2, {ColumnX[2], UnlockButtonY, 0}, ShopButtonWidth, ShopButtonHeight,
                          face, "Unlock", &shop._unlockCaption);
    shop._addButton = made.addBlocks;
    shop._unlockButton = made.unlock;
    // Copied after the loop has filled the list; taken earlier, the record's copy would be empty.
    made.items = shop._items;
    made.shop = &shop;
}

void BuildDebugAids(Scene& scene, ShowcaseScene& made) {
    Text(scene, "Heading", nullptr, {-15.6f, HalfHeight - 0.55f, 0}, CaptionSize, TextColour,
         "Kestravel framework showcase", TextAnchor::MiddleLeft);
    Text(scene, "Quit Hint", nullptr, {0, HalfHeight - 0.55f, 0}, SmallSize, CaptionColour, "Esc quits (Quitter)");
    // Anchored at its right end near the screen edge, so a long reading such as "59.999996FPS"
    // grows to the left and stays in view.
    made.fpsText = &Text(scene, "FPS", nullptr, {15.6f, HalfHeight - 0.55f, 0}, CaptionSize, FrameInk, "FPS: measuring",
                         TextAnchor::MiddleRight);
    GameObject& o = scene.CreateObject("Debug");
    made.fps = &o.AddComponent<Kestravel::Tools::Debug::FPS>();
    made.fps->_debugText = made.fpsText;
    made.quitter = &o.AddComponent<Kestravel::UI::Quitter>();
}

}  // namespace

ShowcaseScene BuildShowcaseScene(Scene& scene) {
    ShowcaseScene made;
    Engine::Time::SetTargetFrameRate(FrameRate);
    // The builders add components first and set their fields afterwards, so they rely on start-up
    // code not running until the wiring is done.
    scene.BeginBuild();
    // Keep this ahead of the other builders: the touch input made here has to exist before the
    // first button does.
    made.camera = &BuildCamera(scene);
    // the texts load when this wakes, before the menu's title first shows
    scene.CreateObject("Texts").AddComponent<Kestravel::Language::Texts>().Fonts = GameFonts::Make();
    BuildTour(scene, made);
    BuildPulse(scene, made);
    BuildNumbers(scene, made);
    BuildMenu(scene, made);
    BuildStore(scene, made);
    BuildShop(scene, made);
    BuildDebugAids(scene, made);
    scene.EndBuild();
    // the pages are built once every entry is awake and the texts are loaded
    made.menu->Setup({}, made.nextPage, made.prevPage);
    // The count is available only now, so the label gets its first text here; later changes go
    // through the page handler.
    made.pageText->SetText("Page 1 of " + std::to_string(made.menu->pageCount()));
    // Returned by value: the record holds plain pointers to objects of the scene and owns none of
    // them, so it must not be used once the scene is gone.
    return made;
}

}  // namespace Brascotto
