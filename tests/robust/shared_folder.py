#!/usr/bin/env python3
"""Several copies of the headless program playing on one data folder at once.

usage: shared_folder.py PATH-TO-BRASCOTTO

Two copies (seeds 11 and 12), then four (seeds 21 to 24), each started right
after the one before, play with the built-in player, signed in to the local
games services, for SECONDS of game time each: several games, each ending in a
game over that saves the statistics, reports to the games services and saves
the settings. Every copy prints its summary, which says what its own saves
added to the statistics file. Afterwards:

  stats.bin             each total is the sum of what the copies added, and the
                        high score is the best of theirs: nothing lost, nothing
                        counted twice;
  games_services.json   the steps of the largest achievement are the steps the
                        settings say were sent, no more than the pizzas cut
                        right; the best score is one a copy saved; a key this
                        program does not know is still there;
  settings.json         keeps the language and a key it does not know;
  the log               a copy says at most once that another shares the folder.

Then a lock holder killed: a process takes the folder's lock and is killed
with SIGKILL while a copy of the program waits to save; the kernel drops the
lock, the copy saves and ends by itself, and the lock is free at once.

And a copy of the program itself killed while it holds the lock (stopped at
random moments until /proc/locks shows it holding it): the lock goes with it,
and the next copy saves without waiting out the lock's bound.

Every run is bounded by game time (--seconds) and guarded by a wall-clock
timeout that only catches a hang; nothing is timed.
"""
import fcntl
import json
import os
import random
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kill_writes  # noqa: E402  (its settings script: a save every few frames)

SECONDS = 3000  # game time of each copy: about two seconds of a core each
RUN_LIMIT_S = 240  # a hang, not a slow machine
NAMES = ["spawned", "good", "bad", "dropped", "halves", "quarters", "slices"]
MASTER_CHEF = "brascotto.achievement.master_chef"
BOARD = "brascotto.leaderboard.high_score"
MARK = "shared-folder-test-mark"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def start(program, folder, seed, env, extra=()):
    return subprocess.Popen(
        [program, "--headless", "--autoplay", "--seconds", str(SECONDS), "--seed", str(seed), "--summary",
         "--data-dir", folder, *extra],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True)


def finish(proc, what):
    try:
        out, err = proc.communicate(timeout=RUN_LIMIT_S)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        fail(f"{what} did not end within {RUN_LIMIT_S} s: a hang")
    if proc.returncode != 0:
        fail(f"{what} exited with {proc.returncode}: {err[-400:]}")
    lines = [line for line in out.splitlines() if line.startswith("{")]
    if not lines:
        fail(f"{what} printed no summary: {out[-400:]}")
    return json.loads(lines[-1]), err


def play_together(program, root, seeds, env):
    folder = os.path.join(root, "x".join(map(str, seeds)))
    os.makedirs(folder)
    with open(os.path.join(folder, "settings.json"), "w") as f:
        json.dump({"SW_LANG": 0, "SW_LANG_SET": 1, "MQ_GPG_AUTO_LOGIN": 1, MARK: "keep me"}, f)
    with open(os.path.join(folder, "games_services.json"), "w") as f:
        json.dump({"achievements": {}, "leaderboards": {}, MARK: {"kept": True}}, f)
    procs = [start(program, folder, seed, env) for seed in seeds]
    results = [finish(p, f"seed {seed}") for p, seed in zip(procs, seeds)]
    summaries = [s for s, _ in results]
    said = [err.count("shares the data folder") for _, err in results]
    if max(said) > 1:
        fail(f"{len(seeds)} copies: a copy said more than once that another shares the folder: {said}")
    shared = sum(said)

    with open(os.path.join(folder, "stats.bin"), "rb") as f:
        file = struct.unpack("<8i", f.read())
    own = [s["saved"] for s in summaries]
    for seed, o in zip(seeds, own):
        if o["spawned"] <= 0:
            fail(f"seed {seed} saved no game: the test proves nothing ({o})")
    for i, name in enumerate(NAMES):
        want = sum(o[name] for o in own)
        if file[i] != want:
            fail(f"{len(seeds)} copies: the file holds {file[i]} {name}, the copies saved {want} "
                 f"({[o[name] for o in own]})")
    best = max(o["high_score"] for o in own)
    if file[7] != best:
        fail(f"{len(seeds)} copies: the file's high score is {file[7]}, the best saved {best}")

    with open(os.path.join(folder, "settings.json")) as f:
        settings = json.load(f)
    with open(os.path.join(folder, "games_services.json")) as f:
        record = json.load(f)
    sent = settings.get("MQ_CHIEVO_STEPS_4")
    steps = record["achievements"].get(MASTER_CHEF)
    if sent is None or steps != sent or steps > file[1]:
        fail(f"{len(seeds)} copies: {steps} steps recorded for the largest achievement, {sent} sent, "
             f"{file[1]} pizzas cut right")
    scores = {o["high_score"] for o in own}
    if record["leaderboards"].get(BOARD) not in scores:
        fail(f"{len(seeds)} copies: the best score recorded {record['leaderboards'].get(BOARD)} is none saved {scores}")
    if record.get(MARK) != {"kept": True} or settings.get(MARK) != "keep me" or settings.get("SW_LANG_SET") != 1:
        fail(f"{len(seeds)} copies: a key was lost: {record}, {settings}")
    print(f"{len(seeds)} copies, seeds {seeds}: {file[0]} pizzas = {' + '.join(str(o['spawned']) for o in own)}, "
          f"high score {file[7]}, {steps} steps; {shared} said another copy shares the folder")


