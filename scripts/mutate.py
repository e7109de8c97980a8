#!/usr/bin/env python3
"""Mutation run: plausible one-line faults, one at a time, each built and run
against the tests that cover the file; a mutant is killed when a test fails.

    python3 scripts/mutate.py PLAN [--build DIR] [--per-file N] [--seed S]
                              [--timeout SECONDS] [--test-timeout SECONDS]
                              [--list] [--report FILE] [--only FILE [--from COMMIT]]
                              [--memory MIB]

PLAN has one line per source file: the file, then the ctest regular expression
of the tests to run for it, and optionally an area name for the report:

    core/romaji.cpp   ^test_core$|^test_reading$   romaji

Run it in a checkout of its own (git worktree add ../mut), configured once
with the default preset: it edits the named files there and puts each back.
Each file's faults are drawn in a seeded order until N of them build (a
fault that does not compile is "stillborn" and not counted). It prints
killed/total per area, and each survivor with its line; --only takes such
survivor lines (or the report) and runs just those faults again; with
--from, the report's line numbers are of that commit and follow the lines
to where they are now.
"""

import argparse
import difflib
import os
import random
import re
import resource
import signal
import subprocess
import sys
import time

# Each fault: a pattern on the code of a line (strings and comments blanked)
# and what replaces one match of it.
OPERATORS = [
    ("== to !=", r"==", "!="),
    ("!= to ==", r"!=", "=="),
    ("<= to <", r"<=", "<"),
    (">= to >", r">=", ">"),
    # Spaced as comparisons are, not as templates and casts.
    ("< to <=", r"(?<= )<(?= )", "<="),
    ("> to >=", r"(?<= )>(?= )", ">="),
    ("&& to ||", r"&&", "||"),
    ("|| to &&", r"\|\|", "&&"),
    ("true to false", r"\btrue\b", "false"),
    ("false to true", r"\bfalse\b", "true"),
    ("drop !", r"(?<![!=])!(?!=)", ""),
    ("+ 1 to - 1", r"\+ 1\b", "- 1"),
    ("- 1 to + 1", r"- 1\b", "+ 1"),
    ("+= to -=", r"\+=", "-="),
    ("++ to --", r"\+\+", "--"),
    ("number + 1", r"(?<![\w.])([2-9]|[1-9]\d+)(?![\w.'])", None),
    ("0 to 1", r"(?<![\w.'])0(?![\w.'x])", "1"),
]

SKIPPED_LINE = re.compile(r"^\s*(#|//|static_assert|namespace|using|template|\}|case\b|default:)")
# Statements worth deleting: a call or an assignment, never a declaration.
DELETABLE = re.compile(r"^\s*(return\s*;|[\w:>.\-\[\]()*&]+\s*(\(|=[^=]|\+=|-=|<<).*;\s*$)")
DECLARATION = re.compile(r"^\s*(const\s+)?(auto|bool|int|qint\d+|qsizetype|double|QString|QByteArray|QStringList|"
                         r"QList|QMap|QHash|std::|Q\w+\s+\w+\s*[=({;])")


def blank_strings_and_comments(line):
    """The line with literals and comments replaced by spaces, same length."""
    out = []
    i = 0
    quote = None
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\" and i + 1 < len(line):
                out.append("  ")
                i += 2
                continue
            out.append(" " if c != quote else c)
            if c == quote:
                quote = None
        elif c in "\"'":
            # A digit separator (10'000) is no quote.
            if c == "'" and i > 0 and line[i - 1].isdigit() and i + 1 < len(line) and line[i + 1].isdigit():
                out.append(" ")
            else:
                quote = c
                out.append(c)
        elif line.startswith("//", i):
            out.append(" " * (len(line) - i))
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)


def mutants_of(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    found = []
    in_comment = False
    for number, line in enumerate(lines):
        stripped = line.strip()
        if in_comment:
            in_comment = "*/" not in stripped
            continue
        if stripped.startswith("/*"):
            in_comment = "*/" not in stripped
            continue
        if not stripped or SKIPPED_LINE.match(line):
            continue
        code = blank_strings_and_comments(line)
        for name, pattern, replacement in OPERATORS:
            for match in re.finditer(pattern, code):
                if replacement is None:
                    value = str(int(match.group(0)) + 1)
                else:
                    value = replacement
                mutated = line[: match.start()] + value + line[match.end():]
                found.append((number, name, mutated))
        if DELETABLE.match(code) and not DECLARATION.match(code) and code.rstrip().endswith(";"):
            found.append((number, "delete the statement", re.match(r"^\s*", line).group(0) + ";"))
    return lines, found


def run(command, cwd, timeout):
    try:
        done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout, text=True)
        return done.returncode, done.stdout
    except subprocess.TimeoutExpired:
        return None, ""


def tests_pass(build, regex, env, timeout, memory):
    """Whether the tests pass; a hang (past the timeout) is a failure. The
    tests' own TIMEOUT properties would let a hung mutant run for minutes.
    Each test process gets at most `memory` bytes: a mutant that makes a loop
    grow a list without end must not take the shared machine's memory."""
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (memory, memory))
    tests = subprocess.Popen(["ctest", "--test-dir", build, "-R", regex, "-j4", "--stop-on-failure"],
                             env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True, preexec_fn=limit)
    try:
        return tests.wait(timeout=timeout) == 0
    except subprocess.TimeoutExpired:
        os.killpg(tests.pid, signal.SIGKILL)
        tests.wait()
        # ctest may start the tests in groups of their own: end those of this
        # build, by their executable.
        own = os.path.realpath(build) + os.sep
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                if os.path.realpath(f"/proc/{pid}/exe").startswith(own):
                    os.kill(int(pid), signal.SIGKILL)
            except OSError:
                pass
        return False


