/*
 * Answers one pointer's drags with a line, a sound and a particle burst, while a cube and a disc
 * keep turning. Start logs the host and readies the line; from then on each Update turns the
 * shapes, checks the sound, handles the back key and passes the pointer's events on. A stroke runs
 * from BeginStroke through ExtendStroke to EndStroke, and _stroking ties them together: the last
 * two do nothing unless a stroke has begun. Camera, line, sound, burst and shapes may each be
 * absent.
 */
#include "tools/DemoController.h"

#include <cstdio>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Time.h"

namespace Brascotto {

using Engine::Vector2;
using Engine::Vector3;

void DemoController::Start() {
    const char* platform = "other";
    switch (Engine::Application::platform()) {
        case Engine::RuntimePlatform::Android:
            platform = "android";
            break;
        case Engine::RuntimePlatform::IPhone:
            platform = "iphone";
            break;
        case Engine::RuntimePlatform::DesktopHost:
            platform = "desktop";
            break;
        case Engine::RuntimePlatform::Other:
            break;
    }
    Engine::Log::Line("demo: language " + Engine::Application::systemLanguage() + ", platform " + platform +
                      ", data folder " + Engine::Application::dataPath());
    if (!line) return;
    // room for the longest stroke up front, so drawing one allocates nothing
    line->SetPositionCount(MaxPoints);
    line->SetPositionCount(0);
}

Vector3 DemoController::OnPlane(const Vector2& screen) const {
    return view ? view->ScreenToWorldPoint({screen.x, screen.y, planeDistance}) : Vector3(screen, 0);
}

void DemoController::Update() {
    Spin();
    // Runs before the input is read, so a sound started by this frame's press is first checked on
    // the next frame.
    WatchSound();
    if (Engine::Input::BackKeyDown()) {
        Engine::Log::Line("demo: back pressed, quitting");
        Engine::Application::Quit();
    }

    // a phone reads its fingers; a desktop's mouse stands in for one
    if (Engine::Application::platform() == Engine::RuntimePlatform::Android) {
        for (int i = 0; i < Engine::Input::touchCount(); ++i) {
            const Engine::Touch& t = Engine::Input::GetTouch(i);
            if (t.fingerId != 0) continue;
            if (t.phase == Engine::TouchPhase::Began)
                BeginStroke(t.position, true);
            else if (t.phase == Engine::TouchPhase::Moved)
                ExtendStroke(t.position);
            else if (t.phase == Engine::TouchPhase::Ended || t.phase == Engine::TouchPhase::Canceled) {
                // The final position goes in before the stroke closes, because EndStroke places
                // the burst at the line's last point.
                ExtendStroke(t.position);
                EndStroke();
            }
        }
        return;
    }
    const Vector3 mouse = Engine::Input::mousePosition();
    if (Engine::Input::GetMouseButtonDown(0))
        BeginStroke(mouse, false);
    else if (Engine::Input::GetMouseButton(0))
        ExtendStroke(mouse);
    // Tested apart from the chain above, so a press and a release reported in the same frame still
    // close the stroke.
    if (Engine::Input::GetMouseButtonUp(0)) {
        ExtendStroke(mouse);
        EndStroke();
    }
}

void DemoController::Spin() {
    const float dt = Engine::Time::Delta();
    if (cube) cube->Rotate(Vector3(0.6f, 1, 0.2f), CubeDegreesPerSecond * dt);
    if (disc) disc->Rotate(Vector3(0, 0, 1), DiscDegreesPerSecond * dt);
}

void DemoController::BeginStroke(const Vector2& screen, bool finger) {
    _stroking = true;
    _finger = finger;
    if (line) {
        line->SetPositionCount(1);
        line->SetPosition(0, OnPlane(screen));
    }
    if (beep) {
        beep->Play();
        if (beep->isPlaying()) {
            Engine::Log::Line("demo: sound started");
            _soundPlaying = true;
            // A new stroke overwrites this time, so the duration logged by WatchSound counts from
            // the latest start.
            _soundStartedAt = Engine::Time::UnscaledTime();
        } else {
            Engine::Log::Line("demo: sound did not start");
        }
    }
}

void DemoController::ExtendStroke(const Vector2& screen) {
    if (!_stroking || !line) return;
    const Vector3 p = OnPlane(screen);
    const int n = line->positionCount();
    // Measured from the last stored point, not the last pointer position, so slow movement adds up
    // until it reaches MinStep.
    if (n > 0 && glm::length(p - line->GetPosition(n - 1)) < MinStep) return;
    // past the room kept for it, a stroke's last point follows the pointer
    if (n >= MaxPoints)
        line->SetPosition(n - 1, p);
    else {
        line->SetPositionCount(n + 1);
        line->SetPosition(n, p);
    }
}

void DemoController::EndStroke() {
    if (!_stroking) return;
    _stroking = false;
    ++_strokes;
    // Without a line the count is 0: the stroke is still counted and logged, but no burst plays.
    const int n = line ? line->positionCount() : 0;
    char text[96];
    std::snprintf(text, sizeof text, "demo: drag: line drawn with %d points (%s)", n, _finger ? "finger" : "mouse");
    Engine::Log::Line(text);
    if (burst && n > 0) {
        burst->transform().SetPosition(line->GetPosition(n - 1));
        burst->Play();
    }
}

void DemoController::WatchSound() {
    if (!_soundPlaying || !beep || beep->isPlaying()) return;
    _soundPlaying = false;
    char text[64];
    std::snprintf(text, sizeof text, "demo: sound finished after %.2f s",
                  Engine::Time::UnscaledTime() - _soundStartedAt);
    Engine::Log::Line(text);
}

}  // namespace Brascotto
