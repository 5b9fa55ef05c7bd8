"""The terminal host in a tmux pane: what the pane shows, and the terminal and the key left as they were.

Usage: terminal_host_test.py PATH_TO_PROMO [unittest arguments]. Exits with 77 (skipped) where tmux
is not installed, except on CI.
"""

import os
import re
import signal
import sys
import time
import unittest

import tmux_pane

PROMO = None

FONT_LEVELS = (63, 59, 55, 51, 47, 43, 39)
BALL_LEVELS = (40, 27, 19)


def shown(level):
    return level << 2 | level >> 4


def fit_cells(columns, rows):
    width = min(columns, 320, rows * 8 // 3)
    height = min(rows, width * 3 // 8)
    return (columns - width) // 2, (rows - height) // 2, width, height


class PromoInTerminal(unittest.TestCase):
    def start(self, columns=330, rows=125, environment=None, left_bytes=1, alone=False):
        self.pane = tmux_pane.TmuxPane(columns, rows, environment or {"COLORTERM": "truecolor"})
        self.addCleanup(self.pane.close)
        self.files = self.pane.directory
        run = f"sh -c 'echo $$ > {self.files}/pid; exec {PROMO}'"
        # The shell notes its settings, runs the promo, notes them again, then reads what is left. The
        # trap keeps a shell whose child died of SIGINT or SIGQUIT going on with the script.
        with open(os.path.join(self.files, "script"), "w") as script:
            script.write(f"""stty -g > {self.files}/before
trap true INT QUIT
{run}
echo exit=$?
stty -g > {self.files}/after
IFS= read -rs -N {left_bytes} -t 1 left
printf 'left=%q\\n' "$left"
""")
        self.pane.type(run if alone else f". {self.files}/script", "Enter")
        deadline = time.monotonic() + 5
        while self.pane.show("alternate_on") != "1":
            self.assertLess(time.monotonic(), deadline, "the promo never showed its picture")
            time.sleep(0.05)

    def pid(self):
        with open(os.path.join(self.files, "pid")) as pid:
            return int(pid.read())

    def assert_terminal_as_found(self, exit_code):
        self.assertEqual(int(self.pane.wait_for_text(r"exit=(\d+)").group(1)), exit_code, self.pane.text())
        self.pane.wait_for_text(r"left=")
        with open(os.path.join(self.files, "before")) as before, open(os.path.join(self.files, "after")) as after:
            self.assertEqual(after.read(), before.read(), "the terminal's settings changed")
        self.assertEqual(self.pane.show("alternate_on"), "0", "still on the alternate screen")
        self.assertEqual(self.pane.show("cursor_flag"), "1", "the cursor is still hidden")

    def check_picture(self, columns, rows, true_colour):
        cells = self.pane.capture()
        left, top, width, height = fit_cells(columns, rows)
        seen_in_band, seen_in_balls = set(), set()
        for row in range(rows):
            line = cells[row] if row < len(cells) else []
            for column in range(columns):
                character, upper, lower = line[column] if column < len(line) else (" ", None, None)
                inside = left <= column < left + width and top <= row < top + height
                where = f"cell ({column}, {row}) = {character!r} {upper} {lower}"
                if not inside:
                    self.assertIsNone(lower, "drawn outside the picture: " + where)
                    continue
                self.assertEqual(character, "\u2580", where)
                for half, colour in enumerate((upper, lower)):
                    self.assertIsNotNone(colour, where)
                    self.assertTrue(colour[0] == colour[1] == colour[2], "not grey: " + where)
                    if colour == (0, 0, 0):
                        continue
                    # The picture row at the middle of this half cell, and its column.
                    y = ((row - top) * 2 + half + 0.5) * 200 / (2 * height)
                    x = (column - left + 0.5) * 320 / width
                    # Area averaging reaches one source pixel beyond any pixel it blends.
                    reach_x, reach_y = 320 / width, 200 / (2 * height)
                    if 188 - reach_y <= y < 198 + reach_y:
                        seen_in_band.add(colour[0])
                    elif 23 - reach_x <= x < 301 + reach_x and 7 - reach_y <= y < 171 + reach_y:
                        seen_in_balls.add(colour[0])
                    else:
                        self.fail("neither the band nor a ball: " + where)
        if true_colour and width == 320:
            # At full size the rows are only stretched, so the font's and the ball's levels show
            # unblended in most cells.
            self.assertGreaterEqual(len({shown(level) for level in FONT_LEVELS} & seen_in_band), 3, seen_in_band)
            self.assertTrue({shown(level) for level in BALL_LEVELS} <= seen_in_balls, seen_in_balls)
        else:
            self.assertTrue(seen_in_band, "no band")
            self.assertTrue(seen_in_balls, "no balls")

    def test_draws_the_picture_at_4_3_in_true_colour(self):
        self.start()
        time.sleep(2.5)  # Enough steps for the message to reach into the band.
        self.check_picture(330, 125, true_colour=True)
        self.pane.type("q")
        self.assert_terminal_as_found(0)

    def test_fits_a_small_terminal_in_256_colours(self):
        self.start(80, 24, environment={"TERM": "xterm-256color"})
        time.sleep(2.5)
        self.check_picture(80, 24, true_colour=False)
        self.pane.type("q")
        self.assert_terminal_as_found(0)

    def test_follows_a_resize(self):
        self.start()
        self.pane.tmux("resize-window", "-x", "100", "-y", "40")
        time.sleep(1)
        self.check_picture(100, 40, true_colour=True)
        self.pane.type("q")
        self.assert_terminal_as_found(0)

    def test_a_key_ends_it_and_is_left_for_the_shell(self):
        keys = {
            "a letter": (["x"], "x"),
            "Ctrl+C": (["C-c"], "$'\\003'"),
            "an arrow": (["Left"], "$'\\E[D'"),
        }
        for name, (typed, left) in keys.items():
            with self.subTest(name):
                self.start(left_bytes=len(typed[0]) if len(typed[0]) == 1 else 3)
                time.sleep(0.3)
                self.pane.type(*typed)
                self.assert_terminal_as_found(0)
                self.assertIn(f"left={left}", self.pane.text())
                self.pane.close()

    def test_a_signal_from_outside_leaves_the_terminal_as_found(self):
        for name in ("SIGTERM", "SIGHUP", "SIGINT", "SIGQUIT"):
            with self.subTest(name):
                self.start()
                time.sleep(0.3)
                number = getattr(signal, name)
                os.kill(self.pid(), number)
                self.assert_terminal_as_found(128 + number)
                self.pane.close()

    def test_a_stop_gives_the_terminal_back_and_a_continue_takes_it_again(self):
        self.start(alone=True)
        time.sleep(0.3)
        os.kill(self.pid(), signal.SIGTSTP)
        self.pane.wait_for_text(r"Stopped")
        self.assertEqual(self.pane.show("alternate_on"), "0")
        self.assertEqual(self.pane.show("cursor_flag"), "1")
        self.pane.type("fg", "Enter")
        deadline = time.monotonic() + 5
        while self.pane.show("alternate_on") != "1":
            self.assertLess(time.monotonic(), deadline, "the picture never came back")
            time.sleep(0.05)
        time.sleep(0.5)
        self.assertEqual(self.pane.show("cursor_flag"), "0")
        self.pane.type("Space")  # Left for the shell, where it does no harm.
        deadline = time.monotonic() + 5
        while self.pane.show("alternate_on") != "0":
            self.assertLess(time.monotonic(), deadline, "a key did not end it after the stop")
            time.sleep(0.05)
        self.pane.type("echo exit=$?", "Enter")
        self.assertEqual(int(self.pane.wait_for_text(r"exit=(\d+)").group(1)), 0)


if __name__ == "__main__":
    PROMO = os.path.abspath(sys.argv.pop(1))
    if not tmux_pane.tools_present():
        print("tmux missing (scripts/install-deps installs it)")
        sys.exit(1 if os.environ.get("CI") else 77)
    unittest.main()
