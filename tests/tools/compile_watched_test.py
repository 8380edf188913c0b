#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""tools/real_operations/compile_watched.py: every form of a real operation
in LLVM's text form watched, named by the source's operator, and a form
that it does not know refused."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "real_operations"))
import compile_watched  # noqa: E402

FLOAT = "@console_real_result_float"
DOUBLE = "@console_real_result_double"

# Each form and the calls that must follow it.
WATCHED_FORMS = [
    (
        "plain",
        "  %3 = fadd float %1, %2, !dbg !9",
        [f"  call void {FLOAT}(float %3, float %1, float %2, float 0.0, i32 0), !dbg !9"],
    ),
    (
        "fast-math flag",
        "  %3 = fadd nnan float %1, %2, !dbg !9",
        [f"  call void {FLOAT}(float %3, float %1, float %2, float 0.0, i32 0), !dbg !9"],
    ),
    (
        "contract",
        "  %3 = fmul contract float %1, %2, !dbg !9",
        [f"  call void {FLOAT}(float %3, float %1, float %2, float 0.0, i32 2), !dbg !9"],
    ),
    (
        "no source location",
        "  %3 = fdiv float %1, %2",
        [f"  call void {FLOAT}(float %3, float %1, float %2, float 0.0, i32 3)"],
    ),
    (
        "a trailing !fpmath",
        "  %3 = fdiv float %1, %2, !dbg !9, !fpmath !12",
        [f"  call void {FLOAT}(float %3, float %1, float %2, float 0.0, i32 3), !dbg !9"],
    ),
    (
        "the subtraction of a double constant",
        "  %21 = fsub double %20, 1.200000e+01, !dbg !59",
        [f"  call void {DOUBLE}(double %21, double %20, double 1.200000e+01, double 0.0, i32 1), !dbg !59"],
    ),
    (
        "a double stored as a float",
        "  %22 = fptrunc double %21 to float, !dbg !58",
        [
            "  %watched.0.0.0.wide = fpext float %22 to double",
            f"  call void {DOUBLE}(double %watched.0.0.0.wide, double %21, double 0.0, double 0.0, i32 4), !dbg !58",
        ],
    ),
    (
        "a multiply-add",
        "  %4 = call float @llvm.fma.f32(float %1, float %2, float %3), !dbg !9",
        [f"  call void {FLOAT}(float %4, float %1, float %2, float %3, i32 5), !dbg !9"],
    ),
    (
        "a vector, each lane",
        "  %3 = fadd <2 x float> %1, <float 1.0, float 2.0>, !dbg !9",
        [
            "  %watched.0.0.0 = extractelement <2 x float> %3, i32 0",
            "  %watched.0.0.1 = extractelement <2 x float> %1, i32 0",
            "  %watched.0.0.2 = extractelement <2 x float> <float 1.0, float 2.0>, i32 0",
            f"  call void {FLOAT}(float %watched.0.0.0, float %watched.0.0.1, float %watched.0.0.2, float 0.0, i32 0), "
            "!dbg !9",
            "  %watched.0.1.0 = extractelement <2 x float> %3, i32 1",
            "  %watched.0.1.1 = extractelement <2 x float> %1, i32 1",
            "  %watched.0.1.2 = extractelement <2 x float> <float 1.0, float 2.0>, i32 1",
            f"  call void {FLOAT}(float %watched.0.1.0, float %watched.0.1.1, float %watched.0.1.2, float 0.0, i32 0), "
            "!dbg !9",
        ],
    ),
]

# Real operations that raise none of the error stop's flags: left alone.
FLAG_FREE_FORMS = [
    "  %2 = fneg float %1, !dbg !9",
    "  %2 = fneg nnan float %1",
    "  %15 = fpext float %14 to double, !dbg !56",
    "  %16 = fcmp oge double %15, 1.200000e+01, !dbg !57",
    "  %2 = sitofp i16 %1 to float, !dbg !9",
    "  %2 = call float @llvm.fabs.f32(float %1), !dbg !9",
]

# Forms that the watch does not know: each fails the build.
UNKNOWN_FORMS = [
    "  %3 = frem float %1, %2, !dbg !9",
    "  %2 = fptosi float %1 to i16, !dbg !9",
    "  %2 = call float @llvm.sqrt.f32(float %1), !dbg !9",
    "  %3 = call float @llvm.experimental.constrained.fadd.f32(float %1, float %2, metadata !1, metadata !2)",
    "  %3 = fadd half %1, %2, !dbg !9",
    "  %3 = fadd x86_fp80 %1, %2",
    "  %2 = uitofp i128 %1 to float",
    "  %3 = fadd float %1, %2, !dbg !9 #0 garbage",
]


def added_lines(line):
    """The lines that the watch adds after the line, without the
    declarations at the module's end."""
    lines = compile_watched.watched(line).split("\n")
    return [added for added in lines[1:] if added and not added.startswith("declare ")]


class RealOperationsWatched(unittest.TestCase):
    def test_every_form_watched(self):
        for name, line, calls in WATCHED_FORMS:
            with self.subTest(name):
                self.assertEqual(added_lines(line), calls)

    def test_flag_free_operations_left_alone(self):
        for line in FLAG_FREE_FORMS:
            with self.subTest(line):
                self.assertEqual(added_lines(line), [])

    def test_unknown_forms_refused_by_name(self):
        for line in UNKNOWN_FORMS:
            with self.subTest(line):
                with self.assertRaises(compile_watched.UnknownForm) as refused:
                    compile_watched.watched(line)
                self.assertEqual(str(refused.exception), line)

    def test_other_lines_untouched(self):
        for line in ["  store float %3, float* %4, align 4, !dbg !9", "  %5 = load float, float* %4, align 4"]:
            with self.subTest(line):
                self.assertEqual(added_lines(line), [])

    def test_watchers_declared_once(self):
        text = compile_watched.watched("\n".join(line for _, line, _ in WATCHED_FORMS))
        self.assertEqual(text.count(f"declare void {FLOAT}(float, float, float, float, i32)"), 1)
        self.assertEqual(text.count(f"declare void {DOUBLE}(double, double, double, double, i32)"), 1)


if __name__ == "__main__":
    unittest.main()
