#!/usr/bin/env python3
"""The WebAssembly downhill-run under Node against the native one.

usage: compare-with-native.py runs|series NATIVE_DOWNHILL_RUN WEB_DOWNHILL_RUN_JS

The native build works with x87 80-bit intermediates, the WebAssembly build
with double ones (simulation/Extended.h). Step counts, ends and the read-outs
(one decimal) must be the same; the shortest exact digits of a value in a CSV
may differ in their last places where the two roundings part:

  runs    single descents: exit status, standard output and error byte for
          byte; the speed trace (--csv) row for row, each column either byte
          for byte or, where the double arithmetic legitimately rounds
          otherwise, within 1e-12 of the native value.
  series  30 gradients x 1 and 5 km x air drag and rolling friction on and off
          (240 descents, four series): the printed table (read-outs, steps,
          end) byte for byte; the CSV table's exact values compared and every
          difference listed.
"""

import csv
import io
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SWITCHES = {
    "no drag, no friction": [],
    "air drag": ["--air-drag"],
    "rolling friction": ["--rolling-friction"],
    "air drag and rolling friction": ["--air-drag", "--rolling-friction"],
}

# name | arguments | trace columns whose bytes must be the same. Without air
# drag the time, speed and acceleration of every row come out the same; the
# distance adds a product the x87 unit keeps at 64 bits before its sum is
# rounded, and double rounds first. With air drag the acceleration depends on
# the speed squared, and its last bits spread to the speed and the distance.
RUNS = [
    ("default", [], {"elapsed_s", "speed_mps", "speed_kmh", "accel_mps2"}),
    ("30 % and 5 km, rolling friction",
     ["--gradient", "30", "--track-km", "5", "--rolling-friction"],
     {"elapsed_s", "speed_mps", "speed_kmh", "accel_mps2"}),
    ("air drag", ["--gradient", "5", "--air-drag"], {"elapsed_s"}),
    ("air drag and rolling friction, heavy",
     ["--air-drag", "--rolling-friction", "--mass", "800", "--cw", "1.1"], {"elapsed_s"}),
    ("JSON, comma", ["--json", "--decimal-separator", "comma", "--gradient", "7"], "json"),
    ("not arriving", ["--gradient", "1", "--max-time", "20"], None),
    ("cannot move", ["--gradient", "1", "--rolling-friction", "--mass", "5000"], None),
    ("refused option", ["--gradient", "99"], None),
    ("help", ["--help"], None),
]


def run(command, folder):
    result = subprocess.run(command, cwd=folder, capture_output=True)
    return result.returncode, result.stdout, result.stderr


def sides(native, web):
    return {"native": [native], "web": ["node", web]}


def close(name, native, web):
    """Within 1e-12 of the native value; the acceleration, a difference of
    forces that nearly cancel near the top speed, within 1e-12 of g."""
    scale = max(abs(native), 9.81 if name.startswith("accel") else 0)
    return abs(native - web) <= 1e-12 * scale


def compare_json(native_out, web_out):
    """Steps and read-outs the same; the exact values close, the differing
    ones named."""
    a = json.loads(native_out)
    b = json.loads(web_out)
    problems = []
    if a.keys() != b.keys() or a["steps"] != b["steps"] or a["readouts"] != b["readouts"]:
        return [f"JSON: {native_out!r} natively, {web_out!r} in WebAssembly"]
    differing = [key for key in a if a[key] != b[key]]
    problems = [f"JSON {key}: {a[key]} natively, {b[key]} in WebAssembly (too far)"
                for key in differing if not close(key, a[key], b[key])]
    print("    last digits differ in " + (", ".join(differing) or "nothing"))
    return problems


