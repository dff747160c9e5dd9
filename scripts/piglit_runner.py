#!/usr/bin/env python3
"""Runs piglit's OpenGL 1.0-1.3 groups and those of their extensions in window mode, and
checks them against lists.

Reads the test commands from the installed piglit's opengl test list, runs each binary with
-auto (window mode: no -fbo) and a timeout, a few at a time, and writes one line per test to
results.tsv in the output folder (with a log per test that neither passed nor skipped). Tests named in the
hangs list are not run. Exits non-zero when a test of the expected-pass list does not pass.
"""

import argparse
import ast
import concurrent.futures
import glob
import gzip
import os
import re
import signal
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

GROUPS = ("spec@!opengl 1.0@", "spec@!opengl 1.1@", "spec@!opengl 1.2@", "spec@!opengl 1.3@",
          "spec@arb_vertex_buffer_object@", "spec@arb_texture_cube_map@",
          "spec@sgis_generate_mipmap@", "spec@arb_point_parameters@", "spec@ext_fog_coord@",
          "spec@ext_texture_lod_bias@", "spec@arb_multisample@", "spec@ext_texture_env_combine@",
          "spec@!opengl 1.4@stencil-wrap")
VERDICT = re.compile(r'PIGLIT:\s*\{\s*"result"\s*:\s*"(\w+)"')
ORDER = ("pass", "fail", "warn", "skip", "crash", "timeout", "listed-hang", "missing")


def load_tests(piglit_dir):
    """Returns [(name, argv, concurrent)] for the tests of the groups, in list order."""
    root = ET.parse(gzip.open(os.path.join(piglit_dir, "tests", "opengl.xml.gz"))).getroot()
    tests = []
    for node in root:
        name = node.get("name", "")
        if not name.startswith(GROUPS) or node.get("type") != "gl":
            continue
        opts = {o.get("name"): o.get("value") for o in node.findall("option")}
        argv = ast.literal_eval(opts["command"])
        tests.append((name, argv, opts.get("run_concurrent") == "True"))
    return tests


def read_list(path):
    """Reads 'test name  # comment' lines; returns {name: comment}."""
    entries = {}
    if not os.path.exists(path):
        return entries
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, _, comment = line.partition("#")
            name = name.strip()
            if name:
                entries[name] = comment.strip()
    return entries


def verdict(returncode, output):
    """A signal or a missing verdict line is a crash; otherwise the last verdict the test printed."""
    if returncode < 0:
        return "crash"
    found = VERDICT.findall(output)
    return found[-1] if found else "crash"


RUNNING = set()


def kill_group(pid):
    try:
        os.killpg(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def run_one(test, args, env):
    name, argv, _ = test
    binary = os.path.join(args.piglit_dir, "bin", argv[0])
    cmd = [binary] + argv[1:] + ["-auto"]
    if not os.path.exists(binary):
        return name, "missing", 0.0
    start = time.monotonic()
    proc = subprocess.Popen(cmd, cwd=args.out, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            start_new_session=True)
    RUNNING.add(proc.pid)
    try:
        out, _ = proc.communicate(timeout=args.timeout)
        result = verdict(proc.returncode, out.decode("utf-8", "replace"))
    except subprocess.TimeoutExpired:
        kill_group(proc.pid)
        out, _ = proc.communicate()
        result = "timeout"
    finally:
        RUNNING.discard(proc.pid)
    seconds = time.monotonic() - start
    text = out.decode("utf-8", "replace")
    if result not in ("pass", "skip"):
        write_log(args.out, name, cmd, proc.returncode, result, text)
    return name, result, seconds


def write_log(out_dir, name, cmd, returncode, result, text):
    group, _, test = name.partition("@")[2].partition("@")
    safe = re.sub(r"[^A-Za-z0-9._-]+", "_", test)
    group = re.sub(r"[^A-Za-z0-9._-]+", "", group.replace("opengl ", ""))
    path = os.path.join(out_dir, "logs", "%s-%s.log" % (group, safe))
    with open(path, "w", encoding="utf-8") as f:
        f.write("test: %s\ncommand: %s\nexit: %s\nresult: %s\n\n%s" %
                (name, " ".join(cmd), returncode, result, text))


def run_all(tests, args, env):
    """Concurrent tests a few at a time, then the others one by one."""
    results = {}
    together = [t for t in tests if t[2]]
    alone = [t for t in tests if not t[2]]
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs)
    try:
        for name, result, seconds in pool.map(lambda t: run_one(t, args, env), together):
            results[name] = (result, seconds)
            progress(len(results), len(tests), name, result)
        for test in alone:
            name, result, seconds = run_one(test, args, env)
            results[name] = (result, seconds)
            progress(len(results), len(tests), name, result)
    finally:
        # Interrupted: drop the queued tests and stop the running ones.
        pool.shutdown(wait=False, cancel_futures=True)
        for pid in list(RUNNING):
            kill_group(pid)
    return results