def line_map(path, commit, lines):
    """Line numbers of the file at the commit to where those lines are now."""
    code, old = run(["git", "show", f"{commit}:{path}"], ".", 60)
    if code != 0:
        return {}
    moved = {}
    matcher = difflib.SequenceMatcher(None, old.split("\n"), lines, autojunk=False)
    for a, b, size in matcher.get_matching_blocks():
        for i in range(size):
            moved[a + i + 1] = b + i + 1
    return moved


def test_targets(build, regex):
    """The executables ctest would run for the expression, to build them alone."""
    code, out = run(["ctest", "--test-dir", build, "-N", "-V", "-R", regex], ".", 120)
    targets = set()
    for line in out.splitlines():
        m = re.search(r"Test command: (\S+)", line)
        if m:
            targets.add(os.path.basename(m.group(1)))
    return sorted(targets)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("plan")
    parser.add_argument("--build", default="build")
    parser.add_argument("--per-file", type=int, default=12)
    parser.add_argument("--seed", type=int, default=28)
    parser.add_argument("--timeout", type=int, default=300, help="seconds for a build")
    parser.add_argument("--test-timeout", type=int, default=120, help="seconds for a mutant's tests")
    parser.add_argument("--list", action="store_true", help="only list the mutants that would run")
    parser.add_argument("--report", default=None)
    parser.add_argument("--memory", type=int, default=6144, help="MiB of address space for each test process")
    parser.add_argument("--only", default=None, help="run only the faults named in this report")
    parser.add_argument("--from", dest="since", default=None, help="the commit the --only report was made on")
    args = parser.parse_args()

    only = None
    if args.only:
        # "  SURVIVED path:line name: text" or "survivor area: path:line name: text"
        named = re.compile(r"(\S+):(\d+) (.+?): (.*?)(\s+\(\d+ s\))?$")
        only = set()
        with open(args.only, encoding="utf-8") as f:
            for line in f:
                m = named.search(line.strip().split("survivor ", 1)[-1].split(": ", 1)[-1]
                                 if line.startswith("survivor ") else line.strip().split(None, 1)[-1])
                if m:
                    only.add((m.group(1), int(m.group(2)), m.group(3), m.group(4).strip()))

    plan = []
    with open(args.plan, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.lstrip().startswith("#"):
                fields = line.split()
                plan.append((fields[0], fields[1], fields[2] if len(fields) > 2 else fields[0]))

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", "4")
    rng = random.Random(args.seed)
    results = []  # (area, path, line, name, killed, text)
    report = open(args.report, "w", encoding="utf-8") if args.report else sys.stdout

    def say(text):
        print(text, file=report, flush=True)
        if report is not sys.stdout:
            print(text, flush=True)

    for path, regex, area in plan:
        lines, found = mutants_of(path)
        order = rng.sample(found, len(found))
        if only is not None:
            moved = line_map(path, args.since, lines) if args.since else None
            wanted = {(p, moved.get(n, 0) if moved else n, name, text) for p, n, name, text in only if p == path}
            order = [m for m in order if (path, m[0] + 1, m[1], m[2].strip()) in wanted]
        if args.list:
            for number, name, mutated in order[:args.per_file]:
                say(f"{path}:{number + 1}: {name}: {mutated.strip()}")
            continue
        if not order:
            continue
        targets = test_targets(args.build, regex)
        original = "\n".join(lines)
        built = 0
        for number, name, mutated in order:
            if only is None and built == args.per_file:
                break
            changed = lines[:number] + [mutated] + lines[number + 1:]
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(changed))
            try:
                started = time.time()
                code, out = run(["cmake", "--build", args.build, "--target", *targets], ".", args.timeout)
                if code != 0:
                    say(f"  stillborn {path}:{number + 1} {name}")
                    continue
                built += 1
                killed = not tests_pass(args.build, regex, env, args.test_timeout, args.memory << 20)
                results.append((area, path, number + 1, name, killed, mutated.strip()))
                say(f"  {'killed  ' if killed else 'SURVIVED'} {path}:{number + 1} {name}: {mutated.strip()}"
                    f"  ({time.time() - started:.0f} s)")
            finally:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(original)

    if args.list:
        return 0
    say("")
    say(f"{'area':<24} {'killed':>6} {'total':>6}")
    areas = {}
    for area, path, line, name, killed, text in results:
        k, t = areas.get(area, (0, 0))
        areas[area] = (k + killed, t + 1)
    for area, (k, t) in areas.items():
        say(f"{area:<24} {k:>6} {t:>6}")
    k = sum(r[4] for r in results)
    t = len(results)
    say(f"{'all':<24} {k:>6} {t:>6}  ({100.0 * k / t if t else 0:.0f} %)")
    say("")
    for area, path, line, name, killed, text in results:
        if not killed:
            say(f"survivor {area}: {path}:{line} {name}: {text}")
    # Leave the build as the sources are.
    run(["cmake", "--build", args.build], ".", args.timeout * 4)
    return 0


if __name__ == "__main__":
    sys.exit(main())
