// SPDX-License-Identifier: MIT
// cout's buffering (at once to a terminal or character device, else in
// 512-byte blocks), cin's tie to it, the error stop's test before every
// operation, and the end of a run.
#include "console/streams.h"

#include <cstring>

#include "console/error_stop.h"
#include "console/platform.h"
#include "console/real_form.h"
#include "console/run_record.h"

namespace console {
namespace {

// A failed write or read must not end in a normal exit with output or
// input silently lost: say so once and end with status 1.
[[noreturn]] void stop_on_system_error(const char* what, int error) {
    char message[200] = "";
    std::strncat(message, platform::program_name(), 64);
    std::strcat(message, ": ");
    std::strcat(message, what);
    std::strcat(message, " error: ");
    std::strncat(message, platform::error_text(error), sizeof message - std::strlen(message) - 2);
    std::strcat(message, "\n");
    // One try: if standard error cannot take it either, the status says it.
    platform::write_text(2, message, std::strlen(message));
    platform::end_process(1);
}

}  // namespace

constinit standard_streams standard;
constinit ostream& cout = standard.out;
constinit istream& cin = standard.in;

standard_streams::~standard_streams() {
    stop_on_floating_point_error();
    out.flush();
    if (int error = platform::close_output(out.fd()); error != 0) stop_on_system_error("write", error);
    // Input that could not be read was taken as its end, so that the whole
    // output is written; the status still tells.
    if (int error = in.read_error(); error != 0) stop_on_system_error("read", error);
}

void ostream::pass_on(const char* data, std::size_t size) {
    int error =
        shows_on_terminal() ? platform::write_to_terminal(fd_, data, size) : platform::write_text(fd_, data, size);
    if (error != 0) stop_on_system_error("write", error);
}

void ostream::flush() {
    if (used_ == 0) return;
    std::size_t size = used_;
    used_ = 0;
    pass_on(buffer_, size);
}

void ostream::find_device() {
    platform::device device = platform::device_of(fd_);
    shows_on_terminal_ = device == platform::device::terminal;
    collects_ = device == platform::device::file_or_pipe || (shows_on_terminal_ && platform::terminal_output_waits);
    device_found_ = true;
}

void ostream::write(const char* data, std::size_t size) {
    stop_on_floating_point_error();
    if (!device_found_) find_device();
    if (!collects()) {
        pass_on(data, size);
        return;
    }
    // A byte at a time into the buffer, passed on whenever it is full.
    for (std::size_t i = 0; i < size; ++i) {
        buffer_[used_++] = data[i];
        if (used_ == sizeof buffer_) flush();
    }
}

ostream& ostream::operator<<(const char* text) {
    run_record::written(run_record::written_kind::text, 0, text, std::strlen(text));
    write(text, std::strlen(text));
    return *this;
}

ostream& ostream::operator<<(char c) {
    run_record::written(run_record::written_kind::character, 0, &c, 1);
    write(&c, 1);
    return *this;
}

ostream& ostream::operator<<(std::int16_t value) {
    char form[number_form_size];
    std::size_t size = format_integer(value, form);
    run_record::written(run_record::written_kind::integer, run_record::bits_of(value), form, size);
    write(form, size);
    return *this;
}

ostream& ostream::operator<<(float value) {
    char form[number_form_size];
    std::size_t size = format_real(value, form);
    run_record::written(run_record::written_kind::real, run_record::bits_of(value), form, size);
    write(form, size);
    return *this;
}

ostream& endl(ostream& out) {
    out << '\n';
    out.flush();
    return out;
}

bool istream::start_read() {
    stop_on_floating_point_error();
    tied_->flush();
    return !failed_;
}

istream& istream::operator>>(std::int16_t& target) {
    run_record::read_begins();
    bool started = start_read();
    if (started && !read_integer(source_, target)) failed_ = true;
    run_record::read_ends(source_, run_record::outcome_of(started, failed_), target);
    return *this;
}

istream& istream::operator>>(float& target) {
    run_record::read_begins();
    bool started = start_read();
    if (started && !read_real(source_, target)) failed_ = true;
    run_record::read_ends(source_, run_record::outcome_of(started, failed_), target);
    return *this;
}

}  // namespace console
