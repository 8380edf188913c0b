// SPDX-License-Identifier: MIT
// The record of a run in the web page: each event handed to the page as it
// happens, with the call stack of that moment, from which the page names
// the statement of the program that made it (the line table that the
// build takes from the compiled program, tools/line_table/).
#include <emscripten.h>

#include <cmath>

#include "console/error_stop.h"
#include "console/float_flags.h"
#include "console/operation_flags.h"
#include "console/run_record.h"

// The page's side: Module.terminal.record, when the page gives one, takes
// each event as an object. The stack is taken here, in the function that
// the program's code calls, so that its frames are the program's own.
EM_JS(void, page_record_written, (int kind, std::uint32_t bits, const char* form, int size, double at), {
    if (!(Module.terminal && Module.terminal.record)) return;
    Module.terminal.record({
        event : 'written',
        kind : [ 'text', 'character', 'integer', 'real' ][kind],
        bits : bits >>> 0,
        text : String.fromCharCode.apply(null, HEAPU8.subarray(form, form + size)),
        at : at,
        size : size,
        stack : new Error().stack,
    });
});
EM_JS(void, page_record_read_begins, (double at), {
    if (!(Module.terminal && Module.terminal.record)) return;
    Module.terminal.record({event : 'read begins', at : at, stack : new Error().stack});
});
EM_JS(void, page_record_read_ends, (int real, int outcome, std::uint32_t bits, double from, double to, int stop), {
    if (!(Module.terminal && Module.terminal.record)) return;
    Module.terminal.record({
        event : 'read',
        kind : real ? 'real' : 'integer',
        outcome : [ 'stored', 'failed', 'failed before' ][outcome],
        bits : bits >>> 0,
        from : from,
        to : to,
        stop : stop,
        stack : new Error().stack,
    });
});
EM_JS(void, page_record_flags, (int event, int flags), {
    if (!(Module.terminal && Module.terminal.record)) return;
    Module.terminal.record({
        event : event ? 'error stop' : 'flags raised',
        flags : flags,
        stack : new Error().stack,
    });
});

EM_JS(void, page_record_operation, (int operation, double result, double left, double right, double addend), {
    if (!(Module.terminal && Module.terminal.record)) return;
    Module.terminal.record({
        event : 'operation',
        operation :
            [ 'addition', 'subtraction', 'multiplication', 'division', 'conversion', 'multiply-add' ][operation],
        result : result,
        left : left,
        right : right,
        addend : addend,
        stack : new Error().stack,
    });
});

namespace console::run_record {
namespace {

// The bytes written to cout so far, whether or not they have left its
// buffer yet, and the bytes the reads have taken before the current one.
std::uint64_t written_so_far = 0;
std::uint64_t taken_before = 0;

void record_read(bool real, byte_source& in, read_outcome outcome, std::uint32_t bits) {
    std::uint64_t taken = in.taken();
    // A read that did not start took nothing and looked at nothing; any
    // other stopped at a byte it has seen (or at the end), so that looking
    // at it again never waits for input.
    int stop = outcome == read_outcome::failed_before ? -2 : in.peek();
    page_record_read_ends(real, static_cast<int>(outcome), bits, static_cast<double>(taken_before),
                          static_cast<double>(taken), stop);
    taken_before = taken;
}

}  // namespace

// The error stop's test comes first, as in the write or read itself: one
// that the stop prevents never happened, and is not recorded.
void written(written_kind kind, std::uint32_t bits, const char* form, std::size_t size) {
    stop_on_floating_point_error();
    page_record_written(static_cast<int>(kind), bits, form, static_cast<int>(size),
                        static_cast<double>(written_so_far));
    written_so_far += size;
}

void read_begins() {
    stop_on_floating_point_error();
    page_record_read_begins(static_cast<double>(taken_before));
}

void read_ends(byte_source& in, read_outcome outcome, const std::int16_t& target) {
    record_read(false, in, outcome, outcome == read_outcome::stored ? bits_of(target) : 0);
}

void read_ends(byte_source& in, read_outcome outcome, const float& target) {
    record_read(true, in, outcome, outcome == read_outcome::stored ? bits_of(target) : 0);
}

void flags_raised(int flags) { page_record_flags(0, flags); }

void error_stop(int flags) { page_record_flags(1, flags); }

}  // namespace console::run_record

namespace console {
namespace {

// The operation that raised a flag is recorded before the flag, both at
// the operation's own statement; the console's next operation stops the
// run, as the old machine's did.
void raise_flags_of(double result, double left, double right, double addend, int operation) {
    int flags = flags_of_operation(result, left, right, addend, operation);
    if (flags == 0) return;
    page_record_operation(operation, result, left, right, addend);
    raise_float_flags(flags);
}

}  // namespace
}  // namespace console

// Called after each real operation of the programs' own code, which the
// web build's compiler launcher adds (tools/real_operations/), with the
// result, the operands (a zero for those that the operation does not have)
// and the operation (real_operation, operation_flags.h: +, -, *, /, a double made a float, a
// multiply-add).
extern "C" void console_real_result_float(float result, float left, float right, float addend, int operation) {
    console::raise_flags_of(result, left, right, addend, operation);
}
extern "C" void console_real_result_double(double result, double left, double right, double addend, int operation) {
    console::raise_flags_of(result, left, right, addend, operation);
}
