#!/usr/bin/env python3
"""Parses the first-sample and trigger lines of a saved .CFG the way readers
of the 1999 revision do (day first, four-digit year, up to six fraction
digits) and prints them. Exit code 1 when a line does not parse.

    check_cfg_dates.py <file.CFG>
"""
import sys
from datetime import datetime

FORMAT = "%d/%m/%Y,%H:%M:%S.%f"


def date_lines(lines):
    """The two date lines: after the rate lines, whose count is on the line
    after the line frequency (or the single time-stamp line when it is 0)."""
    counts = lines[1].split(",")
    channels = int(counts[0])
    at = 2 + channels  # line frequency
    nrates = int(lines[at + 1].split(",")[0])
    at += 2 + max(nrates, 1)
    return lines[at], lines[at + 1]


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="latin-1") as f:
        lines = [line.rstrip("\r\n") for line in f if line.strip()]
    ok = True
    for name, text in zip(("start", "trigger"), date_lines(lines)):
        try:
            print(f"{name}: {text!r} -> {datetime.strptime(text, FORMAT).isoformat()}")
        except ValueError as error:
            print(f"{name}: {text!r} does not parse: {error}")
            ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
