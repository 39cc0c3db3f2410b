// Brascotto::BoxManager: the pile of pizza boxes earned in a game.
//
// At creation it builds seven piles of 43 boxes from the box template, 8 units
// apart from _root along x, each box 0.8 above the last and slightly twisted,
// all hidden; these units are the manager's own, so scaling its object scales
// the whole pile. Every boxed pizza earns one box (AddBox, the static front door,
// does nothing while no manager is registered); the falling box then drops
// from y = 25 onto the next slot in pile order, one drop at a time, so boxes
// earned faster than they fall queue up; between drops the falling box is
// hidden. When a drop lands, the slot after the one it fell onto is shown: slot 0 never shows and slots 1..300 do, so
// at most _totalBoxes - 1 boxes are earned per game. ResetBoxes empties the pile for a new game and lets a drop in
// progress finish.
//
// Without a template the slots stay empty: boxes are still counted, and a
// drop onto an empty slot (or with no falling box) lands at once.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/FrontDoor.h"
#include "platform/Scene.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brascotto {

class BoxManager : public Engine::Component {
public:
    enum class STATE : int { IDLE = 0, DROPPING_BOX = 1 };

    // scene
    // builds one box under the given parent; may be empty
    Engine::Scene::Template _template;
    // base position of the first pile; none puts it at the world origin
    Engine::Transform* _root = nullptr;
    // the falling box; may be null
    Engine::Transform* _dropBox = nullptr;

private:
    // the slot the falling box is heading for; null while IDLE
    Engine::Transform* _targetDrop = nullptr;
    // every box of every pile, pile 0 bottom to top, then pile 1, ...; a
    // failed build leaves a slot null. Empty until the manager wakes.
    std::vector<Engine::GameObject*> _boxes;
    static constexpr int _totalBoxes = 301;
    static constexpr int _boxesPerPile = 43;
    static constexpr int _totalPiles = _totalBoxes / _boxesPerPile;
    // the manager's units between the boxes of a pile
    static constexpr float _boxHeight = 0.8f;
    // boxes earned in this game, at most _boxes.size() - 1
    int _currentBox = 0;
    // boxes that have finished falling, at most _currentBox except just after a reset mid-drop
    int _droppedBoxes = 0;
    STATE _state = STATE::IDLE;

    // the manager's units between piles along x
    static constexpr float PileSpacing = 8;
    // height the falling box starts from
    static constexpr float DropHeight = 25;
    // world units per second of scaled time
    static constexpr float DropSpeed = 100;
    // the boxes' twist about their own axis, degrees
    static constexpr float TwistMin = -65;
    static constexpr float TwistMax = -35;

public:
    // front door
    // One more box is earned on the registered manager.
    static void AddBox();

    // operations
    // the same on this manager
    void Add();
    // hides every box and starts the count again; a drop in progress finishes
    void ResetBoxes();

    // queries
    static BoxManager* instance() { return Engine::FrontDoor<BoxManager>::Get(); }
    STATE state() const { return _state; }
    int currentBox() const { return _currentBox; }
    int droppedBoxes() const { return _droppedBoxes; }
    const std::vector<Engine::GameObject*>& boxes() const { return _boxes; }
    const Engine::Transform* targetDrop() const { return _targetDrop; }
    static constexpr int totalBoxes() { return _totalBoxes; }
    static constexpr int boxesPerPile() { return _boxesPerPile; }
    static constexpr int totalPiles() { return _totalPiles; }

protected:
    // lifecycle
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // steps
    void BuildPiles();
    void ChangeState(STATE state);
    void Land();
    void PutDropBoxAboveTarget();
    void ShowDropBox(bool show);
};

}  // namespace Brascotto
