// Kestravel::Tools::Debug::FPS: a frame-rate meter.
//
// It counts frames and sums their unscaled steps, so it reads the real rate
// while the game is paused or slowed. Every 101 frames it takes the rate as
// frames / seconds, starts counting again, and writes the rate to its text
// mesh as the shortest decimal that reads back as the same float, followed
// by "FPS" ("60FPS", "59.999996FPS"). The first reading shows in the 101st
// frame. The text is composed in a buffer kept from construction, so a
// reading allocates nothing.
#pragma once

#include <string>

#include "platform/Component.h"

namespace Engine {
class TextMesh;
}

namespace Kestravel::Tools::Debug {

class FPS : public Engine::Component {
public:
    // scene: where the reading is shown; may be null (the meter still measures)
    Engine::TextMesh* _debugText = nullptr;

private:
    // frames per second at the last reading; 0 before the first
    float _fps = 0;
    // unscaled seconds summed since the last reading
    float _frameTime = 0;
    // frames counted since the last reading; a reading is taken when it passes 100
    int _frames = 0;
    static constexpr int _framesPerReading = 101;
    // the text of the last reading; its capacity covers any float plus "FPS"
    std::string _text;

public:
    FPS();

    // queries
    float fps() const { return _fps; }
    const std::string& text() const { return _text; }

protected:
    // lifecycle
    void Update() override;

private:
    // _text = _fps in shortest decimal form + "FPS"
    void ComposeText();
};

}  // namespace Kestravel::Tools::Debug
