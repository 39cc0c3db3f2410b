// Kestravel::RightSlice::Slicer: turns one finger's (or the mouse's) swipe into cuts.
//
// The finger's screen position is sampled at most once per frame and at least
// SampleTime apart; every sample is projected to a far and a near depth in
// front of the camera and kept in a fixed ring of slots. Every frame the
// volume between the near and the far trail is swept with five or six line
// scans per segment (ray casts and one sphere sweep along the far edge), and
// every ISliceable met receives one Slice call per frame with the corners of
// the segment that met it. The far trail is drawn as a tapering line.
//
// Nothing here knows the game: subclasses start the slicer (Initialize) and
// fill the three sound hooks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Physics.h"
#include "slicing/ISliceable.h"

namespace Engine {
class Camera;
class LineRenderer;
}  // namespace Engine

namespace Kestravel::RightSlice {

class Slicer : public Engine::Component {
public:
    // raised after every Slice call with the target and the segment's far start and far end
    using Sliced = std::function<void(ISliceable* target, const Engine::Vector3& start, const Engine::Vector3& end)>;
    // the most results a single cast reports
    static constexpr int MaxHits = 64;

    // events
    Engine::Event<ISliceable*, const Engine::Vector3&, const Engine::Vector3&> OnSliced;

    // scene: the camera whose screen space the finger moves in (screen point + depth -> world only)
    Engine::Camera* _camera = nullptr;

protected:
    // every cast writes here; empty until Initialize
    std::vector<Engine::RaycastHit> _raycastBuffer;

public:
    // tuning (public defaults the scene may override)
    // the touch finger id followed
    int FingerId = 0;
    // desktop editor host only: the primary mouse button instead of touches
    bool MouseInput = false;
    // sample and decay on the unscaled clock rather than the scaled one
    bool IgnoreTimeScale = true;
    // seconds; the shortest time between two samples
    float SampleTime = 0.01f;

protected:
    // clock reading at or after which the next sample may be taken
    float _timeToSample = 0;

public:
    // seconds a point lives once it is no longer the newest
    float LifeTime = 0.1f;

    // scene: draws the far trail; holds MaxLength / 2 positions, whose count the slicer never sets
    Engine::LineRenderer* _lineRenderer = nullptr;
    // scene: the layers the casts test; -1 is every layer
    int _layerMask = -1;

protected:
    // trail ring
    // last sampled screen position in pixels, z the depth being converted
    Engine::Vector3 _newPoint{0, 0, 0};
    // world points, one per slot; sized once by Initialize
    std::vector<Engine::Vector3> _farPoints;
    std::vector<Engine::Vector3> _nearPoints;
    // remaining life of each slot in seconds
    std::vector<float> _lifeTime;
    // slot of the newest point; -1 until the first sample
    int _head = -1;
    // live points, ending at _head and running backwards with wrap-around; never above MaxLength / 2
    int _length = 0;

public:
    // slots of the ring; the trail holds at most MaxLength / 2 points; fixed by Initialize
    int MaxLength = 20;
    // projection depths in world units in front of the camera
    float FarSliceZ = 1;
    float NearSliceZ = 0.3f;
    // sphere swept along the far edge; twice this is the line's width at the finger
    float Radius = 0.1f;

protected:
    // set with no input or while paused: the next sample starts a new trail
    bool _reset = false;
    // corners of the segment being scanned, as Slice and OnSliced receive them
    Engine::Vector3 _directionStartFar{0, 0, 0};
    Engine::Vector3 _directionEndFar{0, 0, 0};
    Engine::Vector3 _directionStartNear{0, 0, 0};
    Engine::Vector3 _directionEndNear{0, 0, 0};

public:
    // while true no input is read; the old trail still decays and is scanned
    bool Paused = false;

protected:
    // the per-frame loop was started; the engine ends it with the object, so no handle is kept
    bool _instance = false;
    // targets already sliced in the current frame's scan; capacity reserved by Initialize
    std::vector<ISliceable*> _ignoreList;
    // false only on the desktop editor host, where the mouse stands in for the finger
    bool runningOnTouchDevice = true;

public:
    // operations
    // Prepares the buffers and starts the per-frame loop; does nothing once started.
    void Initialize();
    // The newest far point. Defined only once a point has been sampled; before that pos is left as it is.
    void GetHeadPos(Engine::Vector3& pos) const;

    // queries for tools and tests
    int trailLength() const { return _length; }
    bool initialized() const { return _instance; }

protected:
    // sound hooks, in slot order; the framework's do nothing
    // a new stroke took its first sample
    virtual void PlaySliceSound() {}
    // a segment sliced at least one target this frame
    virtual void PlayHitSound() {}
    // every frame without input and every frame while paused
    virtual void StopSliceSound() {}

private:
    // steps
    void TheLoop();
    void AddSample(float x, float y);
    void ScanTrail();
    bool ScanLine(const Engine::Vector3& start, const Engine::Vector3& end, bool capsule, float radius);
    void Sort(const Engine::Vector3& start, std::span<Engine::RaycastHit> hits, int totalHits);
    bool InIgnoreList(const ISliceable* obj) const;
    void SetTrail();
    void Decay();
    float Clock() const;
    // slot index wrapped into the ring
    int Wrap(int slot) const;
    // the number of slots the ring was made with
    int Slots() const { return static_cast<int>(_farPoints.size()); }

    // sort keys of the buffer's first results: the distance from the line's start to each hit object
    std::array<float, MaxHits> _sortKeys{};
};

}  // namespace Kestravel::RightSlice