def progress(done, total, name, result):
    if result != "pass" and result != "skip":
        print("  [%d/%d] %s: %s" % (done, total, result, name), flush=True)


def test_env(args):
    env = dict(os.environ)
    env["PIGLIT_PLATFORM"] = "glx"
    env["PIGLIT_SOURCE_DIR"] = args.piglit_dir
    if args.gl_dir:
        old = env.get("LD_LIBRARY_PATH")
        env["LD_LIBRARY_PATH"] = args.gl_dir + (":" + old if old else "")
    return env


def write_results(out_dir, tests, results, hangs):
    with open(os.path.join(out_dir, "results.tsv"), "w", encoding="utf-8") as f:
        f.write("result\tseconds\ttest\n")
        for name, _, _ in tests:
            if name in hangs:
                f.write("listed-hang\t0\t%s\n" % name)
            else:
                result, seconds = results[name]
                f.write("%s\t%.2f\t%s\n" % (result, seconds, name))


def group_counts(results, tests, hangs, prefix):
    counts = {}
    for name, _, _ in tests:
        if name.startswith(prefix):
            key = "listed-hang" if name in hangs else results[name][0]
            counts[key] = counts.get(key, 0) + 1
    always = ("pass", "fail", "skip", "crash", "timeout")
    return ", ".join("%d %s" % (counts.get(k, 0), k) for k in ORDER if k in always or k in counts)


def compare(results, expected, listed_hangs, listed, selected):
    """Prints what regressed and what newly passes among the selected tests; returns the
    regressions. Listed names that are no test of the groups are reported too."""
    known = {name for name, _, _ in listed}
    for name in sorted(n for n in list(expected) + list(listed_hangs) if n not in known):
        print("piglit: listed test is not in piglit's groups: %s" % name)
    regressed = sorted(n for n in expected if n in selected and results.get(n, ("",))[0] != "pass")
    newly = sorted(n for n, (r, _) in results.items() if r == "pass" and n not in expected)
    if newly:
        print("Newly passing (add them to tests/piglit/expected-pass.txt):")
        for name in newly:
            print("  " + name)
    if regressed:
        print("Expected to pass but did not:")
        for name in regressed:
            print("  %s: %s" % (name, results.get(name, ("listed as a hang",))[0]))
    print("piglit: %d of %d expected tests pass" %
          (len([n for n in expected if n in selected]) - len(regressed),
           len([n for n in expected if n in selected])))
    return regressed


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--out", required=True, help="folder for results.tsv and logs")
    p.add_argument("--gl-dir", help="folder put first on the library path (the GL drop-in)")
    p.add_argument("--expected", required=True, help="tests expected to pass")
    p.add_argument("--hangs", required=True, help="tests not run, with the reason")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--timeout", type=float, default=60)
    p.add_argument("--filter", help="run only tests whose name contains this text")
    p.add_argument("--no-check", action="store_true", help="report only; do not compare")
    p.add_argument("--piglit-dir", required=True, help="the installed piglit's folder")
    return p.parse_args()


def main():
    args = parse_args()
    os.makedirs(os.path.join(args.out, "logs"), exist_ok=True)
    for old in glob.glob(os.path.join(args.out, "logs", "*.log")):
        os.remove(old)
    listed = load_tests(args.piglit_dir)
    tests = [t for t in listed if not args.filter or args.filter in t[0]]
    hangs = read_list(args.hangs)
    expected = read_list(args.expected)
    env = test_env(args)
    start = time.monotonic()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    results = run_all([t for t in tests if t[0] not in hangs], args, env)
    write_results(args.out, tests, results, hangs)
    for prefix in GROUPS:
        if any(name.startswith(prefix) for name, _, _ in tests):
            print("%s %s" % (prefix.rstrip("@"), group_counts(results, tests, hangs, prefix)))
    print("piglit: %s (%d tests, %.0f s); results in %s" %
          (group_counts(results, tests, hangs, ""), len(tests), time.monotonic() - start,
           os.path.join(args.out, "results.tsv")))
    if args.no_check:
        return 0
    selected = {name for name, _, _ in tests}
    return 1 if compare(results, expected, hangs, listed, selected) else 0


if __name__ == "__main__":
    sys.exit(main())
