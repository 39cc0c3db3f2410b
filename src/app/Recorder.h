// Records the session being played, frame by frame (see Recording), and keeps
// it in the data folder: the session up to the last game over as
// recordings/last.brec, and up to the game over of the best game as
// recordings/best.brec, so a games client can send the game that made a score.
//
// It reads each frame from the scene's step hook, where the frame's input and
// time are in place, and completes it in AfterFrame, by when any sign-in
// answer of the frame has come. Its buffer is made once for an hour of play at
// 60 frames a second and grows only past that; past Recording::MAX_FRAMES it
// stops (the games after cannot be proved) and says so once on the log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Recording.h"
#include "platform/Event.h"

namespace Engine {
class Scene;
}

namespace Brascotto {

class Main;

class Recorder {
public:
    // the header of a session starting now: the seed given to the shared
    // generator, the platform, system language, stored settings that play
    // reads and the screen as they stand (call once the settings are loaded)
    static Recording::Header SessionHeader(std::uint32_t seed);
    // the folder the recordings are kept in, in the data folder
    static std::string Folder();
    static std::string LastPath();
    static std::string BestPath();

    // Starts on the scene's next frame; flow (may be null) tells the game overs.
    Recorder(Engine::Scene& scene, Recording::Header header, const Main* flow);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder();

    // after every frame of the host
    void AfterFrame();
    // the session so far, as a file's bytes
    std::vector<std::uint8_t> Bytes();
    // the same into a file; false (logged) when it cannot be written
    bool Write(const std::string& path);

    const Recording& recording() const { return _recording; }

private:
    void StepHook(float& unscaledDelta);
    void Claim();

    Engine::Scene& _scene;
    Recording _recording;
    const Main* _flow;
    Recording::Frame _frame{};
    // _frame was read by the hook and waits for AfterFrame
    bool _open = false;
    Recording::ScreenState _screen{};
    bool _full = false;
    bool _inGameOver = false;
    // the claimed score of best.brec; below any score while there is none
    std::int64_t _bestScore = -1;
    Engine::ListenerId _signInListener = 0;
};

}  // namespace Brascotto
