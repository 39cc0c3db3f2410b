// An input script: timed input events replayed frame-exactly.
//
// One event a line, `FRAME ACTION ...`, frames counted from 0 by the host;
// positions are fractions of the screen, 0 0 bottom-left to 1 1 top-right, so
// one script serves every window size. Blank lines and lines from '#' on are
// skipped.
//
//   12 tap X Y               mouse down at X Y this frame, up the next
//   30 mouse X Y down|up     the mouse moves to X Y, held or not
//   31 move X Y              the mouse moves, the button as it was
//   40 finger ID down X Y    a finger (0..9) touches the screen
//   41 finger ID move X Y
//   42 finger ID up
//   50 back                  the back key (Escape) goes down
//   55 focus-lost            the program leaves the foreground (another window
//                            takes the focus, the page is hidden): fingers let go
//   90 resize W H            the screen becomes W x H pixels (headless)
//
// Events of one frame run in file order. A frame may not be smaller than the
// one before it, so a script reads top to bottom as it plays.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"

namespace Brascotto {

class InputScript {
public:
    enum class ACTION { TAP, MOUSE, MOVE, FINGER_DOWN, FINGER_MOVE, FINGER_UP, BACK, FOCUS_LOST, RESIZE };

    struct Event {
        int frame = 0;
        ACTION action = ACTION::MOVE;
        int finger = 0;
        bool held = false;
        // a fraction of the screen, or pixels for RESIZE
        float x = 0, y = 0;
    };

    // The script in text; nothing and a message naming the line on the first bad one.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    // The same from a file; a missing or unreadable file is an error too.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    // More script text, read as if it followed the text so far: its frames
    // may not go back from the last event's. False, with a message naming the
    // line within text, on the first bad one; then nothing of text is added.
    // A program that makes up its input as it plays (a monkey test) appends
    // each step, so what it drives is exactly what its written script replays.
    bool Append(std::string_view text, std::string& error);

    // Feeds this frame's events; call once a frame, before the host's frame.
    void Drive(Engine::InputFeed& feed, int frame);

    const std::vector<Event>& events() const { return _events; }
    // the last frame that has an event; -1 for an empty script
    int lastFrame() const { return _events.empty() ? -1 : _events.back().frame; }

private:
    std::vector<Event> _events;
    // next event to play
    std::size_t _next = 0;
    // a tap's release, due the frame after its press
    int _tapReleaseFrame = -1;
};

}  // namespace Brascotto
