// Brascotto::SpawnPolicy: how a game keeps pizzas in the air, beyond the rules.
//
// With none installed the session plays its waves: one launch at every spawn
// interval while the wave wants more, and a life lost for every wrong or
// dropped pizza. A program may install another (the --crowd measuring mode
// keeps a fixed number up and costs no lives), so that no measuring mode is a
// branch of the game's own rules.
#pragma once

namespace Brascotto {

class SpawnPolicy {
public:
    virtual ~SpawnPolicy() = default;
    // whether the wave's own launches happen at the spawn interval
    virtual bool WaveLaunches() const { return true; }
    // the pizzas kept in the air at least, one launched a playing step while fewer fly
    virtual int KeepInAir() const { return 0; }
    // whether a wrong or dropped pizza costs a life
    virtual bool CostsLives() const { return true; }
};

}  // namespace Brascotto
