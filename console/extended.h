// SPDX-License-Identifier: MIT
// The extended real: a 64-bit significand, every operation rounded to
// nearest with ties to even, as the real form's arithmetic and the
// programs' own real arithmetic run in it.
//
// The digits that the programs print come from arithmetic of exactly this
// width. It is done in software so that they are the same on every machine:
// long double is the x87's 80-bit format only on x86, is 128 bits wide on
// aarch64 and is plain double elsewhere.
//
// Each operation works out the exact result (or, for a quotient, enough of
// it to decide the rounding) as a 128-bit significand and hands it to the
// one rounding step, round().
#pragma once

#include <bit>
#include <cassert>
#include <compare>
#include <cstdint>
#include <utility>

#include "console/bit_cast.h"
#include "console/float_flags.h"
#include "console/u128.h"

namespace console {

// A value is a sign, an exponent of its own and a 64-bit significand with
// its top bit set: sign * significand * 2^(exponent - 63). The exponent is
// a plain 32-bit integer, not a biased field of a stored format, so there
// are no infinities, no NaN and no denormals; the magnitudes here (1e-46 to
// 1e39, and the powers of ten that scale them) stay far from its ends. A
// zero has significand 0 and exponent 0 and keeps its sign, and +0 and -0
// compare equal. A division by zero gives a zero and raises the
// floating-point division-by-zero flag (0 / 0 the invalid-operation flag),
// so the error stop sees it.
class extended {
public:
    constexpr extended() = default;

    // Exact: every int, float and double fits the 64-bit significand.
    constexpr extended(int v)
        : extended(v < 0, static_cast<std::uint64_t>(v < 0 ? -static_cast<std::int64_t>(v) : v)) {}
    constexpr extended(float v) : extended(static_cast<double>(v)) {}
    // The double must be finite: the type has no infinity or NaN to hold it.
    constexpr extended(double v) {
        std::uint64_t bits = bit_cast<std::uint64_t>(v);
        negative_ = (bits >> 63) != 0;
        int biased = static_cast<int>((bits >> 52) & 0x7ff);
        assert(biased != 0x7ff);
        std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (biased == 0) {
            if (fraction == 0) return;
            set_normalized(fraction, -1074 + 63);
        } else {
            set_normalized(fraction | (std::uint64_t{1} << 52), biased - 1075 + 63);
        }
    }

    // sign * significand * 2^(exponent - 63); the significand's top bit
    // must be set, or the significand be 0 for a zero.
    static constexpr extended from_parts(bool negative, std::int32_t exponent, std::uint64_t significand) {
        assert(significand == 0 || (significand >> 63) != 0);
        extended r;
        r.negative_ = negative;
        if (significand != 0) {
            r.exponent_ = exponent;
            r.significand_ = significand;
        }
        return r;
    }

