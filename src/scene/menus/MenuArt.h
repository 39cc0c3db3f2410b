// The pictures of the menus, the logo and the splash, painted in code.
//
// Every texture is painted once per process (tests build many scenes) and
// shared; the sprites handed out are small records over those textures, sized
// in world units of the UI camera (its view is 18 units high).
#pragma once

#include "localization/Texts.h"
#include "platform/Math.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"

namespace Brascotto::MenuArt {

// ---- buttons

// the fill of a button: what kind of action it stands for
enum class Tone : int { GO = 0, PLAIN = 1, QUIET = 2, DANGER = 3, TOTAL = 4 };
// a rounded panel with a light top, a darker foot and a rim, `size` units large
Engine::SpritePtr ButtonFace(Tone tone, Engine::Vector2 size);
// the soft dark patch under a button that the face presses down onto
Engine::SpritePtr ButtonShadow(Engine::Vector2 size);
// a large rounded board the menus sit on, nearly opaque, or wholly so
Engine::SpritePtr Board(Engine::Vector2 size, bool opaque = false);
// a progress bar `size` units large, its origin at its left end: the dark groove, or the fill laid in it
Engine::SpritePtr BarGroove(Engine::Vector2 size);
Engine::SpritePtr BarFill(Engine::Vector2 size);
// a faint light band behind every other row of a list
Engine::SpritePtr RowBand(Engine::Vector2 size);
// the screen dimmed behind a menu, one unit square (scaled over the view)
Engine::SpritePtr Dim();

// ---- icons, `size` units square

// two upright bars
Engine::SpritePtr PauseIcon(float size);
// a loudspeaker with sound waves (on) or a cross (off)
Engine::SpritePtr SoundIcon(bool on, float size);
// a pizza with only the given share left: 8 whole, 4 a half, 2 a quarter, 1 a slice (of 8)
Engine::SpritePtr PizzaShare(int eighths, float size);
// a five-pointed golden star with a glow
Engine::SpritePtr Star(float size);
// the game's emblem: a pizza seen from above with a basil leaf
Engine::SpritePtr Emblem(float size);
// an achievement's medal: a round badge whose rim metal and stack of pizza
// boxes (one to five) grow with its tier (0 to 4)
Engine::SpritePtr AchievementIcon(int tier, float size);

// ---- the language menu: a flag per language, `height` units high, 3:2
Engine::SpritePtr Flag(Kestravel::Language::Texts::LANGUAGE language, float height);

// ---- the splash
// a repeatable patch of checked tablecloth with a pizza in every other square
Engine::TexturePtr SplashTiles();

}  // namespace Brascotto::MenuArt
