// SPDX-License-Identifier: MIT
// The record of a run, for the web page that explains it as it runs: each
// text and number written, each read with the bytes it took and what it
// stored, each floating-point flag raised and the error stop. The page
// learns from the call stack which statement of the program made each
// event.
//
// Only the web build keeps the record (run_record_web.cpp, where CMake
// defines CONSOLE_RUN_RECORD); everywhere else these are empty inline
// functions, and the programs compile to the same code as without them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/bit_cast.h"
#include "console/byte_source.h"

namespace console::run_record {

enum class written_kind { text, character, integer, real };
// How a read ended: it stored a number, it failed on the input, or it
// stored nothing because the stream had failed before.
enum class read_outcome { stored, failed, failed_before };

#if CONSOLE_RUN_RECORD
// Before the bytes of a text or a number go to cout's buffer; bits are the
// number's (the 16 of an integer, the 32 of a real), 0 for a text.
void written(written_kind kind, std::uint32_t bits, const char* form, std::size_t size);
// Before a read begins, when the program may be about to wait.
void read_begins();
// After a read: the bytes it took since the last read ended, the byte it
// stopped at, and what it stored; the target is looked at only when the
// read stored it.
void read_ends(byte_source& in, read_outcome outcome, const std::int16_t& target);
void read_ends(byte_source& in, read_outcome outcome, const float& target);
// A floating-point flag raised (a combination of float_flag).
void flags_raised(int flags);
// The error stop, with the flags it found raised.
void error_stop(int flags);
#else
inline void written(written_kind, std::uint32_t, const char*, std::size_t) {}
inline void read_begins() {}
inline void read_ends(byte_source&, read_outcome, const std::int16_t&) {}
inline void read_ends(byte_source&, read_outcome, const float&) {}
inline void flags_raised(int) {}
inline void error_stop(int) {}
#endif

// The outcome of a read from whether it could start and whether the stream
// is failed after it.
inline read_outcome outcome_of(bool started, bool failed) {
    return !started ? read_outcome::failed_before : failed ? read_outcome::failed : read_outcome::stored;
}

inline std::uint32_t bits_of(std::int16_t value) { return static_cast<std::uint16_t>(value); }
inline std::uint32_t bits_of(float value) { return bit_cast<std::uint32_t>(value); }

}  // namespace console::run_record
