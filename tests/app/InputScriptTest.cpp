/*
 * Checks how InputScript turns lines of text into input. The first tests look at parsing alone:
 * the event list a good text gives, and the message a bad line or an unreadable file leaves in
 * error. The later ones play a script by calling Drive and then Commit once per frame number,
 * keeping each committed InputState so that presses, releases and cancelled touches can be checked
 * on their exact frame. Positions in a script are fractions of the screen, so the playing tests
 * that compare pixels set the resolution first.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Input.h"

using Brascotto::InputScript;

TEST(InputScript, ReadsEveryActionInOrder) {
    std::string error;
    // Besides one line per action, the text holds a whole-line comment, a blank line, a trailing
    // comment and a CRLF ending; none of them may yield an event or spoil the one beside it.
    const auto script = InputScript::Parse(
        "# a comment\n"
        "0 tap 0.5 0.25\n"
        "\n"
        "3 mouse 0.1 0.2 down   # trailing comment\n"
        "3 move 0.3 0.4\n"
        "4 finger 1 down 0 1\n"
        "5 finger 1 move 1 0\n"
        "6 finger 1 up\n"
        "7 back\n"
        "7 focus-lost\n"
        "8 resize 800 600\r\n",
        error);
    ASSERT_TRUE(script) << error;
    using A = InputScript::ACTION;
    const std::vector<A> expected{A::TAP,       A::MOUSE, A::MOVE,       A::FINGER_DOWN, A::FINGER_MOVE,
                                  A::FINGER_UP, A::BACK,  A::FOCUS_LOST, A::RESIZE};
    // The sizes must match before the loop indexes both lists by the same i.
    ASSERT_EQ(script->events().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(script->events()[i].action, expected[i]) << i;
    EXPECT_EQ(script->events()[1].held, true);
    EXPECT_EQ(script->events()[3].finger, 1);
    EXPECT_EQ(script->lastFrame(), 8);
}

TEST(InputScript, RefusesBadLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"x tap 0 0", "line 1: the frame must be a whole number"},
        {"-1 back", "line 1: the frame must be a whole number"},
        {"5 back\n4 back", "line 2: frames must not go back"},
        {"1", "line 1: an action must follow the frame"},
        {"1 tap 0.5", "line 1: tap takes X Y"},
        {"1 tap 1.5 0", "line 1: tap takes X Y"},
        {"1 tap nan 0", "line 1: tap takes X Y"},
        {"1 mouse 0 0 sideways", "line 1: mouse takes X Y down|up"},
        {"1 finger 10 down 0 0", "line 1: finger takes an id from 0 to 9"},
        {"1 finger 0 wave", "line 1: finger takes down, move or up"},
        {"1 finger 0 up 3", "line 1: finger ID up takes nothing more"},
        {"1 back now", "line 1: back takes nothing more"},
        {"1 focus-lost 2", "line 1: focus-lost takes nothing more"},
        {"1 resize 0 600", "line 1: resize takes a width and a height"},
        {"\n\n1 jump", "line 3: unknown action"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the real message may go on after the expected words.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(InputScript, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(InputScript, PlaysEachEventOnItsFrameAndReleasesATapTheNextFrame) {
    Engine::Screen::SetResolution(1000, 500);
    std::string error;
    auto script = InputScript::Parse("2 tap 0.5 0.5\n4 finger 0 down 0.1 0.2\n5 back\n6 focus-lost\n", error);
    ASSERT_TRUE(script) << error;
    Engine::InputFeed feed;
    std::vector<Engine::InputState> frames;
    // Eight frames, 0 to 7, cover the last event on frame 6. Drive must come before Commit, which
    // hands out the state of that frame.
    for (int frame = 0; frame < 8; ++frame) {
        script->Drive(feed, frame);
        frames.push_back(feed.Commit());
    }
    EXPECT_FALSE(frames[1].mouseDown);
    EXPECT_TRUE(frames[2].mouseDown);
    // Half of 1000 by 500 is (500, 250). The finger below lands on (100, 100), from 0.1 * 1000 and
    // 0.2 * 500.
    EXPECT_EQ(frames[2].mousePosition, Engine::Vector2(500, 250));
    EXPECT_TRUE(frames[3].mouseUp);
    EXPECT_FALSE(frames[3].mouseHeld);
    ASSERT_EQ(frames[4].touchCount, 1);
    EXPECT_EQ(frames[4].touches[0].position, Engine::Vector2(100, 100));
    EXPECT_TRUE(frames[5].backDown);
    EXPECT_FALSE(frames[6].backDown);
    // the focus lost lets the finger go and is reported for one frame
    EXPECT_FALSE(frames[5].focusLost);
    EXPECT_TRUE(frames[6].focusLost);
    ASSERT_EQ(frames[6].touchCount, 1);
    EXPECT_EQ(frames[6].touches[0].phase, Engine::TouchPhase::Canceled);
}

// A script made up while it plays: each step appended, played as the whole text would be.
TEST(InputScript, AppendedTextPlaysOnAndABadStepAddsNothing) {
    std::string error;
    auto script = InputScript::Parse("1 back\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->Append("3 tap 0.5 0.5\n", error)) << error;
    // The first of the two lines is good by itself, yet the step is refused whole. Its line number
    // counts within the appended text, not from the start of the script.
    EXPECT_FALSE(script->Append("4 back\n2 back\n", error)) << "the second line goes back";
    EXPECT_EQ(error.rfind("line 2: frames must not go back", 0), 0u) << error;
    EXPECT_FALSE(script->Append("2 back\n", error)) << "back from the last appended frame";
    ASSERT_EQ(script->events().size(), 2u) << "a refused step leaves the script as it was";
    EXPECT_EQ(script->lastFrame(), 3);

    Engine::Screen::SetResolution(1000, 500);
    Engine::InputFeed feed;
    std::vector<Engine::InputState> frames;
    // The tap's release falls on frame 4, one past lastFrame(), so the loop must run beyond the
    // last event to see it.
    for (int frame = 0; frame < 5; ++frame) {
        script->Drive(feed, frame);
        frames.push_back(feed.Commit());
    }
    EXPECT_TRUE(frames[1].backDown);
    EXPECT_TRUE(frames[3].mouseDown);
    EXPECT_TRUE(frames[4].mouseUp);
}
