#!/usr/bin/env python3
"""Kills the headless program at random moments while it saves, and checks
what it leaves behind.

usage: kill_writes.py PATH-TO-BRASCOTTO [KILLS]   (KILLS: 200 by default)

Each run starts the program on a data folder of its own lane, drives it with
an input script that makes it save over and over, waits until it has saved
once (the file is replaced: its inode changes), lets it go on for a random
moment and sends SIGKILL. Half the runs save the settings (the sound button and
the language buttons of the language menu, tapped again and again), half the
statistics (games lost on purpose by strokes across the screen, each game over
a save, then the game-over menu's restart). After every kill:

  settings.json  parses as a JSON object and keeps the keys the game wrote and
                 the one this test put there, with sound and language values
                 the game can store;
  stats.bin      is exactly 32 bytes, eight counters none below zero, none
                 below what the lane last saw (lifetime totals only grow), the
                 halves, quarters and slices even (each cut adds two);
  no file was moved aside as damaged.

A kill inside a save leaves its temporary file ("<file>.tmp-<pid>") beside the
file, which stays whole; those are counted and reported, not failed.

Two lanes run side by side, each program with a cache folder of the test's
own (XDG_CACHE_HOME), never the user's. Every run is bounded in game time
(--seconds) and in wall-clock time (a run that does not save is killed and
reported); the whole test by the number of kills and by a deadline.
"""
import json
import os
import random
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time

W_LANG, W_LANG_SET, W_SOUND, MARK = "SW_LANG", "SW_LANG_SET", "KESTRAVEL_SOUND", "kill-test-mark"
LANGUAGES = range(0, 9)  # stored values, English .. Portuguese
RUN_LIMIT_S = 60  # wall clock for one run, far beyond what it needs: a hang, not a slow machine
DEADLINE_S = 270  # for the whole test, under ctest's timeout, so that it ends with its own report

# button centres on the 1280 x 720 headless screen, fractions from the bottom-left
START = (0.5, 0.5778)
MAIN_LANGUAGE = (0.5, 0.3389)
SOUND = (0.6031, 0.2222)
# the language menu's buttons by the stored value of their language
LANGUAGE_BUTTON = {0: (0.2937, 0.5389), 1: (0.5, 0.5389), 2: (0.7063, 0.5389), 3: (0.2937, 0.4333),
                   4: (0.5, 0.4333), 5: (0.7063, 0.4333), 6: (0.2937, 0.3278), 7: (0.5, 0.3278), 8: (0.7063, 0.3278)}
RESTART = (0.3938, 0.2611)
# the main menu is up by this frame: the 3 s splash and the loading
MENU_FRAME = 200


def settings_script(rng):
    """The language menu from the main menu, the sound button three times, a
    language (which saves and goes back to the main menu); again and again."""
    lines, f, lang = [], MENU_FRAME, rng.choice(LANGUAGES)
    while f < 30000:
        lines.append(f"{f} tap {MAIN_LANGUAGE[0]} {MAIN_LANGUAGE[1]}")
        for i in range(3):
            lines.append(f"{f + 20 + 12 * i} tap {SOUND[0]} {SOUND[1]}")
        lang = (lang + 1) % 9
        x, y = LANGUAGE_BUTTON[lang]
        lines.append(f"{f + 60} tap {x} {y}")
        f += 80
    return "\n".join(lines) + "\n"


def stats_script(_rng):
    """Start, then strokes across the screen, which cut pizzas wrongly and let
    others fall: games are lost quickly, each game over saves, and the tap after
    each stroke lands on the game-over menu's restart."""
    lines, f = [f"{MENU_FRAME} tap {START[0]} {START[1]}"], MENU_FRAME + 60
    while f < 30000:
        lines.append(f"{f} mouse 0.05 0.55 down")
        for i in range(1, 16):
            lines.append(f"{f + i} move {0.05 + 0.06 * i:.3f} {0.55 - 0.02 * i:.3f}")
        lines.append(f"{f + 16} mouse 0.95 0.25 up")
        lines.append(f"{f + 22} tap {RESTART[0]} {RESTART[1]}")
        f += 26
    return "\n".join(lines) + "\n"


def inode(path):
    try:
        return os.stat(path).st_ino
    except FileNotFoundError:
        return None


def check_settings(path):
    with open(path, "rb") as f:
        raw = f.read()
    try:
        data = json.loads(raw)
    except ValueError as e:
        return f"settings.json is not JSON ({e}): {raw[:80]!r}"
    if not isinstance(data, dict):
        return f"settings.json holds {type(data).__name__}, not an object"
    if data.get(MARK) != "keep me":
        return f"settings.json lost the key it did not know: {data}"
    if data.get(W_LANG) not in LANGUAGES or data.get(W_LANG_SET) != 1:
        return f"settings.json holds no language choice: {data}"
    if data.get(W_SOUND, 1) not in (0, 1):
        return f"settings.json holds a bad sound switch: {data}"
    return None


