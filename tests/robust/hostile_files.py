#!/usr/bin/env python3
"""Things that are not files where the program reads, and inputs without end.

usage: hostile_files.py PATH-TO-BRASCOTTO

A FIFO in the place of each data file (settings.json, stats.bin,
games_services.json, the folder's lock) and of every picture of the cache:
the program must not wait for a writer that never comes. It is started
headless with the built-in player for 60 s of game time and must end by
itself, having started a game (so it got through the splash and the menus in
those frames), say on its log once that the file is not a regular file, and
keep a FIFO of the data folder aside as "<name>.corrupt" where the file's
reader does so at start. A picture's FIFO is painted afresh and replaced by
the picture.

Scripts without end (/dev/zero, /dev/urandom, a pipe fed forever) under a
memory limit of 1 GiB: the program reads no more than a script may hold and
exits with code 2 and a message.

A wall-clock timeout guards every run against a hang; nothing is timed.
"""
import glob
import json
import os
import resource
import stat
import subprocess
import sys
import tempfile

RUN_LIMIT_S = 120  # a hang, not a slow machine
MEMORY_LIMIT = 1 << 30
NOT_REGULAR = "is not a regular file (a FIFO)"
FAILURES = []


def check(ok, message):
    if not ok:
        FAILURES.append(message)
        print("FAIL: " + message)
    return ok


def run(args, env, stdin=None, limit_memory=False):
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))

    try:
        p = subprocess.run(args, env=env, stdin=stdin, capture_output=True, text=True, timeout=RUN_LIMIT_S,
                           preexec_fn=limit if limit_memory else None)
        if limit_memory and "ReserveShadowMemoryRange" in p.stderr:
            # AddressSanitizer reserves terabytes of address space and cannot start under
            # the limit: its allocator takes the limit instead (a larger block is a report)
            options = env.get("ASAN_OPTIONS", "")
            env = dict(env, ASAN_OPTIONS=(options + ":" if options else "") +
                       f"max_allocation_size_mb={MEMORY_LIMIT >> 20}:allocator_may_return_null=0")
            p = subprocess.run(args, env=env, stdin=stdin, capture_output=True, text=True, timeout=RUN_LIMIT_S)
    except subprocess.TimeoutExpired:
        return None
    return p


def summary_of(p):
    lines = [line for line in p.stdout.splitlines() if line.startswith("{")]
    return json.loads(lines[-1]) if lines else {}


def data_fifos(program, root, env):
    for name in ["settings.json", "stats.bin", "games_services.json", ".lock"]:
        folder = os.path.join(root, "data-" + name.strip("."))
        os.makedirs(folder)
        if name != "settings.json":
            # signed in at start, so that the games services read their record
            with open(os.path.join(folder, "settings.json"), "w") as f:
                json.dump({"SW_LANG": 0, "SW_LANG_SET": 1, "MQ_GPG_AUTO_LOGIN": 1}, f)
        path = os.path.join(folder, name)
        os.mkfifo(path)
        p = run([program, "--headless", "--autoplay", "--seconds", "60", "--seed", "5", "--summary",
                 "--data-dir", folder], env)
        if not check(p is not None, f"a FIFO as {name}: the program hung"):
            continue
        check(p.returncode == 0, f"a FIFO as {name}: exit code {p.returncode}: {p.stderr[-300:]}")
        check(summary_of(p).get("games", 0) >= 1, f"a FIFO as {name}: no game started: {p.stdout[-300:]}")
        said = [line for line in p.stderr.splitlines() if NOT_REGULAR in line and path in line]
        check(len(said) == 1, f"a FIFO as {name}: said {len(said)} times, not once: {p.stderr[-600:]}")
        if name != "stats.bin":
            # read at start and kept aside then; the statistics keep theirs aside at the first game over
            aside = path + ".corrupt"
            check(os.path.exists(aside) and stat.S_ISFIFO(os.stat(aside).st_mode),
                  f"a FIFO as {name}: not kept aside as {aside}")
        print(f"a FIFO as {name}: started, said once")


def cache_fifos(program, root, env):
    cache = os.path.join(root, "cache")
    env = dict(env, XDG_CACHE_HOME=cache)
    env.pop("BRASCOTTO_NO_CACHE", None)
    args = [program, "--headless", "--autoplay", "--seconds", "30", "--seed", "5", "--summary",
            "--data-dir", os.path.join(root, "data-cache")]
    p = run(args, env)
    pictures = sorted(glob.glob(os.path.join(cache, "*", "*.tex")))
    if not check(p is not None and p.returncode == 0 and pictures, "the cache was not filled"):
        return
    for picture in pictures:
        os.remove(picture)
        os.mkfifo(picture)
    p = run(args, env)
    if not check(p is not None, "FIFOs in the cache: the program hung"):
        return
    check(p.returncode == 0, f"FIFOs in the cache: exit code {p.returncode}")
    check(summary_of(p).get("games", 0) >= 1, "FIFOs in the cache: no game started")
    for picture in pictures:
        said = [line for line in p.stderr.splitlines() if NOT_REGULAR in line and picture in line]
        check(len(said) == 1, f"a FIFO as {picture}: said {len(said)} times, not once")
        check(stat.S_ISREG(os.stat(picture).st_mode), f"a FIFO as {picture}: not painted over")
    print(f"{len(pictures)} FIFOs in the cache: started, each said once and painted over")


def endless_scripts(program, root, env):
    folder = os.path.join(root, "data-script")
    base = [program, "--headless", "--seconds", "2", "--data-dir", folder, "--script"]
    for what in ["/dev/zero", "/dev/urandom"]:
        p = run(base + [what], env, limit_memory=True)
        if check(p is not None, f"--script {what}: the program hung"):
            check(p.returncode == 2 and "larger than a script may be" in p.stderr,
                  f"--script {what}: exit code {p.returncode}, message {p.stderr[-300:]!r}")
            print(f"--script {what}: exit code {p.returncode}")
    # a pipe that never ends, fed by a writer of the test's own
    writer = subprocess.Popen(["yes", "0 tap 0.5 0.5"], stdout=subprocess.PIPE)
    p = run(base + ["/dev/stdin"], env, stdin=writer.stdout, limit_memory=True)
    writer.kill()
    writer.wait()
    if check(p is not None, "--script from an endless pipe: the program hung"):
        check(p.returncode == 2 and "larger than a script may be" in p.stderr,
              f"--script from an endless pipe: exit code {p.returncode}, message {p.stderr[-300:]!r}")
        print(f"--script from an endless pipe: exit code {p.returncode}")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    env = dict(os.environ, BRASCOTTO_NO_CACHE="1", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as root:
        data_fifos(program, root, env)
        cache_fifos(program, root, env)
        endless_scripts(program, root, env)
    if FAILURES:
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
