/*
 * Turns raw finger, mouse, back key and focus reports into one snapshot per frame, and serves that
 * snapshot to the game. InputFeed gathers reports between frames, and Commit folds them into an
 * InputState while clearing what may be reported only once. That result must go through SetState
 * before Input's getters, which all read one shared state, can see it.
 */
#include "platform/Input.h"

#include "platform/Stash.h"

namespace Engine {
namespace {
InputState g_state;
const Touch g_noTouch{};
}  // namespace

int Input::touchCount() { return g_state.touchCount; }
const Touch& Input::GetTouch(int index) {
    // The reference points into the shared state, so the next SetState changes what it shows.
    return index >= 0 && index < g_state.touchCount ? g_state.touches[static_cast<size_t>(index)] : g_noTouch;
}
bool Input::GetMouseButton(int button) { return button == 0 && g_state.mouseHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && g_state.mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && g_state.mouseUp; }
Vector3 Input::mousePosition() { return {g_state.mousePosition, 0.0f}; }
bool Input::BackKeyDown() { return g_state.backDown; }
bool Input::FocusLost() { return g_state.focusLost; }
const InputState& Input::State() { return g_state; }
void Input::SetState(const InputState& state) { g_state = state; }
void Input::Park(Stash& stash) { stash.Keep(g_state, InputState{}); }

// An id of -1 marks a free slot. A known finger keeps its slot; otherwise the first free one is
// wiped and claimed, but only when create is set.
InputFeed::Finger* InputFeed::Slot(int fingerId, bool create) {
    for (auto& f : _fingers)
        if (f.id == fingerId) return &f;
    if (!create) return nullptr;
    for (auto& f : _fingers)
        if (f.id < 0) {
            f = Finger{};
            f.id = fingerId;
            return &f;
        }
    return nullptr;  // more fingers than a phone reports: ignore the extra one
}

void InputFeed::FingerDown(int fingerId, Vector2 position) {
    Finger* f = Slot(fingerId, true);
    if (!f) return;
    // A repeated down for a finger still held counts as a move, so it does not begin twice.
    if (f->down && !f->released) {
        f->position = position;
        return;
    }
    *f = Finger{};
    f->id = fingerId;
    f->down = true;
    f->fresh = true;
    f->position = f->lastReported = position;
}

void InputFeed::FingerMove(int fingerId, Vector2 position) {
    if (Finger* f = Slot(fingerId, false); f && f->down) f->position = position;
}

void InputFeed::FingerUp(int fingerId) {
    if (Finger* f = Slot(fingerId, false); f && f->down) f->released = true;
}

// Fingers are only marked here; their slots stay taken until Commit has reported them as Canceled.
void InputFeed::CancelAll() {
    for (auto& f : _fingers)
        if (f.id >= 0 && f.down) {
            f.released = true;
            f.cancelled = true;
        }
}

void InputFeed::SetMouse(Vector2 position, bool held) {
    _mousePosition = position;
    // Edges are latched against the last report, so repeating the same held value adds none.
    if (held && !_mouseHeld) _mousePressedSinceCommit = true;
    if (!held && _mouseHeld) _mouseReleasedSinceCommit = true;
    _mouseHeld = held;
}

void InputFeed::MoveMouse(Vector2 position) { _mousePosition = position; }
void InputFeed::PressBack() { _back = true; }
void InputFeed::LoseFocus() {
    CancelAll();
    _focusLost = true;
}

bool InputFeed::fingerHeld(int fingerId) const {
    for (const auto& f : _fingers)
        if (f.id == fingerId) return f.down && !f.released;
    return false;
}

InputState InputFeed::Commit() {
    InputState s;
    for (auto& f : _fingers) {
        if (f.id < 0 || !f.down) continue;
        // Touches are packed without gaps, so an index here is not a slot number. The count cannot
        // pass MaxTouches, the size of both arrays.
        Touch& t = s.touches[static_cast<size_t>(s.touchCount++)];
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.lastReported;
        // A fresh finger skips this even if already lifted: the first commit gives Began, the
        // second Ended.
        if (f.released && !f.fresh) {
            t.phase = f.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
            f = Finger{};  // reported once as ended, then gone
            continue;
        }
        if (f.fresh)
            t.phase = TouchPhase::Began;
        else if (t.deltaPosition != Vector2(0, 0))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        // a tap that went down and up between two commits: began now, ended at the next
        f.fresh = false;
        // The next delta starts here: reported at x 10, then moved to 14, gives 4.
        f.lastReported = f.position;
    }

    s.mousePosition = _mousePosition;
    s.mouseHeld = _mouseHeld;
    s.mouseDown = _mousePressedSinceCommit;
    s.mouseUp = _mouseReleasedSinceCommit;
    // a click that started and ended inside one frame is held for that frame
    if (s.mouseDown && s.mouseUp && !_mouseHeld && !_mouseWasHeld) s.mouseHeld = true;
    // Updated only after the test above, which needs the previous commit's value.
    _mouseWasHeld = _mouseHeld;
    _mousePressedSinceCommit = _mouseReleasedSinceCommit = false;

    s.backDown = _back;
    _back = false;
    s.focusLost = _focusLost;
    _focusLost = false;
    return s;
}

}  // namespace Engine
