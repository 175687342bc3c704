#!/usr/bin/env python3
"""Kills Save As of a large record over an existing set at random moments
and checks that the set left behind opens whole every time.

    tools/savekill.py <savekill_probe> <work folder> [--kills N] [--samples S] [--seed X]

Each round saves the record variant other than the one on disk over the
set (a BINARY record of 8 analogue and 16 status channels: 26 bytes a
sample, 6,000,000 samples by default = 156 MB), kills the saving process
with SIGKILL at a moment drawn uniformly from the time Save As takes (the
moment it starts to write until its end, as measured by a run that is not
killed), then opens the set: it must open with every file naming the old
variant or every file naming the new one. Not part of the test run: it
takes minutes and a few hundred megabytes of disk.
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import time


def check(probe, folder, base):
    out = subprocess.run([probe, "check", folder, base], capture_output=True, text=True)
    return out.returncode, out.stdout.strip()


def leftovers(folder):
    """The files a save writes before it puts them in place."""
    return sorted(n for n in os.listdir(folder) if n.endswith((".qmnew", ".qmold", ".qmsave")))


def timed_save(probe, folder, base, samples, variant):
    """A whole save; returns (seconds to 'saving', seconds to the end)."""
    start = time.monotonic()
    proc = subprocess.Popen([probe, "save", folder, base, str(samples), variant],
                            stdout=subprocess.PIPE, text=True)
    line = proc.stdout.readline()
    saving = time.monotonic() - start
    rest = proc.stdout.read()
    if proc.wait() != 0 or line.strip() != "saving" or "saved" not in rest:
        sys.exit("the save failed: " + line + rest)
    return saving, time.monotonic() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("folder")
    parser.add_argument("--kills", type=int, default=35)
    parser.add_argument("--samples", type=int, default=6000000)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    base = "rec"
    shutil.rmtree(args.folder, ignore_errors=True)
    os.makedirs(args.folder)

    # The set on disk to begin with, and how long a save over it takes.
    timed_save(args.probe, args.folder, base, args.samples, "first")
    if leftovers(args.folder):
        sys.exit("the first save left " + " ".join(leftovers(args.folder)))
    code, state = check(args.probe, args.folder, base)
    if code != 0:
        sys.exit("the first set does not open: " + state)
    dat = os.path.getsize(os.path.join(args.folder, base + ".DAT"))
    # The quicker of two saves, so that a slow first one (a cold cache)
    # does not put most kills after the end.
    saving, total = timed_save(args.probe, args.folder, base, args.samples, "second")
    again = timed_save(args.probe, args.folder, base, args.samples, "first")
    if again[1] < total:
        saving, total = again
    timed_save(args.probe, args.folder, base, args.samples, "second")
    on_disk = "second"
    print(f"DAT {dat / 1e6:.1f} MB; a save takes {total:.2f} s, writing from {saving:.2f} s")

    outcomes = {"old": 0, "new": 0}
    failures = 0
    killed = 0
    for round_ in range(args.kills):
        variant = "first" if on_disk == "second" else "second"
        delay = rng.uniform(saving, total)
        proc = subprocess.Popen([args.probe, "save", args.folder, base, str(args.samples), variant],
                                stdout=subprocess.DEVNULL)
        time.sleep(delay)
        finished = proc.poll() is not None
        if not finished:
            os.kill(proc.pid, signal.SIGKILL)
            killed += 1
        proc.wait()
        # The open below puts the set in order and removes what a killed save
        # left behind, so the leftovers are looked for before it: a save that
        # ran to its end must leave none, and whatever a killed one left must
        # be gone once the set was opened.
        before = leftovers(args.folder)
        code, state = check(args.probe, args.folder, base)
        if code == 0 and state.split()[1] == on_disk:
            outcome = "old"
        elif code == 0 and state.split()[1] == variant:
            outcome = "new"
            on_disk = variant
        else:
            outcome = "FAILED"
            failures += 1
        if outcome != "FAILED":
            outcomes[outcome] += 1
        after = leftovers(args.folder)
        if finished and before:
            failures += 1
            outcome += " FAILED: the finished save left " + " ".join(before)
        elif before:
            outcome += " (the killed save left " + " ".join(before) + ")"
        if after:
            failures += 1
            outcome += " FAILED: left after the open " + " ".join(after)
        print(f"{round_ + 1:3d} kill at {delay:6.3f} s{' (already done)' if finished else ''}: "
              f"{outcome}: {state}")

    print(f"{args.kills} kills ({killed} while saving): {outcomes['old']} opened the old set, "
          f"{outcomes['new']} the new set, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
