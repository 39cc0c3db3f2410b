/*
 * Reads a text of timed input events into a list and plays that list into the input feed frame by
 * frame. Load and Parse both end in Append, which checks a line completely before it stores the
 * event, so Drive can replay without checking again. Append keeps the frames from going back, and
 * Drive relies on that order: it walks the list once with _next and never searches. Positions stay
 * fractions until they are played, when Pixels() scales them.
 */
#include "app/InputScript.h"

#include <charconv>
#include <cmath>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/FloatChars.h"

namespace Brascotto {
namespace {

// a script longer than this is not a script a person or a test wrote
constexpr std::size_t MaxScriptBytes = 16 * 1024 * 1024;
constexpr int MaxFinger = 9;
constexpr int MaxPixels = 16384;

// Splits a line at spaces, tabs and carriage returns, so files with Windows line ends read the
// same. The words are views into the script's text and must not outlive it.
struct Words {
    std::vector<std::string_view> words;
    explicit Words(std::string_view line) {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            if (i > start) words.push_back(line.substr(start, i - start));
        }
    }
};

// The whole word has to be a number: "12x" stops at the x and is refused, as is a value too large
// for an int. A minus sign passes, so callers check the range themselves.
bool ToInt(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// The finite test turns away infinities and NaN, which a range test written the other way round
// would let through.
bool ToFloat(std::string_view s, float& out) {
    const auto [end, ec] = Engine::FloatFromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// a position on the screen: a fraction in [0, 1]
bool ToFraction(std::string_view s, float& out) { return ToFloat(s, out) && out >= 0 && out <= 1; }

// The screen's size is read when the event plays, not when it is parsed, so positions follow a
// resize. On a screen 1280 wide an x of 0.5 is pixel 640.
Engine::Vector2 Pixels(float x, float y) {
    return {x * static_cast<float>(Engine::Screen::width()), y * static_cast<float>(Engine::Screen::height())};
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    if (!script.Append(text, error)) return std::nullopt;
    return script;
}

bool InputScript::Append(std::string_view text, std::string& error) {
    // The count of events before this text, to which a failure cuts the list back.
    const std::size_t kept = _events.size();
    int lineNumber = 0;
    std::size_t at = 0;
    // The last line needs no line break: find gives npos there, end becomes the text's size and at
    // moves one past it, which ends the loop. Empty text makes one round and adds nothing.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // The comment is cut off before the line is split, so it may also follow an event on the
        // same line.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const Words w(line);
        if (w.words.empty()) continue;

        // Sets the message and undoes what this call added, events from earlier lines of the same
        // text included. Line numbers count from 1 and include blank lines.
        auto fail = [&](const char* what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            _events.resize(kept);
            return false;
        };
        Event e;
        if (!ToInt(w.words[0], e.frame) || e.frame < 0) return fail("the frame must be a whole number from 0 on");
        // Equal frames are fine and play in file order. The last event may come from an earlier
        // Append, so the rule holds across calls too.
        if (!_events.empty() && e.frame < _events.back().frame) return fail("frames must not go back");
        if (w.words.size() < 2) return fail("an action must follow the frame");
        const std::string_view action = w.words[1];
        const std::size_t n = w.words.size();
        if (action == "tap") {
            if (n != 4 || !ToFraction(w.words[2], e.x) || !ToFraction(w.words[3], e.y))
                return fail("tap takes X Y, fractions of the screen from 0 to 1");
            e.action = ACTION::TAP;
        } else if (action == "mouse") {
            if (n != 5 || !ToFraction(w.words[2], e.x) || !ToFraction(w.words[3], e.y) ||
                (w.words[4] != "down" && w.words[4] != "up"))
                return fail("mouse takes X Y down|up");
            e.action = ACTION::MOUSE;
            e.held = w.words[4] == "down";
        } else if (action == "move") {
            if (n != 4 || !ToFraction(w.words[2], e.x) || !ToFraction(w.words[3], e.y))
                return fail("move takes X Y, fractions of the screen from 0 to 1");
            e.action = ACTION::MOVE;
        } else if (action == "finger") {
            // At least four words are required first, because the word after the id is read next
            // and decides how many must follow.
            if (n < 4 || !ToInt(w.words[2], e.finger) || e.finger < 0 || e.finger > MaxFinger)
                return fail("finger takes an id from 0 to 9, then down|move|up");
            const std::string_view what = w.words[3];
            if (what == "up") {
                if (n != 4) return fail("finger ID up takes nothing more");
                e.action = ACTION::FINGER_UP;
            } else if (what == "down" || what == "move") {
                if (n != 6 || !ToFraction(w.words[4], e.x) || !ToFraction(w.words[5], e.y))
                    return fail("finger ID down|move takes X Y, fractions of the screen from 0 to 1");
                e.action = what == "down" ? ACTION::FINGER_DOWN : ACTION::FINGER_MOVE;
            } else {
                return fail("finger takes down, move or up");
            }
        } else if (action == "back") {
            if (n != 2) return fail("back takes nothing more");
            e.action = ACTION::BACK;
        } else if (action == "focus-lost") {
            if (n != 2) return fail("focus-lost takes nothing more");
            e.action = ACTION::FOCUS_LOST;
        } else if (action == "resize") {
            int width = 0, height = 0;
            if (n != 4 || !ToInt(w.words[2], width) || !ToInt(w.words[3], height) || width < 1 || height < 1 ||
                width > MaxPixels || height > MaxPixels)
                return fail("resize takes a width and a height in pixels");
            // x and y carry pixels here instead of fractions. A float holds whole numbers up to
            // MaxPixels exactly, so Drive gets the same size back.
            e.action = ACTION::RESIZE;
            e.x = static_cast<float>(width);
            e.y = static_cast<float>(height);
        } else {
            return fail("unknown action (tap, mouse, move, finger, back, focus-lost, resize)");
        }
        _events.push_back(e);
    }
    return true;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // a pipe or a device has no size to check first: the bound is counted while reading
    std::string text;
    std::string problem;
    if (!Engine::Files::ReadInput(path, text, MaxScriptBytes, problem)) {
        // The test is for the start of ReadInput's message, so this depends on its wording: with
        // other words a file that is too large is reported as unreadable.
        error = problem.rfind("is larger", 0) == 0 ? path + " is larger than a script may be (16 MiB)"
                                                   : "cannot read " + path;
        return std::nullopt;
    }
    std::string inner;
    auto script = Parse(text, inner);
    if (!script) error = path + ": " + inner;
    return script;
}

// The tap's release comes before this frame's events, so a press scripted for the same frame has
// the last word on the button. The release is due on one exact frame, so frame numbers must not
// skip.
void InputScript::Drive(Engine::InputFeed& feed, int frame) {
    if (frame == _tapReleaseFrame) {
        feed.SetMouse(feed.mousePosition(), false);
        _tapReleaseFrame = -1;
    }
    // Events whose frame has already passed still play, in order, on the first call that finds
    // them due.
    while (_next < _events.size() && _events[_next].frame <= frame) {
        const Event& e = _events[_next++];
        switch (e.action) {
            case ACTION::TAP:
                feed.SetMouse(Pixels(e.x, e.y), true);
                // Counted from the frame being driven, not from the event's own: a tap played on
                // frame 12 lets go on frame 13.
                _tapReleaseFrame = frame + 1;
                break;
            case ACTION::MOUSE:
                feed.SetMouse(Pixels(e.x, e.y), e.held);
                break;
            case ACTION::MOVE:
                feed.MoveMouse(Pixels(e.x, e.y));
                break;
            case ACTION::FINGER_DOWN:
                feed.FingerDown(e.finger, Pixels(e.x, e.y));
                break;
            case ACTION::FINGER_MOVE:
                feed.FingerMove(e.finger, Pixels(e.x, e.y));
                break;
            case ACTION::FINGER_UP:
                feed.FingerUp(e.finger);
                break;
            case ACTION::BACK:
                feed.PressBack();
                break;
            case ACTION::FOCUS_LOST:
                feed.LoseFocus();
                break;
            case ACTION::RESIZE:
                Engine::Screen::SetResolution(static_cast<int>(e.x), static_cast<int>(e.y));
                break;
        }
    }
}

}  // namespace Brascotto
