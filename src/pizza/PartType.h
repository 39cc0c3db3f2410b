// The kind of a pizza piece, shared by the pizza and the scoring so neither
// has to include the other.
//
// PizzaPart takes these as its own PART_TYPE by deriving from PizzaPartTypes
// (or with `using enum PizzaPartTypes::PART_TYPE;`), so PizzaPart::PART_TYPE,
// PizzaPart::WHOLE and friends name the same values. The enum is unscoped and
// int-based: it converts to int wherever a part type is taken as one.
#pragma once

namespace Brascotto {

struct PizzaPartTypes {
    enum PART_TYPE : int { WHOLE = 0, HALF = 1, QUARTER = 2, SLICE = 3 };
};

}  // namespace Brascotto
