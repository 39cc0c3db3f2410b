// Engine::BitCast: std::bit_cast, also where the C++ library lacks it (the web
// build's libc++ 13); the compiler's builtin does the same on both.
#pragma once

#include <type_traits>

namespace Engine {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

}  // namespace Engine