def check_stats(path, last):
    with open(path, "rb") as f:
        raw = f.read()
    if len(raw) != 32:
        return f"stats.bin holds {len(raw)} bytes, not 32", last
    values = struct.unpack("<8i", raw)
    if min(values) < 0:
        return f"stats.bin holds a counter below zero: {values}", last
    if any(v < old for v, old in zip(values, last)):
        return f"stats.bin went back from {last} to {values}", last
    if any(v % 2 for v in values[4:7]):
        return f"stats.bin holds odd halves, quarters or slices: {values}", last
    return None, values


class Lane:
    def __init__(self, program, folder, seed, env):
        self.program, self.folder, self.rng, self.env = program, folder, random.Random(seed), env
        self.stats_seen = (0,) * 8
        self.failures, self.kills, self.mid_write, self.saves_seen = [], 0, 0, 0
        os.makedirs(folder)
        with open(os.path.join(folder, "settings.json"), "w") as f:
            json.dump({W_LANG: 0, W_LANG_SET: 1, MARK: "keep me"}, f)
        with open(os.path.join(folder, "stats.bin"), "wb") as f:
            f.write(struct.pack("<8i", *self.stats_seen))

    def temp_files(self):
        return sorted(n for n in os.listdir(self.folder) if ".tmp-" in n)

    def run(self, number):
        # each lane takes every other number: it alternates between the two kinds by pairs
        kind = "settings" if number // 2 % 2 == 0 else "stats"
        target = os.path.join(self.folder, "settings.json" if kind == "settings" else "stats.bin")
        script = os.path.join(self.folder, "..", f"{os.path.basename(self.folder)}.script")
        with open(script, "w") as f:
            f.write(settings_script(self.rng) if kind == "settings" else stats_script(self.rng))
        temps_before = self.temp_files()
        before = inode(target)
        # a settings run saves many times a second, a statistics run a few
        window = 0.03 if kind == "settings" else 0.1
        proc = subprocess.Popen([self.program, "--headless", "--seconds", "500", "--seed", str(number),
                                 "--data-dir", self.folder, "--input-script", script],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=self.env)
        begun = time.monotonic()
        saved = False
        while proc.poll() is None and time.monotonic() - begun < RUN_LIMIT_S:
            if inode(target) != before:
                saved = True
                break
            time.sleep(0.002)
        if saved:
            time.sleep(self.rng.uniform(0, window))
        hung = proc.poll() is None and not saved
        if proc.poll() is None:
            proc.send_signal(signal.SIGKILL)
        proc.wait()
        if hung:
            self.failures.append(f"run {number} ({kind}): no save within {RUN_LIMIT_S} s")
            return
        if not saved:
            self.failures.append(f"run {number} ({kind}): the program ended (code {proc.returncode}) without saving")
            return
        self.kills += 1
        self.saves_seen += 1
        problem = check_settings(os.path.join(self.folder, "settings.json"))
        if problem is None:
            problem, self.stats_seen = check_stats(os.path.join(self.folder, "stats.bin"), self.stats_seen)
        names = os.listdir(self.folder)
        aside = [n for n in names if ".corrupt" in n]
        if aside:
            problem = f"files moved aside as damaged: {aside}"
        # a kill inside a save leaves its temporary file
        self.mid_write += len(set(self.temp_files()) - set(temps_before))
        if problem:
            self.failures.append(f"run {number} ({kind}) in {self.folder}: {problem}")


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    work = tempfile.mkdtemp(prefix="brascotto-kill-")
    env = dict(os.environ, XDG_CACHE_HOME=os.path.join(work, "cache"))
    lanes = [Lane(program, os.path.join(work, f"lane-{i}"), 1000 + i, env) for i in range(2)]
    begun = time.monotonic()

    def drive(lane, first):
        for number in range(first, kills, len(lanes)):
            if time.monotonic() - begun > DEADLINE_S:
                lane.failures.append(f"the deadline of {DEADLINE_S} s passed before run {number}")
                return
            lane.run(number)
            if len(lane.failures) >= 5:
                return

    threads = [threading.Thread(target=drive, args=(lane, i)) for i, lane in enumerate(lanes)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    seconds = time.monotonic() - begun
    failures = [f for lane in lanes for f in lane.failures]
    done = sum(lane.kills for lane in lanes)
    mid = sum(lane.mid_write for lane in lanes)
    left = sum(len(lane.temp_files()) for lane in lanes)
    print(f"kill_writes: {done} kills in {seconds:.1f} s, {mid} of them inside a save (its temporary "
          f"file left behind; {left} still there at the end)")
    for f in failures:
        print("FAIL:", f)
    if failures:
        print("the lanes' folders are kept in", work)
        return 1
    if done < kills:
        print(f"FAIL: only {done} of {kills} kills were made")
        return 1
    subprocess.run(["rm", "-rf", work])
    return 0


if __name__ == "__main__":
    sys.exit(main())
