#!/usr/bin/env python3
"""Figures for the terminal host, side by side with the window host in one run: bytes written a
second and CPU time over 10 s, in a tmux pane with room for 320 x 120 cells and in one of 80 x 24,
and the window host under Xvfb for the same 10 s. Also the tmux server's CPU, the far side of the
terminal's bytes.

Usage: bench/terminal_figures.py [BUILD_DIR]   (default build/default; needs scripts/install-deps)
"""

import os
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "window"))
sys.path.insert(0, os.path.join(here, "..", "tests", "terminal"))
import tmux_pane  # noqa: E402
import x_display  # noqa: E402

SECONDS = 10
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def bytes_written(pid):
    with open(f"/proc/{pid}/io") as io:
        return int(next(line for line in io if line.startswith("wchar:")).split()[1])


def in_terminal(promo, columns, rows):
    pane = tmux_pane.TmuxPane(columns, rows, {"COLORTERM": "truecolor"})
    try:
        pid_file = os.path.join(pane.directory, "pid")
        pane.type(f"sh -c 'echo $$ > {pid_file}; exec {promo}'", "Enter")
        while not os.path.exists(pid_file) or os.path.getsize(pid_file) == 0:
            time.sleep(0.01)
        started = time.monotonic()
        with open(pid_file) as pid_text:
            pid = int(pid_text.read())
        server = int(pane.show("pid"))
        server_cpu = cpu_seconds(server)
        time.sleep(SECONDS)
        cpu, written, elapsed = cpu_seconds(pid), bytes_written(pid), time.monotonic() - started
        server_cpu = cpu_seconds(server) - server_cpu
        pane.type("q")
        return cpu, written / elapsed, server_cpu
    finally:
        pane.close()


def in_window(promo):
    x = x_display.XDisplay()
    try:
        process = subprocess.Popen([promo], env=x.env, stdin=subprocess.DEVNULL)
        started = time.monotonic()
        x.find_window("promo")
        time.sleep(max(0.0, SECONDS - (time.monotonic() - started)))
        cpu, written = cpu_seconds(process.pid), bytes_written(process.pid)
        elapsed = time.monotonic() - started
        x.run("xdotool", "key", "q")
        process.wait(5)
        return cpu, written / elapsed
    finally:
        x.close()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/default"
    promo = os.path.abspath(os.path.join(build, "promo"))
    big = in_terminal(promo, 330, 125)
    small = in_terminal(promo, 80, 24)
    window_cpu, window_bytes = in_window(promo)
    print(f"promo for {SECONDS} s each, one run (true colour in tmux; the window under Xvfb, 960 x 720):")
    print(f"  {'':30} {'bytes written/s':>16} {'CPU (s)':>8} {'tmux server CPU (s)':>20}")
    print(f"  {'terminal, 320 x 120 cells':30} {big[1]:16,.0f} {big[0]:8.2f} {big[2]:20.2f}")
    print(f"  {'terminal, 80 x 24 (64 x 24)':30} {small[1]:16,.0f} {small[0]:8.2f} {small[2]:20.2f}")
    print(f"  {'window (to the X server)':30} {window_bytes:16,.0f} {window_cpu:8.2f}")


if __name__ == "__main__":
    main()
