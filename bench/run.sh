#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every measurement and prints the tables in Markdown: ./bench/run.sh
#
# The number forms against the C and C++ libraries (Google Benchmark), and
# for every program in the build's bin/ one run with its typical input
# (bench/typical_inputs) against the floor: a static C program writing the
# same bytes with one write(2). Then the same run of each program linked
# dynamically (a second build with -DSTATIC_PROGRAMS=OFF, as the Debian
# package links them) against the static one. Instructions are counted by callgrind, wall
# time is the median of paired runs, peak memory the largest resident set
# that GNU time reports over ten runs,
# system calls are listed by strace. Every run gets the same small
# environment, since the C library's start-up reads all of it.
#
# RUNS (default 400) sets the number of paired runs, MIN_TIME (default 0.2)
# the seconds of each benchmark repetition.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-400}
min_time=${MIN_TIME:-0.2}

scripts/setup.sh bench
build=build/bench
cmake -S . -B "$build" -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
dynamic_build=build/bench-dynamic
cmake -S . -B "$dynamic_build" -DSTATIC_PROGRAMS=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dynamic_build" --parallel "$(nproc)" >/dev/null
work=$build/runs
rm -rf "$work"
mkdir -p "$work"
clean=(env -i PATH=/usr/bin:/bin)

compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "Machine: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)," \
  "$(nproc) cores; $("$compiler" --version | head -1); $(uname -sr)"
echo

echo "### Number forms (median of 10 repetitions, interleaved at random)"
echo
"$build/bench/number_forms_bench" --benchmark_format=json --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_min_time="$min_time" >"$work/forms.json" 2>/dev/null
python3 bench/report.py forms "$work/forms.json"
echo

echo "### One run of each program against its floor ($runs paired runs)"
echo
: >"$work/runs.tsv"
: >"$work/dynamic.tsv"
iostream_users=()
for program in $(cat "$build/programs.txt"); do
  binary=$build/bin/$program
  dir=$work/$program
  mkdir -p "$dir"
  printf '%b' "$(awk -v p="$program" '$1 == p { print $2 }' bench/typical_inputs)" >"$dir/input"
  # Output goes to a file or a pipe, as in a script: the buffered case.
  "${clean[@]}" "$binary" <"$dir/input" >"$dir/output" 2>/dev/null || true

  python3 bench/report.py floor-header "$dir/output" >"$dir/floor_output.h"
  "${CC:-cc}" -O2 -static -I"$dir" bench/floor.c -o "$dir/floor"
  "$dir/floor" >"$dir/floor_output"
  cmp -s "$dir/output" "$dir/floor_output" || { echo "floor of $program writes other bytes" >&2; exit 1; }

  count() {  # instructions of one run: count PROGRAM [callgrind options]
    local binary=$1
    shift
    "${clean[@]}" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" "$binary" \
      <"$dir/input" 2>&1 >"$dir/counted" | sed -n 's/.*Collected : //p'
  }
  # GNU time forks from a small process: the resident set it reports is the
  # program's own, where a child started by posix_spawn (a vfork) would also
  # count the memory of the process that started it.
  peak() {  # largest resident set in KiB over ten runs: peak PROGRAM
    local largest=0 kib
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      kib=$("${clean[@]}" /usr/bin/time -f %M "$1" <"$dir/input" 2>&1 >"$dir/counted" | tail -n 1)
      [ "$kib" -le "$largest" ] || largest=$kib
    done
    echo "$largest"
  }
  instructions=$(count "$binary")
  in_main=$(count "$binary" --toggle-collect=main)
  floor_instructions=$(count "$dir/floor")
  read -r wall floor_wall wall_ratio _ \
    < <("${clean[@]}" "$build/bench/paired_runs" "$runs" "$dir/input" "$binary" "$dir/floor")
  static_peak=$(peak "$binary")
  floor_peak=$(peak "$dir/floor")

  "${clean[@]}" strace -qq -o "$dir/calls" "$binary" <"$dir/input" >"$dir/counted"
  "${clean[@]}" strace -qq -o "$dir/floor_calls" "$dir/floor" <"$dir/input" >"$dir/counted"
  calls=$(python3 bench/report.py calls "$dir/calls")
  floor_calls=$(python3 bench/report.py calls "$dir/floor_calls")

  if nm -C "$binary" | grep -q 'ios_base::Init'; then iostream_users+=("$program"); fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$program" "$instructions" "$in_main" \
    "$floor_instructions" "$wall" "$floor_wall" "$wall_ratio" "$static_peak" "$floor_peak" "$calls" "$floor_calls" \
    >>"$work/runs.tsv"

  dynamic=$dynamic_build/bin/$program
  "${clean[@]}" "$dynamic" <"$dir/input" >"$dir/dynamic_output" 2>/dev/null || true
  cmp -s "$dir/output" "$dir/dynamic_output" || { echo "$program linked dynamically writes other bytes" >&2; exit 1; }
  dynamic_instructions=$(count "$dynamic")
  read -r dynamic_wall static_wall dynamic_wall_ratio _ \
    < <("${clean[@]}" "$build/bench/paired_runs" "$runs" "$dir/input" "$dynamic" "$binary")
  dynamic_peak=$(peak "$dynamic")
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$program" "$instructions" "$dynamic_instructions" \
    "$static_wall" "$dynamic_wall" "$dynamic_wall_ratio" "$static_peak" "$dynamic_peak" >>"$work/dynamic.tsv"
done
python3 bench/report.py runs "$work/runs.tsv"
echo
echo "### One run of each program linked dynamically against the static one ($runs paired runs)"
echo
python3 bench/report.py dynamic "$work/dynamic.tsv"
echo
if [ ${#iostream_users[@]} -eq 0 ]; then
  echo "No program links the iostream initialisation."
else
  echo "**These programs link the iostream initialisation: ${iostream_users[*]}**"
fi