def killed_holder(program, root, env):
    folder = os.path.join(root, "killed")
    os.makedirs(folder)
    lock = os.path.join(folder, ".lock")
    # the holder: takes the lock, says so, and waits to be killed
    holder = subprocess.Popen(
        [sys.executable, "-c",
         "import fcntl, sys, time\n"
         f"f = open({lock!r}, 'a')\n"
         "fcntl.flock(f, fcntl.LOCK_EX)\n"
         "print('held', flush=True)\n"
         "time.sleep(600)\n"],
        stdout=subprocess.PIPE, text=True)
    if holder.stdout.readline().strip() != "held":
        fail("the lock holder did not start")
    proc = start(program, folder, 31, env)
    # the copy runs on to its first save and waits there; then the holder dies holding the lock
    time.sleep(1)
    holder.send_signal(signal.SIGKILL)
    holder.wait(timeout=RUN_LIMIT_S)
    # the kernel dropped the dead holder's lock: it can be had (the copy may hold
    # it for the moment of one save, hence a few tries)
    with open(lock, "a") as f:
        for _ in range(10000):
            try:
                fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
                fcntl.flock(f, fcntl.LOCK_UN)
                break
            except BlockingIOError:
                time.sleep(0.001)
        else:
            fail("the lock of a killed holder is still held")
    summary, _ = finish(proc, "the copy beside a killed lock holder")
    with open(os.path.join(folder, "stats.bin"), "rb") as f:
        file = struct.unpack("<8i", f.read())
    if file[0] != summary["saved"]["spawned"] or file[0] <= 0:
        fail(f"beside a killed lock holder: the file holds {file[0]} pizzas, the copy saved {summary['saved']}")
    print(f"a lock holder killed: the copy saved its {file[0]} pizzas and ended by itself")


def holds_lock(pid, inode):
    """Whether /proc/locks lists an flock of process pid on the file with this inode."""
    with open("/proc/locks") as f:
        for line in f:
            fields = line.split()
            if len(fields) > 5 and fields[1] == "FLOCK" and fields[4] == str(pid) and fields[5].endswith(f":{inode}"):
                return True
    return False


def killed_copy(program, root, env):
    """A copy of the program itself killed while it holds the lock: stopped at
    random moments of a run that saves its settings again and again, until
    /proc/locks shows it holding the lock, then killed. The next copy saves at
    once: it never waits out the lock's bound."""
    folder = os.path.join(root, "killed-copy")
    os.makedirs(folder)
    with open(os.path.join(folder, "settings.json"), "w") as f:
        json.dump({"SW_LANG": 0, "SW_LANG_SET": 1}, f)
    script = os.path.join(root, "settings-script.txt")
    with open(script, "w") as f:
        f.write(kill_writes.settings_script(random.Random(7)))
    args = [program, "--headless", "--seconds", "500", "--data-dir", folder, "--script", script]
    copy = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    lock = os.path.join(folder, ".lock")
    caught = False
    for _ in range(20000):
        os.kill(copy.pid, signal.SIGSTOP)
        caught = os.path.exists(lock) and holds_lock(copy.pid, os.stat(lock).st_ino)
        if caught or copy.poll() is not None:
            break
        os.kill(copy.pid, signal.SIGCONT)
        time.sleep(0.0005)
    copy.kill()
    copy.wait()
    if not caught:
        # the saves are short: a machine may never stop the copy inside one; the holder above stands in
        print("a copy killed while holding the lock: not caught holding it, left out")
        return
    if holds_lock(copy.pid, os.stat(lock).st_ino):
        fail("the lock of a killed copy is still held")
    after = subprocess.run(args[:3] + ["10"] + args[4:], env=env, capture_output=True, text=True, timeout=RUN_LIMIT_S)
    if after.returncode != 0 or "saving without it" in after.stderr:
        fail(f"after a copy killed holding the lock: exit {after.returncode}, {after.stderr[-300:]}")
    with open(os.path.join(folder, "settings.json")) as f:
        json.load(f)
    print("a copy killed while holding the lock: the lock went with it, the next copy saved without waiting")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    env = dict(os.environ, BRASCOTTO_NO_CACHE="1", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as root:
        play_together(program, root, [11, 12], env)
        play_together(program, root, [21, 22, 23, 24], env)
        killed_holder(program, root, env)
        killed_copy(program, root, env)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
