#include "platform/Handheld.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// a browser may refuse (no user gesture yet, no motor): refusals are silent
// clang-format off
EM_JS(void, brascotto_vibrate, (int milliseconds), {
    if (typeof navigator === "object" && typeof navigator.vibrate === "function") {
        try { navigator.vibrate(milliseconds); } catch (e) {}
    }
});
// clang-format on
#endif

namespace Engine {
namespace {
int g_vibrations = 0;
// short enough to feel like a knock, not a buzz
constexpr int VibrationMilliseconds = 60;
}  // namespace

void Handheld::Vibrate() {
    ++g_vibrations;
#ifdef __EMSCRIPTEN__
    brascotto_vibrate(VibrationMilliseconds);
#else
    (void)VibrationMilliseconds;
#endif
}

int Handheld::vibrations() { return g_vibrations; }
void Handheld::ResetCount() { g_vibrations = 0; }

}  // namespace Engine
