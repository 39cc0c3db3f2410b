/*
 * Drives the buttons with fingers instead of the mouse, on a scene set to the Android platform.
 * Two ways of feeding input are used: the host's feed, whose results are read from the button log,
 * and hand-made touch lists that step the scene directly, whose results are read from OnUp
 * counters, button states and audio play counts. The second way can produce sequences such as a
 * touch that vanishes without an end phase. Buttons act some frames after the input, so a test
 * runs on for a while before it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonLog.h"
#include "MenuScene.h"
#include "platform/Input.h"
#include "sound/SoundScene.h"

using Engine::TouchPhase;
using Kestravel::UI::Touch;
using Kestravel::UI::TouchInput;
using MenuTest::ButtonLog;
using MenuTest::Px;
using Strings = std::vector<std::string>;

namespace {

// Button A spans x from -1 to 1 and B from 3 to 5, so a pixel over the centre of one can't hit the
// other.
class TouchInputTest : public ::testing::Test {
protected:
    SoundTest::TempDataDir data;
    Engine::Scene scene;
    Engine::HeadlessHost host{scene, MenuTest::FrameTime};
    // The platform is set while the UI is being built, before the touch input is added and takes
    // its first step.
    MenuTest::Ui ui{scene, Engine::RuntimePlatform::Android};
    ButtonLog log{host};
    Touch* a = nullptr;
    Touch* b = nullptr;

    void SetUp() override {
        SoundTest::AddSoundManager(scene, 3, 0.01f);
        a = &ui.AddButton("A", 7, 0, 0);
        b = &ui.AddButton("B", 8, 4, 0);
        log.Watch(*a);
        log.Watch(*b);
        host.Run(2);
        // Marked after the buttons have settled, so frame 0 in the expected lines is the first
        // frame a test runs.
        log.Mark();
    }

    // one frame in which the screen reports exactly these touches (bypassing the feed's phases)
    void Touches(const std::vector<Engine::Touch>& touches) {
        // Starts from an empty state each time: a finger left out of the list is gone in this
        // frame, with no Ended phase reported for it.
        Engine::InputState state;
        for (const Engine::Touch& t : touches) state.touches[static_cast<std::size_t>(state.touchCount++)] = t;
        Engine::Input::SetState(state);
        scene.Step(MenuTest::FrameTime);
    }
    static Engine::Touch At(int finger, Engine::Vector2 p, TouchPhase phase) {
        Engine::Touch t;
        t.fingerId = finger;
        t.position = p;
        t.phase = phase;
        return t;
    }
    // frames with no touch at all
    void Idle(int frames) {
        // Steps with an empty list rather than through the host, so the feed can't put its own
        // touches back.
        for (int i = 0; i < frames; ++i) Touches({});
    }
};

}  // namespace

TEST_F(TouchInputTest, OnPhonesTouchesAreReadAndTheMouseIsNot) {
    EXPECT_EQ(ui.input->platform(), TouchInput::PLATFORM::MOBILE);
    // A full press and release with the mouse, long enough to pass the delay both times, must
    // leave the log empty.
    host.feed().SetMouse(Px(*a), true);
    log.Run(5);
    host.feed().SetMouse(Px(*a), false);
    log.Run(5);
    EXPECT_EQ(log.lines(), Strings{});

    log.Clear();
    log.Mark();
    host.feed().FingerDown(0, Px(*a));
    log.Run(5);
    host.feed().FingerUp(0);
    log.Run(5);
    EXPECT_EQ(log.lines(), (Strings{"down 7 @3", "down sound @3", "up 7 @8", "up sound @8"}));
    // No finger is followed any more once the touch has ended.
    EXPECT_EQ(ui.input->fingerID(), -1);
}

TEST_F(TouchInputTest, OnlyTheFirstFingerCountsAndLiftingItAmongOthersIsALeave) {
    host.At(host.frames() + 0, [this](Engine::InputFeed& f) { f.FingerDown(0, Px(*a)); });
    host.At(host.frames() + 1, [this](Engine::InputFeed& f) { f.FingerDown(1, Px(*b)); });
    // Finger 1 is still down when finger 0 lifts in frame 5. A then goes up as if left: its up
    // sound comes at 5 + 3 = 8, but no "up 7" line.
    host.At(host.frames() + 5, [](Engine::InputFeed& f) { f.FingerUp(0); });
    log.Run(9);
    // the second finger pressed nothing while it was not first; A lost its finger
    EXPECT_EQ(log.lines(), (Strings{"down 7 @3", "down sound @3", "up sound @8"}));
}

TEST_F(TouchInputTest, ATouchFirstSeenEndedPressesNothingAndTheNextTapWorks) {
    int ups = 0;
    a->OnUp.Add([&ups](int) { ++ups; });
    Touches({At(3, Px(*a), TouchPhase::Ended)});
    Idle(5);
    EXPECT_EQ(a->state(), Touch::STATE::UP);
    EXPECT_EQ(Engine::Audio::TotalPlays(), 0);

    // the same finger id taps again
    Touches({At(3, Px(*a), TouchPhase::Began)});
    // Released one frame after the press, so the delay runs from the second frame and OnUp comes
    // three frames later, well inside the five idle ones. A finger id remembered as finished would
    // leave ups at 0.
    Touches({At(3, Px(*a), TouchPhase::Ended)});
    Idle(5);
    EXPECT_EQ(a->state(), Touch::STATE::UP);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(Engine::Audio::PlayCount("clip2"), 1);
}

TEST_F(TouchInputTest, ALostTouchLeavesItsButtonAndDoesNotBlockTheNextTap) {
    int ups = 0;
    a->OnUp.Add([&ups](int) { ++ups; });

    // pressed A, then the touch vanished without ending
    Touches({At(0, Px(*a), TouchPhase::Began)});
    // The touch is missing from the first idle frame on. Six frames outlast the delay, so an OnUp
    // wrongly raised by the loss would have been counted.
    Idle(6);
    EXPECT_EQ(a->state(), Touch::STATE::UP);
    EXPECT_EQ(ups, 0);

    // pressed nothing, then vanished; the same id then taps A
    Touches({At(0, MenuTest::Nowhere(), TouchPhase::Began)});
    Idle(1);
    Touches({At(0, Px(*a), TouchPhase::Began)});
    Touches({At(0, Px(*a), TouchPhase::Ended)});
    Idle(5);
    EXPECT_EQ(ups, 1);

    // pressed nothing, vanished; another id then taps A
    Touches({At(1, MenuTest::Nowhere(), TouchPhase::Began)});
    Idle(1);
    Touches({At(2, Px(*a), TouchPhase::Began)});
    Touches({At(2, Px(*a), TouchPhase::Ended)});
    Idle(5);
    // The count runs through the whole test: one tap by the reused id 0, one by the new id 2, and
    // nothing from the three lost touches.
    EXPECT_EQ(ups, 2);
}

TEST_F(TouchInputTest, ObjectsWithoutAButtonAndOtherLayersAreNoButtons) {
    scene.BeginBuild();
    auto& plain = scene.CreateObject("Plain", nullptr, {-4, 0, 0});
    plain.SetLayer(MenuTest::UILayer);
    // Same layer and size as a button but without a Touch component; it spans x from -5 to -3,
    // clear of A.
    plain.AddComponent<Engine::BoxCollider>().size = {2, 2, 0.2f};
    scene.EndBuild();
    // B keeps its collider and place, so the layer alone takes it out of reach.
    b->gameObject().SetLayer(0);

    host.feed().FingerDown(0, Px(-4, 0));
    log.Run(5);
    EXPECT_EQ(ui.input->lastDown(), nullptr);
    host.feed().FingerUp(0);
    // Both changes reach the input in the same frame: finger 0 lifts as finger 1 lands on B.
    host.feed().FingerDown(1, Px(*b));
    log.Run(5);
    host.feed().FingerUp(1);
    log.Run(5);
    EXPECT_EQ(log.lines(), Strings{}) << "B is on a layer the UI camera does not draw";
}
