/*
 * Switches each icon's object on or off by comparing its index with the life count.
 */
#include "rules/Lives.h"

#include "platform/GameObject.h"

namespace Brascotto {

void Lives::SetLives(int lives) {
    for (std::size_t i = 0; i < _icons.size(); ++i)
        if (_icons[i]) _icons[i]->SetActive(static_cast<int>(i) < lives);
}

}  // namespace Brascotto
