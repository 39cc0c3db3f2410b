// SpawnPointManager: decides which spawn point comes next.
//
// It walks the points in stored orders in which every point occurs once, and
// when an order is used up it moves to a random successor order whose first
// point differs from the last point used, so no point comes twice in a row.
// The orders are built by a chain of swaps (see CalcOrders); with n points
// there are n! rows and each has n! - n!/n - 1 successors. The tables need at
// least three points (two leave no successor, one a negative count) and grow
// as n!, so Initialize refuses lists outside [MinPoints, MaxPoints].
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

class SpawnPointManager : public Engine::Component {
public:
    // fewest points the successor tables work with
    static constexpr int MinPoints = 3;
    // most points; six already make 720 x 599 successor entries
    static constexpr int MaxPoints = 6;

    // scene: the spawn points
    std::vector<Engine::Transform*> _spawnPos;

private:
    // n, the number of points the tables were built for; 0 while not built
    int _totalPoints = 0;
    // n!
    int _totalOrders = 0;
    // n! - n!/n - 1, the successors of every order
    int _totalNextOrders = 0;
    // order being walked; -1 until the first request after the tables were built
    int _currentRandomSet = -1;
    // position reached inside that order, in [0, n)
    int _currentPos = 0;
    // _totalOrders rows, each a permutation of 0 .. n-1
    std::vector<std::vector<int>> _randomPos;
    // per order, the indices of the orders allowed to follow it, rising
    std::vector<std::vector<int>> _randomSet;

public:
    // operations
    // Builds the order tables from _spawnPos. A list that is empty, holds an
    // unset point, or has fewer than MinPoints or more than MaxPoints points is
    // refused with a log line: the tables stay empty and GetPos gives null.
    void Initialize();
    // The next spawn point and its index in _spawnPos; null with index -1 when
    // the tables are not built.
    Engine::Transform* GetPos(int& index);

    // queries
    bool ready() const { return _totalPoints > 0; }
    int totalPoints() const { return _totalPoints; }
    int totalOrders() const { return _totalOrders; }
    int totalNextOrders() const { return _totalNextOrders; }
    const std::vector<std::vector<int>>& orders() const { return _randomPos; }
    const std::vector<std::vector<int>>& successors() const { return _randomSet; }

private:
    // steps of Initialize
    void CalcOrders();
    void SetRandomRanges();
    void Clear();
};
