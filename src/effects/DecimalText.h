// The decimal digits of an int's magnitude, in a buffer of its own.
//
// The number displays have glyphs for "0" to "9" only, so the sign is not
// part of the text; the magnitude is taken in unsigned arithmetic, which
// makes the most negative int "2147483648" rather than an overflow.
// Nothing is allocated, so a layout can build one every step.
#pragma once

#include <array>
#include <string_view>

namespace Kestravel::UI {

class DecimalText {
public:
    explicit DecimalText(int value);
    std::string_view view() const { return {_digits.data(), _length}; }

private:
    // the ten digits of the widest magnitude, 2147483648
    std::array<char, 10> _digits{};
    // 1..10
    std::size_t _length = 0;
};

}  // namespace Kestravel::UI
