#include "screen/ResolutionSetter.h"

#include <algorithm>
#include <cstdint>

#include "platform/Application.h"

namespace Kestravel::Core::Display {
namespace {
// the scaled side, widened so large screens do not overflow, and never 0:
// a very thin screen keeps one pixel rather than being refused by the backend
int Scale(int side, int limit, int of) {
    return static_cast<int>(std::max<std::int64_t>(1, std::int64_t{side} * limit / of));
}
}  // namespace

void ResolutionSetter::Start() {
    const Engine::Resolution r = Engine::Screen::currentResolution();
    const int w = r.width, h = r.height;
    if (w <= 0 || h <= 0) return;
    if (w < h) {
        if (MaxHeight > 0 && h > MaxHeight) Engine::Screen::SetResolution(Scale(w, MaxHeight, h), MaxHeight, true);
    } else if (MaxWidth > 0 && w > MaxWidth) {
        Engine::Screen::SetResolution(MaxWidth, Scale(h, MaxWidth, w), true);
    }
}

}  // namespace Kestravel::Core::Display
