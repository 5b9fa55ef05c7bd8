#!/usr/bin/env python3
"""Figures for the window host, on a private Xvfb with openbox, each side by side in one run:

- CPU time and peak resident memory over 10 s of promo, against sdl_floor (a bare SDL2 program that
  presents a 320 x 200 streaming texture through the same pipeline at the same size and rate);
- time from starting the process to the first frame presented (window_pace_probe);
- time from a key to the process's exit (xdotool, then the exit seen through a pidfd);
- the pace in ColumnSteps a second over 10 s (window_pace_probe).

Usage: bench/window_figures.py [BUILD_DIR]   (default build/default; needs scripts/install-deps)
"""

import os
import select
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "window"))
import x_display  # noqa: E402

SECONDS = 10
RUNS = 5


def wait_exit(process):
    """Waits for the process to end; its rusage, and the moment it ended."""
    pidfd = os.pidfd_open(process.pid)
    poller = select.poll()
    poller.register(pidfd, select.POLLIN)
    poller.poll()
    ended = time.monotonic()
    os.close(pidfd)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    return usage, ended


def cpu_and_memory(x, command):
    usage, _ = wait_exit(subprocess.Popen(command, env=x.env, stdin=subprocess.DEVNULL))
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def key_to_exit(x, promo):
    totals, after_xdotool = [], []
    for _ in range(RUNS):
        process = subprocess.Popen([promo], env=x.env, stdin=subprocess.DEVNULL)
        x.find_window("promo")
        time.sleep(1)
        pressed = time.monotonic()
        x.run("xdotool", "key", "--delay", "0", "a")
        sent = time.monotonic()
        _, ended = wait_exit(process)
        totals.append((ended - pressed) * 1000)
        after_xdotool.append((ended - sent) * 1000)
    return statistics.median(totals), statistics.median(after_xdotool)


def probe(x, probe_path, seconds, extra=None):
    launched_ns = time.monotonic_ns()
    output = subprocess.run([probe_path, str(launched_ns), str(seconds)], env=dict(x.env, **(extra or {})), stdin=subprocess.DEVNULL,
                            capture_output=True, text=True, timeout=seconds + 30, check=True).stdout
    return {key: float(value) for key, value in (line.split() for line in output.splitlines())}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/default"
    promo = os.path.join(build, "promo")
    floor = os.path.join(build, "bench", "sdl_floor")
    probe_path = os.path.join(build, "bench", "window_pace_probe")
    x = x_display.XDisplay()
    try:
        rows = []
        # The host's choice (under Xvfb, which offers no direct rendering, SDL's software renderer into
        # X shared memory), then OpenGL (Mesa's software rasteriser here), chosen through SDL's own
        # variable for both programs alike.
        for renderer, extra in (("software", {}), ("OpenGL", {"SDL_RENDER_DRIVER": "opengl"})):
            saved = dict(x.env)
            x.env.update(extra)
            floor_cpu, floor_rss = cpu_and_memory(x, [floor, str(SECONDS)])
            process_start = time.monotonic()
            process = subprocess.Popen([promo], env=x.env, stdin=subprocess.DEVNULL)
            x.find_window("promo")
            time.sleep(max(0.0, SECONDS - (time.monotonic() - process_start)))
            x.run("xdotool", "key", "q")
            usage, _ = wait_exit(process)
            x.env.clear()
            x.env.update(saved)
            rows.append((renderer, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024, floor_cpu, floor_rss))
        first_frames = [probe(x, probe_path, 0.5)["first_frame_ms"] for _ in range(RUNS)]
        pace = probe(x, probe_path, SECONDS)["steps_per_second"]
        opengl_pace = probe(x, probe_path, SECONDS, {"SDL_RENDER_DRIVER": "opengl"})["steps_per_second"]
        total_ms, after_ms = key_to_exit(x, promo)
    finally:
        x.close()

    print(f"Under Xvfb 1280x1024x24 with openbox, window 960 x 720, {SECONDS} s each, one run:")
    print(f"  {'':34} {'promo':>10} {'sdl_floor':>10} {'ratio':>7}")
    for renderer, promo_cpu, promo_rss, floor_cpu, floor_rss in rows:
        print(f"  {'CPU time (s), ' + renderer + ' renderer':34} {promo_cpu:10.2f} {floor_cpu:10.2f} "
              f"{promo_cpu / floor_cpu:7.2f}   (target <= 1.10)")
        print(f"  {'peak resident (MiB), ' + renderer:34} {promo_rss:10.1f} {floor_rss:10.1f} "
              f"{promo_rss / floor_rss:7.2f}")
    print(f"  start to first frame presented:   median {statistics.median(first_frames):.1f} ms of {RUNS}"
          f" (min {min(first_frames):.1f}, max {max(first_frames):.1f}; target < 150 ms)")
    print(f"  key to exit:                      median {total_ms:.1f} ms from starting xdotool, "
          f"{after_ms:.1f} ms from its return, of {RUNS} (target < 30 ms)")
    print(f"  pace:                             {pace:.2f} ColumnSteps a second over {SECONDS} s "
          f"({(pace / 70 - 1) * 100:+.2f} % of 70; target within 1 %)")
    print(f"  pace with OpenGL (slower frames): {opengl_pace:.2f} ColumnSteps a second "
          f"({(opengl_pace / 70 - 1) * 100:+.2f} % of 70)")


if __name__ == "__main__":
    main()
