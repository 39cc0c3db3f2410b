// The world's design numbers, shared by every scene builder, the built-in
// player and the benchmarks, so each is written once.
//
// The world camera looks along +z at the play plane z = 0 from CameraDistance
// in front of it. At the design aspect (16:9) it sees 2 * HalfWidth by
// 2 * HalfHeight units of the plane; narrower screens keep the design width
// and see more height (the field-of-view lock).
#pragma once

#include <cstdint>

#include "platform/Math.h"

namespace Brascotto::World {

// ---- the world camera and the play plane
constexpr float CameraDistance = 30;
constexpr float HalfHeight = 9;
constexpr float HalfWidth = 16;
// vertical field of view that shows HalfHeight above and below the middle: 2 * atan(9 / 30)
constexpr float DesignFOV = 33.3985f;

// ---- layers: one filter bit each
constexpr int UiLayer = 5;
// the opening screen's content, seen by its own camera only
constexpr int SplashLayer = 6;
// the kitchen behind the play, which never moves while it goes on: seen by its own camera
constexpr int KitchenLayer = 7;
constexpr int BonusLayer = 8;
// pizzas take one layer each from here, numbered by their pool
constexpr int FirstPizzaLayer = 9;
constexpr int PizzaPoolSize = 10;
constexpr std::uint32_t PizzaLayerMask = ((1u << PizzaPoolSize) - 1) << FirstPizzaLayer;
// what the slicers cut: the bonus items and every pizza
constexpr std::uint32_t SliceMask = (1u << BonusLayer) | PizzaLayerMask;
constexpr std::uint32_t UiMask = 1u << UiLayer;
constexpr std::uint32_t SplashMask = 1u << SplashLayer;
constexpr std::uint32_t KitchenMask = 1u << KitchenLayer;

// ---- sorting layers, back to front
namespace SortingLayer {
constexpr const char* Background = "Background";
constexpr const char* Default = "Default";
constexpr const char* Effects = "Effects";
constexpr const char* Labels = "Labels";
constexpr const char* Trail = "Trail";
constexpr const char* UI = "UI";
}  // namespace SortingLayer

}  // namespace Brascotto::World
