// The phone in the player's hand: a short vibration.
//
// In a browser that offers it (navigator.vibrate) Vibrate shakes the phone
// for a moment; elsewhere it does nothing. Every call is counted, so a test
// sees that the game asked for one.
#pragma once

namespace Engine {

class Handheld {
public:
    static void Vibrate();
    // calls to Vibrate since the start (or the last reset)
    static int vibrations();
    static void ResetCount();
};

}  // namespace Engine
