// SPDX-License-Identifier: MIT
// The bits of a value as another type of the same size. It is what
// std::bit_cast is made of, taken from the compiler directly because one
// C++ library the console is built with (libc++ 13, in the WebAssembly
// build) has no std::bit_cast yet.
#pragma once

#include <type_traits>

namespace console {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

}  // namespace console
