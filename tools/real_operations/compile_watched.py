#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Compiles a program's source for the web page with each of its real
operations watched: the compiler launcher of the web build's programs.

    compile_watched.py COMPILER ARGUMENT...      (as CXX_COMPILER_LAUNCHER)

WebAssembly keeps no floating-point flags, where the old machine's
processor raised a sticky flag in the operation itself and the console's
next operation stopped the run. So each addition, subtraction,
multiplication, division and multiply-add of floats and doubles in the
program's code, and each conversion of a double to a float, is followed by
a call of the console's console_real_result_float or
console_real_result_double (the result, the operands, which operation), at
the operation's own source location; the console raises the flag that the
operation would have raised and records the operation.

The launcher compiles the source with the command's own options to LLVM's
text form as the front end makes it, before any optimisation
(-Xclang -disable-llvm-passes), so that each operation is still the
source's own (x - 12.0 a subtraction, not yet the addition of -12.0 that
the optimiser makes of it); adds the calls; and compiles that text with the
command's options to the object file the command names, which optimises
it. A real operation of a form that it does not know fails the build,
naming it: it would go unwatched.
"""
import re
import subprocess
import sys

# The operation numbers that the console's watchers take.
BINARY = {"fadd": 0, "fsub": 1, "fmul": 2, "fdiv": 3}
CONVERSION = 4
MULTIPLY_ADD = 5
WATCHERS = {"float": "console_real_result_float", "double": "console_real_result_double"}
FAST_MATH_FLAG = r"(?:nnan|ninf|nsz|arcp|contract|afn|reassoc|fast)"
REAL_TYPE = re.compile(r"(float|double|<(\d+) x (float|double)>)\s+")
# Every instruction of LLVM's that works on a real.
REAL_INSTRUCTION = re.compile(
    r"^(\s*)(%[-\w.$]+|%\"[^\"]*\") = "
    r"(fadd|fsub|fmul|fdiv|frem|fneg|fcmp|fptrunc|fpext|fptosi|fptoui|sitofp|uitofp)\s+(.*)$"
)
# A call of an intrinsic of a real type (llvm.fma.f32, llvm.sqrt.v2f64).
REAL_INTRINSIC = re.compile(
    r"^(\s*)(%[-\w.$]+) = (?:tail |musttail |notail )?call(?: " + FAST_MATH_FLAG + r")* "
    r"(\S+|<\d+ x \w+>) @llvm\.([\w.]+?)\.((?:v\d+)?(?:f16|bf16|f32|f64|f80|f128|ppcf128))\((.*)\)(.*)$"
)
# Operations that raise none of the error stop's flags for operands that
# raised none before: a negation changes a sign, a float widened to a
# double and an integer of up to 64 bits made a real are exact or only
# inexact, and a comparison raises the invalid flag only for a NaN, which
# an earlier operation made and raised already.
FLAG_FREE = re.compile(r"^(?:fneg|fpext|fcmp|[su]itofp i(?:8|16|32|64)\b)")
FLAG_FREE_INTRINSICS = {"fabs", "copysign"}


class UnknownForm(Exception):
    pass


def top_level_items(text):
    """The items of an instruction's text between its top-level commas
    (a vector constant's commas are inside its brackets)."""
    items, depth, start, quoted = [], 0, 0, False
    for at, c in enumerate(text):
        if c == '"':
            quoted = not quoted
        elif quoted:
            continue
        elif c in "<([{":
            depth += 1
        elif c in ">)]}":
            depth -= 1
        elif c == "," and depth == 0:
            items.append(text[start:at].strip())
            start = at + 1
    items.append(text[start:].strip())
    return items


def typed_value(item):
    """The kind ("float" or "double"), the number of lanes (0 for a
    scalar), the whole type and the value of an item such as
    "<2 x float> %3"; None for a type of other reals."""
    found = REAL_TYPE.match(item)
    if not found:
        return None
    kind = found.group(3) or found.group(1)
    return kind, int(found.group(2) or 0), found.group(1), item[found.end() :].strip()


def location_of(attachments, line):
    """The !dbg of an instruction's trailing metadata, or None: every
    other attachment (!fpmath) is left to the instruction."""
    location = None
    for item in attachments:
        if not re.fullmatch(r"!\w+ !(\d+|\{.*\})", item):
            raise UnknownForm(line)
        if item.startswith("!dbg "):
            location = item
    return location


def operation_of(line):
    """A real operation of an instruction line that the console watches,
    as (indent, result, kind, lanes, [operand of each role], operation,
    location); None for any other line, and for a real operation that
    raises no flag. A real operation of another form is refused."""
    instruction = REAL_INSTRUCTION.match(line)
    if instruction:
        indent, result, opcode, rest = instruction.groups()
        rest = re.sub(r"^(" + FAST_MATH_FLAG + r"\s+)*", "", rest)
        if FLAG_FREE.match(f"{opcode} {rest}"):
            return None
        items = top_level_items(rest)
        typed = typed_value(items[0])
        if opcode in BINARY and typed and len(items) >= 2 and not items[1].startswith("!"):
            kind, lanes, _, left = typed
            location = location_of(items[2:], line)
            return (
                indent,
                result,
                kind,
                lanes,
                [(kind, result), (kind, left), (kind, items[1])],
                BINARY[opcode],
                location,
            )
        converted = re.fullmatch(r"(.*)\s+to\s+(float|<\d+ x float>)", typed[3]) if typed else None
        if opcode == "fptrunc" and typed and typed[0] == "double" and converted:
            _, lanes, _, _ = typed
            location = location_of(items[1:], line)
            return (
                indent,
                result,
                "double",
                lanes,
                [("float", result), ("double", converted.group(1))],
                CONVERSION,
                location,
            )
        raise UnknownForm(line)
    intrinsic = REAL_INTRINSIC.match(line)
    if intrinsic:
        indent, result, _, name, _, arguments, tail = intrinsic.groups()
        if name in FLAG_FREE_INTRINSICS:
            return None
        operands = [typed_value(item) for item in top_level_items(arguments)]
        if name in ("fma", "fmuladd") and len(operands) == 3 and all(operands):
            kind, lanes = operands[0][0], operands[0][1]
            attachments = top_level_items(re.sub(r"^\s*(#\d+\s*)?", "", tail))[1:]
            location = location_of(attachments, line)
            roles = [(kind, result)] + [(kind, value) for _, _, _, value in operands]
            return indent, result, kind, lanes, roles, MULTIPLY_ADD, location
        raise UnknownForm(line)
    return None


def watching_calls(operation, number):
    """The lines that follow a watched operation: for a vector, each lane
    taken out first; a float made a double where the watcher takes
    doubles; then the watcher's call."""
    indent, _, kind, lanes, roles, code, location = operation
    lines = []
    for lane in range(lanes or 1):
        arguments = []
        for role, (role_kind, value) in enumerate(roles):
            if lanes:
                taken = f"%watched.{number}.{lane}.{role}"
                lines.append(f"{indent}{taken} = extractelement <{lanes} x {role_kind}> {value}, i32 {lane}")
                value = taken
            if role_kind != kind:
                widened = f"%watched.{number}.{lane}.{role}.wide"
                lines.append(f"{indent}{widened} = fpext {role_kind} {value} to {kind}")
                value = widened
            arguments.append(f"{kind} {value}")
        # The watcher takes a result and three operands: a zero for those
        # that an operation does not have.
        arguments += [f"{kind} 0.0"] * (4 - len(arguments))
        call = f"{indent}call void @{WATCHERS[kind]}({', '.join(arguments)}, i32 {code})"
        lines.append(call + (f", {location}" if location else ""))
    return lines


def watched(text):
    """The module's text with the watcher's call after each real operation."""
    lines = []
    for number, line in enumerate(text.split("\n")):
        lines.append(line)
        operation = operation_of(line)
        if operation:
            lines += watching_calls(operation, number)
    for kind, watcher in WATCHERS.items():
        lines.append(f"declare void @{watcher}({kind}, {kind}, {kind}, {kind}, i32)")
    return "\n".join(lines) + "\n"


def main(command):
    if "-o" not in command or "-c" not in command:
        return subprocess.call(command)
    output = command[command.index("-o") + 1]
    text_form = output + ".ll"
    watched_form = output + ".watched.ll"
    to_text = command[:]
    to_text[to_text.index("-o") + 1] = text_form
    to_text[to_text.index("-c")] = "-S"
    to_text += ["-emit-llvm", "-Xclang", "-disable-llvm-passes"]
    if subprocess.call(to_text) != 0:
        return 1
    with open(text_form, encoding="utf-8", errors="surrogateescape") as f:
        text = f.read()
    try:
        watched_text = watched(text)
    except UnknownForm as error:
        print(f"compile_watched.py: {output}: a real operation of a form it does not know: {error}", file=sys.stderr)
        return 1
    with open(watched_form, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.write(watched_text)
    # The text form needs none of the source's options, only those of the
    # code made from it.
    code_options = [a for a in command[1:] if re.match(r"-(O|g|m|f)", a)]
    return subprocess.call([command[0], *code_options, "-c", watched_form, "-o", output])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