def compare_trace(native_csv, web_csv, same_bytes):
    """Differences between two speed traces, as lines of text."""
    a = list(csv.reader(io.StringIO(native_csv)))
    b = list(csv.reader(io.StringIO(web_csv)))
    if len(a) != len(b) or a[0] != b[0]:
        return [f"trace: {len(a)} rows natively, {len(b)} in WebAssembly"]
    problems = []
    differing = {name: 0 for name in a[0]}
    for row, (x, y) in enumerate(zip(a[1:], b[1:]), start=1):
        for name, p, q in zip(a[0], x, y):
            if p == q:
                continue
            differing[name] += 1
            if name in same_bytes:
                problems.append(f"trace row {row} {name}: {p} natively, {q} in WebAssembly")
            elif not close(name, float(p), float(q)):
                problems.append(f"trace row {row} {name}: {p} natively, {q} in WebAssembly (too far)")
    print("    last digits differ in " + ", ".join(
        f"{name} {count}/{len(a) - 1}" for name, count in differing.items()))
    return problems[:10]


def compare_runs(native, web):
    failed = False
    for name, arguments, same_bytes in RUNS:
        print(name)
        with tempfile.TemporaryDirectory() as folder:
            results = {}
            for side, program in sides(native, web).items():
                os.mkdir(os.path.join(folder, side))
                extra = ["--csv", "trace.csv"] if isinstance(same_bytes, set) else []
                results[side] = run(program + arguments + extra, os.path.join(folder, side))
            problems = []
            if same_bytes == "json" and results["native"][0] == results["web"][0]:
                problems += compare_json(results["native"][1], results["web"][1])
            elif results["native"] != results["web"]:
                problems.append(f"status or output differ: {results['native']!r} natively, "
                                f"{results['web']!r} in WebAssembly"[:2000])
            if isinstance(same_bytes, set):
                traces = [open(os.path.join(folder, side, "trace.csv")).read()
                          for side in ("native", "web")]
                problems += compare_trace(*traces, same_bytes)
            print(f"    {'DIFFERENT' if problems else 'same'}")
            for problem in problems:
                print("    " + problem)
            failed = failed or bool(problems)
    return failed


def compare_series(native, web):
    folder = tempfile.mkdtemp()
    series = ["--gradient", "1:30", "--track-km", "1,5"]

    def one(job):
        side, setting = job
        program = sides(native, web)[side]
        table = os.path.join(folder, f"{side}-{len(SWITCHES[setting])}-{setting[0]}.csv")
        return job, run(program + series + SWITCHES[setting] + ["--csv", table], folder), table

    jobs = [(side, setting) for setting in SWITCHES for side in ("web", "native")]
    with ThreadPoolExecutor(max_workers=2) as pool:
        done = {job: (result, table) for job, result, table in pool.map(one, jobs)}

    failed = False
    cases = 0
    differing = {}
    for setting in SWITCHES:
        (native_result, native_table), (web_result, web_table) = (
            done[("native", setting)], done[("web", setting)])
        if native_result != web_result:
            print(f"DIFFERENT: {setting}: status, table or messages")
            print(f"    native: {native_result!r}"[:1500])
            print(f"    web:    {web_result!r}"[:1500])
            failed = True
        rows_native = list(csv.DictReader(open(native_table, encoding="utf-8")))
        rows_web = list(csv.DictReader(open(web_table, encoding="utf-8")))
        cases += len(rows_native)
        if len(rows_native) != 60 or len(rows_web) != 60:
            print(f"DIFFERENT: {setting}: {len(rows_native)} and {len(rows_web)} rows, not 60")
            failed = True
        for a, b in zip(rows_native, rows_web):
            case = f"{setting}, {a['Steigung (%)']} %, {a['Rollstrecke (km)']} km"
            for column in a:
                if a[column] != b[column]:
                    if column in ("Schritte", "Ende") or not column.startswith(
                            ("Zeit", "Weg", "Geschwindigkeit")):
                        print(f"DIFFERENT: {case}: {column} {a[column]} natively, "
                              f"{b[column]} in WebAssembly")
                        failed = True
                    differing.setdefault(column, []).append(case)
    print(f"{cases} descents: steps, end and read-outs "
          f"{'the same' if not failed else 'NOT the same'}")
    for column, where in differing.items():
        print(f"last digits of {column} differ in {len(where)} of {cases}")
    return failed


def main():
    mode, native, web = sys.argv[1:4]
    failed = compare_runs(native, web) if mode == "runs" else compare_series(native, web)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
