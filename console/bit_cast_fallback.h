// SPDX-License-Identifier: MIT
// std::bit_cast for a C++ library that lacks it (libc++ 13, which the
// WebAssembly build uses), on the compiler's own builtin: the build gives
// this header to every source with -include where the library has no
// bit_cast, so that the console's sources read the same everywhere. A
// declaration of one's own in std is for the library alone to make; this
// one is made only where the library has none, so it can clash with none.
#pragma once

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif
