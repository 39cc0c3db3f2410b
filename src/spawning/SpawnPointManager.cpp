/*
 * Builds tables of point orders and then walks them. Initialize checks the list, works out the
 * table sizes, fills _randomPos and derives _randomSet from it. GetPos steps along one row of
 * _randomPos and at its end draws the next row from _randomSet. A refused list empties everything,
 * and _totalPoints at 0 is how GetPos knows there is nothing to walk.
 */
#include "spawning/SpawnPointManager.h"

#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

void SpawnPointManager::Initialize() {
    const int n = static_cast<int>(_spawnPos.size());
    if (n == 0) {
        Clear();
        Engine::Log::Line("SpawnPointManager " + gameObject().name() + ": no spawn points; nothing will spawn");
        return;
    }
    if (n < MinPoints || n > MaxPoints) {
        Clear();
        Engine::Log::Line("SpawnPointManager " + gameObject().name() + ": " + std::to_string(n) + " spawn points, " +
                          std::to_string(MinPoints) + " to " + std::to_string(MaxPoints) +
                          " are needed; nothing will spawn");
        return;
    }
    for (int i = 0; i < n; ++i) {
        if (_spawnPos[static_cast<std::size_t>(i)]) continue;
        Clear();
        Engine::Log::Line("SpawnPointManager " + gameObject().name() + ": spawn point " + std::to_string(i) +
                          " is not set; nothing will spawn");
        return;
    }

    // a walk in progress survives a rebuild for the same points
    if (n != _totalPoints) _currentRandomSet = -1;
    _totalPoints = n;
    _totalOrders = n;
    for (int k = n - 1; k >= 2; --k) _totalOrders *= k;
    // Leaves out the n!/n orders that begin with the last point used, and the order itself. For
    // three points that is 6 - 2 - 1 = 3, for four 24 - 6 - 1 = 17.
    _totalNextOrders = _totalOrders - _totalOrders / n - 1;
    _randomPos.assign(static_cast<std::size_t>(_totalOrders), std::vector<int>(static_cast<std::size_t>(n)));
    // Must come before SetRandomRanges, which reads the first and last entry of each finished row.
    CalcOrders();
    SetRandomRanges();
}

// Row k is row k-1 with two entries swapped: the last one (x) and the one that
// holds the value after x, wrapping to 0.
void SpawnPointManager::CalcOrders() {
    auto& first = _randomPos[0];
    for (int p = 0; p < _totalPoints; ++p) first[static_cast<std::size_t>(p)] = p;
    for (std::size_t k = 1; k < _randomPos.size(); ++k) {
        std::vector<int>& row = _randomPos[k];
        row = _randomPos[k - 1];
        // With three points, 0 1 2 ends in 2, so 2 trades places with 0 and gives 2 1 0; then
        // follow 2 0 1, 1 0 2, 1 2 0 and 0 2 1, which makes all six orders without a duplicate.
        const int x = row.back();
        const int a = x == _totalPoints - 1 ? 0 : x + 1;
        for (std::size_t p = 0; p + 1 < row.size(); ++p) {
            if (row[p] != a) continue;
            std::swap(row[p], row.back());
            break;
        }
    }
}

void SpawnPointManager::SetRandomRanges() {
    _randomSet.assign(_randomPos.size(), {});
    for (std::size_t i = 0; i < _randomPos.size(); ++i) {
        const int last = _randomPos[i].back();
        std::vector<int>& next = _randomSet[i];
        next.reserve(static_cast<std::size_t>(_totalNextOrders));
        for (std::size_t k = 0; k < _randomPos.size(); ++k)
            if (k != i && _randomPos[k].front() != last) next.push_back(static_cast<int>(k));
    }
}

void SpawnPointManager::Clear() {
    _totalPoints = _totalOrders = _totalNextOrders = 0;
    _currentRandomSet = -1;
    _currentPos = 0;
    _randomPos.clear();
    _randomSet.clear();
}

Engine::Transform* SpawnPointManager::GetPos(int& index) {
    index = -1;
    if (_totalPoints == 0) return nullptr;

    if (_currentRandomSet == -1) {
        _currentRandomSet = Engine::Random::Range(0, _totalOrders);
        // Needed after a rebuild for a different number of points, which resets the order but
        // leaves the old position behind.
        _currentPos = 0;
    } else if (_currentPos < _totalPoints - 1) {
        ++_currentPos;
    } else {
        _currentPos = 0;
        // every row holds _totalNextOrders entries; drawing from the row's own
        // length keeps the index inside it whatever the table
        const std::vector<int>& next = _randomSet[static_cast<std::size_t>(_currentRandomSet)];
        _currentRandomSet = next[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(next.size())))];
    }
    index = _randomPos[static_cast<std::size_t>(_currentRandomSet)][static_cast<std::size_t>(_currentPos)];
    // the list may have been cut down by code since the tables were built
    if (index >= static_cast<int>(_spawnPos.size())) {
        index = -1;
        return nullptr;
    }
    return _spawnPos[static_cast<std::size_t>(index)];
}
