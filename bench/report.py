#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The tables of bench/run.sh, in Markdown, each goal marked met or missed.

    report.py floor-header OUTPUT_FILE   the C header of the floor's bytes
    report.py forms BENCHMARK_JSON       the number forms table
    report.py calls STRACE_FILE          the system calls of a run, counted
    report.py runs RUNS_FILE             the whole-run table and system calls
    report.py dynamic DYNAMIC_FILE       the whole runs linked dynamically

Exit status: 0, or 1 with the reason on standard error when a file
cannot be read.
"""

import argparse
import json
import re
import sys


def floor_header(path):
    data = open(path, "rb").read()
    # At least one element, so that the array is valid C also for no output.
    elements = ", ".join(str(b) for b in data) or "0"
    print(f"static const char floor_output[] = {{{elements}}};")
    print(f"static const unsigned long floor_output_size = {len(data)};")


def calls(path):
    counts = {}
    for line in open(path):
        m = re.match(r"(\w+)\(", line)
        if m:
            counts[m.group(1)] = counts.get(m.group(1), 0) + 1
    print(", ".join(f"{name} {n}" for name, n in counts.items()))


def mark(met):
    return "met" if met else "**missed**"


def forms(path):
    results = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].split("/")[0]
        results[(name, b["label"])] = b["per_value"] * 1e9
    # In the benchmark's order, whatever order the interleaved runs took.
    order = [
        "whole_range",
        "inches_and_prices",
        "near_powers_of_ten",
        "digits_1_to_8",
        "digits_9_to_19",
        "digits_20_to_40",
        "digits_41_to_99",
        "digits_100_to_130",
    ]
    mixes = sorted({label for _, label in results}, key=lambda m: order.index(m) if m in order else len(order))

    print(
        '| writing a real, ns per value | `format_real` | `snprintf("%g")` | `to_chars(general, 6)` | goal: at most snprintf |'
    )
    print("|---|---:|---:|---:|---|")
    for mix in mixes:
        ours = results.get(("Write_console_format_real", mix))
        if ours is None:
            continue
        printf = results[("Write_snprintf_g", mix)]
        to_chars = results[("Write_to_chars_general_6", mix)]
        print(
            f"| {mix} | {ours:.1f} | {printf:.1f} | {to_chars:.1f} | "
            f"{ours / printf:.2f} of snprintf: {mark(ours <= printf)} |"
        )
    print()
    print(
        "| reading through cin, ns per token | console | `strtof` / `strtol` | `from_chars` | strtof / from_chars | goal: at most 4 times from_chars |"
    )
    print("|---|---:|---:|---:|---:|---|")
    rows = [("real, " + mix, "Read_console_read_real", "Read_strtof", "Read_from_chars_float", mix) for mix in mixes]
    rows.append(("integer, integers", "Read_console_read_integer", "Read_strtol", "Read_from_chars_int16", "integers"))
    for title, ours_name, c_name, from_chars_name, mix in rows:
        ours = results.get((ours_name, mix))
        if ours is None:
            continue
        c = results[(c_name, mix)]
        from_chars = results[(from_chars_name, mix)]
        ratio = ours / from_chars
        print(
            f"| {title} | {ours:.1f} | {c:.1f} | {from_chars:.1f} | {c / from_chars:.2f} | {ratio:.2f}: {mark(ratio <= 4)} |"
        )


def tsv_rows(path):
    return [line.split("\t") for line in open(path).read().splitlines() if line]


def runs(path):
    rows = tsv_rows(path)
    print(
        "| program | instructions | of them in `main` | floor | ratio (goal 1.5) "
        "| wall µs | floor µs | ratio (goal 1.2) | peak KiB | floor KiB | more (goal 1024) |"
    )
    print("|---|---:|---:|---:|---|---:|---:|---|---:|---:|---|")
    for r in rows:
        program, instructions, in_main, floor = r[0], int(r[1]), int(r[2]), int(r[3])
        wall, floor_wall, wall_ratio = float(r[4]), float(r[5]), float(r[6])
        peak, floor_peak = int(r[7]), int(r[8])
        ratio = instructions / floor
        print(
            f"| {program} | {instructions} | {in_main} | {floor} | {ratio:.2f}: {mark(ratio <= 1.5)} "
            f"| {wall:.0f} | {floor_wall:.0f} | {wall_ratio:.2f}: {mark(wall_ratio <= 1.2)} "
            f"| {peak} | {floor_peak} | {peak - floor_peak}: {mark(peak - floor_peak <= 1024)} |"
        )
    print()
    print("| program | its system calls in one run | the floor's |")
    print("|---|---|---|")
    for r in rows:
        print(f"| {r[0]} | {r[9]} | {r[10]} |")


def dynamic(path):
    rows = tsv_rows(path)
    print(
        "| program | instructions static | dynamic | ratio | wall µs static | dynamic | ratio "
        "| peak KiB static | dynamic | more |"
    )
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r in rows:
        program, static_instructions, dynamic_instructions = r[0], int(r[1]), int(r[2])
        static_wall, dynamic_wall, wall_ratio = float(r[3]), float(r[4]), float(r[5])
        static_peak, dynamic_peak = int(r[6]), int(r[7])
        print(
            f"| {program} | {static_instructions} | {dynamic_instructions} "
            f"| {dynamic_instructions / static_instructions:.2f} "
            f"| {static_wall:.0f} | {dynamic_wall:.0f} | {wall_ratio:.2f} "
            f"| {static_peak} | {dynamic_peak} | {dynamic_peak - static_peak} |"
        )


TABLES = {
    "floor-header": (floor_header, "the C header of the floor's bytes, from its output file"),
    "forms": (forms, "the number forms table, from the benchmark's JSON"),
    "calls": (calls, "the system calls of a run counted, from strace's file"),
    "runs": (runs, "the whole-run table and system calls, from the runs file"),
    "dynamic": (dynamic, "the whole runs linked dynamically, from their file"),
}


def main(arguments):
    parser = argparse.ArgumentParser(description="The tables of bench/run.sh, in Markdown.")
    parser.add_argument(
        "table",
        choices=TABLES,
        help="which table: " + "; ".join(f"{name}, {summary}" for name, (_, summary) in TABLES.items()),
    )
    parser.add_argument("path", help="the file it is made of")
    options = parser.parse_args(arguments)
    make, _ = TABLES[options.table]
    try:
        make(options.path)
        sys.stdout.flush()
    except (OSError, ValueError, KeyError, IndexError) as error:
        print(f"report.py: {options.table} of {options.path}: {error!r}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
