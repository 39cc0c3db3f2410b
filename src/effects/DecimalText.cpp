/*
 * Writes an int's digits without a terminator, so _length alone marks the end.
 */
#include "effects/DecimalText.h"

#include <charconv>

namespace Kestravel::UI {

DecimalText::DecimalText(int value) {
    // For -7 the cast gives 4294967289, and 0u minus that wraps round to 7.
    const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    const auto result = std::to_chars(_digits.data(), _digits.data() + _digits.size(), magnitude);
    _length = static_cast<std::size_t>(result.ptr - _digits.data());
}

}  // namespace Kestravel::UI
