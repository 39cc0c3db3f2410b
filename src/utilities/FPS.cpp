#include "utilities/FPS.h"

#include <charconv>

#include "platform/FloatChars.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"

namespace Kestravel::Tools::Debug {

namespace {
// the longest float in shortest form ("-1.17549435e-38") and the suffix, with room to spare
constexpr std::size_t TextCapacity = 32;
constexpr const char* Suffix = "FPS";
}  // namespace

FPS::FPS() { _text.reserve(TextCapacity); }

void FPS::Update() {
    ++_frames;
    _frameTime += Engine::Time::UnscaledDelta();
    if (_frames < _framesPerReading) return;
    _fps = static_cast<float>(_frames) / _frameTime;
    _frames = 0;
    _frameTime = 0;
    ComposeText();
    if (_debugText) _debugText->SetText(_text);
}

void FPS::ComposeText() {
    char digits[TextCapacity];
    const auto result = Engine::FloatToChars(digits, digits + sizeof digits, _fps);
    // assign and append stay inside the reserved capacity
    _text.assign(digits, result.ptr);
    _text.append(Suffix);
}

}  // namespace Kestravel::Tools::Debug