    constexpr bool is_zero() const { return significand_ == 0; }
    constexpr bool is_negative() const { return negative_; }
    // The power-of-two exponent b of |v| = f * 2^b with 1 <= f < 2.
    constexpr std::int32_t exponent() const { return exponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    constexpr extended abs() const {
        extended r = *this;
        r.negative_ = false;
        return r;
    }
    constexpr extended operator-() const {
        extended r = *this;
        r.negative_ = !negative_;
        return r;
    }

    // The magnitudes added, or the smaller taken from the larger, with the
    // sign of the larger. An exact cancellation gives +0, and -0 + -0 is -0.
    friend extended operator+(extended a, extended b) {
        if (b.is_zero()) return a.is_zero() ? zero(a.negative_ && b.negative_) : a;
        if (a.is_zero()) return b;
        if (magnitude_order(a, b) < 0) std::swap(a, b);
        u128 below = aligned(b, a);
        if (a.negative_ == b.negative_) return add_magnitudes(a, below);
        return subtract_magnitudes(a, below);
    }
    friend extended operator-(extended a, extended b) { return a + -b; }

    // The 128-bit product of the significands is exact; its top bit is bit
    // 127 or 126.
    friend extended operator*(extended a, extended b) {
        bool negative = a.negative_ != b.negative_;
        if (a.is_zero() || b.is_zero()) return zero(negative);
        u128 p = multiply_64x64(a.significand_, b.significand_);
        std::int32_t exp = a.exponent_ + b.exponent_ + 1;
        if ((p.hi >> 63) == 0) {
            p.hi = (p.hi << 1) | (p.lo >> 63);
            p.lo <<= 1;
            --exp;
        }
        return round(negative, exp, p.hi, p.lo);
    }

    // The 64-bit quotient of the significands and its remainder, which
    // tells whether the exact quotient lies below, at or above the halfway
    // point of its last bit.
    friend extended operator/(extended a, extended b) {
        bool negative = a.negative_ != b.negative_;
        if (b.is_zero()) {
            raise_float_flags(a.is_zero() ? float_invalid : float_divide_by_zero);
            return zero(negative);
        }
        if (a.is_zero()) return zero(negative);
        // The numerator's high half is kept below the divisor, so that the
        // quotient has exactly 64 bits with its top bit set.
        std::int32_t exp = a.exponent_ - b.exponent_;
        std::uint64_t hi = a.significand_, lo = 0;
        if (hi >= b.significand_) {
            lo = hi << 63;
            hi >>= 1;
        } else {
            --exp;
        }
        std::uint64_t remainder = 0;
        std::uint64_t quotient = divide_128_by_64(hi, lo, b.significand_, &remainder);
        // What lies below the quotient's last bit, as round() takes it:
        // remainder / divisor against one half, and a 1 for anything more.
        std::uint64_t half_distance = b.significand_ - remainder;  // remainder < half_distance <=> 2r < d
        std::uint64_t below = remainder == 0               ? 0
                              : remainder < half_distance  ? 1
                              : remainder == half_distance ? std::uint64_t{1} << 63
                                                           : (std::uint64_t{1} << 63) | 1;
        return round(negative, exp, quotient, below);
    }

    // Weak, not strong: +0 and -0 are equivalent but not the same value.
    // With no NaN every pair is ordered.
    friend constexpr std::weak_ordering operator<=>(extended a, extended b) {
        bool a_negative = a.negative_ && !a.is_zero();
        bool b_negative = b.negative_ && !b.is_zero();
        if (a_negative != b_negative) return a_negative ? std::weak_ordering::less : std::weak_ordering::greater;
        std::weak_ordering m = magnitude_order(a, b);
        return a_negative ? 0 <=> m : m;
    }
    friend constexpr bool operator==(extended a, extended b) { return (a <=> b) == 0; }

    // The integer part, truncated toward zero; the magnitude must be below
    // 2^63, the range of the result.
    constexpr std::int64_t truncate() const {
        assert(is_zero() || exponent_ < 63);
        if (is_zero() || exponent_ < 0) return 0;
        auto magnitude = static_cast<std::int64_t>(significand_ >> (63 - exponent_));
        return negative_ ? -magnitude : magnitude;
    }

    // Rounded to single precision as a store does: to nearest, ties to
    // even, with the overflow flag raised when the result leaves the range
    // (extended.cpp).
    float to_float() const;

    // The one rounding step: (hi, lo) is the exact result as a 128-bit
    // significand with its top bit set, times 2^(exp - 63); lo is what lies
    // below the 64 bits kept, its lowest bit standing in for anything lost.
    static constexpr extended round(bool negative, std::int32_t exp, std::uint64_t hi, std::uint64_t lo) {
        assert((hi >> 63) != 0);
        constexpr std::uint64_t half = std::uint64_t{1} << 63;
        if (lo > half || (lo == half && (hi & 1) != 0)) {
            if (++hi == 0) {
                hi = half;
                ++exp;
            }
        }
        extended r;
        r.negative_ = negative;
        r.exponent_ = exp;
        r.significand_ = hi;
        return r;
    }

private:
    constexpr extended(bool negative, std::uint64_t magnitude) : negative_(negative) {
        if (magnitude != 0) set_normalized(magnitude, 63);
    }

    static constexpr extended zero(bool negative) {
        extended r;
        r.negative_ = negative;
        return r;
    }

    constexpr void set_normalized(std::uint64_t magnitude, std::int32_t exp) {
        int shift = std::countl_zero(magnitude);
        significand_ = magnitude << shift;
        exponent_ = exp - shift;
    }

    // |a| against |b|: a zero below everything else, since its exponent
    // says nothing.
    static constexpr std::strong_ordering magnitude_order(extended a, extended b) {
        if (a.is_zero() || b.is_zero()) return !a.is_zero() <=> !b.is_zero();
        if (a.exponent_ != b.exponent_) return a.exponent_ <=> b.exponent_;
        return a.significand_ <=> b.significand_;
    }

    // The significand of b aligned below that of a, whose exponent is not
    // lower, in 128 bits; what falls off is jammed into the lowest bit, which
    // is far enough below the rounding position that it can neither make nor
    // break a tie.
    static u128 aligned(extended b, extended a) {
        auto distance = static_cast<std::uint32_t>(a.exponent_ - b.exponent_);
        if (distance == 0) return {b.significand_, 0};
        if (distance < 64) return {b.significand_ >> distance, b.significand_ << (64 - distance)};
        if (distance < 128) {
            std::uint64_t lo = b.significand_ >> (distance - 64);
            if (distance > 64 && (b.significand_ << (128 - distance)) != 0) lo |= 1;
            return {0, lo};
        }
        return {0, 1};
    }

    // |a| + the aligned magnitude below, with the sign of a: a carry out of
    // the top bit moves every bit down by one.
    static extended add_magnitudes(extended a, u128 below) {
        std::int32_t exp = a.exponent_;
        std::uint64_t lo = below.lo;
        std::uint64_t hi = a.significand_ + below.hi;
        if (hi < below.hi) {
            bool lost = (lo & 1) != 0;
            lo = (lo >> 1) | (hi << 63) | (lost ? 1 : 0);
            hi = (hi >> 1) | (std::uint64_t{1} << 63);
            ++exp;
        }
        return round(a.negative_, exp, hi, lo);
    }

    // |a| - the aligned magnitude below, which is not larger, with the sign
    // of a: the difference shifted up until its top bit is set again.
    static extended subtract_magnitudes(extended a, u128 below) {
        std::int32_t exp = a.exponent_;
        std::uint64_t lo = 0 - below.lo;
        std::uint64_t hi = a.significand_ - below.hi - (below.lo != 0 ? 1 : 0);
        if (hi == 0 && lo == 0) return zero(false);
        int shift = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
        if (shift >= 64) {
            hi = lo << (shift - 64);
            lo = 0;
        } else if (shift > 0) {
            hi = (hi << shift) | (lo >> (64 - shift));
            lo <<= shift;
        }
        exp -= shift;
        return round(a.negative_, exp, hi, lo);
    }

    bool negative_ = false;
    std::int32_t exponent_ = 0;
    std::uint64_t significand_ = 0;
};

}  // namespace console
