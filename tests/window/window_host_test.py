"""The window host against a real X server: what the window shows and which keys end the promo.

Usage: window_host_test.py PATH_TO_PROMO [unittest arguments]. Starts its own Xvfb and openbox; exits
with 77 (skipped) where they are not installed.
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

import x_display

PROMO = None

# Levels of the grey ramp (6-bit) that the font and the ball hold, as the window shows them.
FONT_LEVELS = (63, 59, 55, 51, 47, 43, 39)
BALL_LEVELS = (40, 27, 19)


def shown(level):
    return level << 2 | level >> 4


def fit_4_3(width, height):
    if width * 3 > height * 4:
        fit_width, fit_height = height * 4 // 3, height
    else:
        fit_width, fit_height = width, width * 3 // 4
    return (width - fit_width) // 2, (height - fit_height) // 2, fit_width, fit_height


class PromoInWindow(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.x = x_display.XDisplay()

    @classmethod
    def tearDownClass(cls):
        cls.x.close()

    def setUp(self):
        self.promo = None

    def tearDown(self):
        if self.promo is not None and self.promo.poll() is None:
            self.promo.kill()
            self.promo.wait()

    def start(self):
        self.promo = subprocess.Popen([PROMO, "ignored", "--arguments"], env=self.x.env, stdin=subprocess.DEVNULL,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        return self.x.find_window("promo")

    def assert_running_after(self, seconds, what):
        time.sleep(seconds)
        self.assertIsNone(self.promo.poll(), f"{what} ended the promo")

    def assert_ends_cleanly_within(self, seconds):
        try:
            code = self.promo.wait(seconds)
        except subprocess.TimeoutExpired:
            self.fail(f"the promo was still running {seconds} s later")
        _, errors = self.promo.communicate()
        self.assertEqual(code, 0, errors)
        self.assertEqual(errors, b"")

    def keep(self, shot, name):
        path = os.path.join(tempfile.gettempdir(), f"promo-window-{name}.png")
        x_display.write_png(path, *shot)
        return path

    def check_picture(self, shot, name, exact_levels=True):
        """Band greys only in rows 188 to 197 of the 4:3 picture, ball greys only in the balls' area,
        black everywhere else, letterbox included; and both band and balls there to see."""
        width, height, rows = shot
        fit_x, fit_y, fit_width, fit_height = fit_4_3(width, height)
        seen_in_band, seen_in_balls, right_of_band = set(), set(), 0
        for y, row in enumerate(rows):
            # Picture coordinates of the pixel's centre. The smooth fit blends a pixel with its
            # neighbour at most half a picture pixel beyond its edge.
            picture_y = (y + 0.5 - fit_y) * 200 / fit_height
            for x, (red, green, blue) in enumerate(row):
                if red == green == blue == 0:
                    continue
                picture_x = (x + 0.5 - fit_x) * 320 / fit_width
                if red == green == blue and 187.5 <= picture_y < 198.5 and 0 <= picture_x < 320:
                    seen_in_band.add(red)
                    right_of_band = max(right_of_band, picture_x)
                elif red == green == blue and 22.5 <= picture_x < 301.5 and 6.5 <= picture_y < 171.5:
                    seen_in_balls.add(red)
                else:
                    self.fail(f"window pixel ({x}, {y}) = {(red, green, blue)} is neither the band's grey nor "
                              f"a ball's; see {self.keep(shot, name)}")
        path = self.keep(shot, name)
        self.assertTrue(seen_in_band and seen_in_balls, path)
        if exact_levels:
            # Enlarged at least twice each way, every pixel keeps an unblended core. Which rows of
            # the font's shading show depends on the letters in the band at the time.
            self.assertGreaterEqual(len({shown(level) for level in FONT_LEVELS} & seen_in_band), 3, path)
            self.assertTrue({shown(level) for level in BALL_LEVELS} <= seen_in_balls, path)
        # The band is fed at the right edge of the picture, so its greys reach that edge, give or
        # take a space between two words.
        self.assertGreater(right_of_band, 300, path)

    def test_shows_the_band_and_the_balls_at_4_3_in_any_window_shape(self):
        window = self.start()
        _, _, width, height = self.x.geometry(window)
        self.assertEqual((width, height), (960, 720))
        time.sleep(2.5)  # Enough steps for the message to fill part of the band.
        self.check_picture(self.x.screenshot(window), "960x720")
        for width, height in ((1200, 600), (500, 700)):
            self.x.run("xdotool", "windowsize", window, str(width), str(height))
            time.sleep(0.3)
            self.assertEqual(self.x.geometry(window)[2:], (width, height))
            self.check_picture(self.x.screenshot(window), f"{width}x{height}", exact_levels=False)
        self.x.run("xdotool", "key", "q")
        self.assert_ends_cleanly_within(1)

    def test_a_letter_ends_it_at_once(self):
        self.start()
        time.sleep(0.3)
        self.x.run("xdotool", "key", "a")
        self.assert_ends_cleanly_within(1)

    def test_shift_alone_and_alt_enter_do_not_end_it(self):
        window = self.start()
        time.sleep(0.3)
        self.x.run("xdotool", "key", "shift")
        self.assert_running_after(0.5, "Shift alone")
        self.x.run("xdotool", "key", "ctrl", "alt", "Caps_Lock", "Caps_Lock", "Print")
        self.assert_running_after(0.5, "Ctrl, Alt, Caps Lock or Print Screen")
        self.x.run("xdotool", "key", "alt+Return")
        self.assert_running_after(0.5, "Alt+Enter")
        self.assertTrue(self.x.wait_for(lambda: self.x.geometry(window) == (0, 0, 1280, 1024), 2),
                        f"Alt+Enter: not full screen but {self.x.geometry(window)}")
        self.x.run("xdotool", "key", "alt+Return")
        self.assert_running_after(0.5, "Alt+Enter")
        self.assertTrue(self.x.wait_for(lambda: self.x.geometry(window)[2:] == (960, 720), 2),
                        f"Alt+Enter again: not back in a window but {self.x.geometry(window)}")
        self.x.run("xdotool", "key", "z")
        self.assert_ends_cleanly_within(1)

    def test_pause_holds_it_until_a_key_that_the_pause_takes(self):
        window = self.start()
        time.sleep(0.3)
        self.x.run("xdotool", "key", "Pause")
        time.sleep(0.2)
        held = self.x.screenshot(window)
        time.sleep(0.3)
        self.assertEqual(self.x.screenshot(window), held, "still moving while paused")
        self.x.run("xdotool", "key", "b")
        self.assert_running_after(0.3, "the key that ends the pause")
        self.assertNotEqual(self.x.screenshot(window), held, "still held after a key")
        self.x.run("xdotool", "key", "c")
        self.assert_ends_cleanly_within(1)

    def test_the_close_button_ends_it(self):
        window = self.start()
        time.sleep(0.3)
        x, y, width, _ = self.x.geometry(window)
        # The close button sits at the right end of the manager's title bar, above the window.
        self.x.run("xdotool", "mousemove", str(x + width - 10), str(y - 10), "click", "1")
        self.assert_ends_cleanly_within(1)


class PromoWithoutDisplay(unittest.TestCase):
    def test_says_so_in_one_line_and_fails(self):
        environments = {
            "no DISPLAY": {},
            "a display nobody serves": {"DISPLAY": ":999"},
            "the dummy driver": {"DISPLAY": ":999", "SDL_VIDEODRIVER": "dummy"},
            "the offscreen driver": {"DISPLAY": ":999", "SDL_VIDEODRIVER": "offscreen"},
        }
        for name, extra in environments.items():
            with self.subTest(name):
                env = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
                env.update(extra)
                run = subprocess.run([PROMO], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                     timeout=10)
                self.assertNotEqual(run.returncode, 0)
                self.assertEqual(run.stdout, b"")
                lines = run.stderr.decode().splitlines()
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertTrue(lines[0].startswith("promo: "), lines[0])


if __name__ == "__main__":
    PROMO = os.path.abspath(sys.argv.pop(1))
    if not x_display.tools_present():
        print("Xvfb, openbox, xdotool, xwininfo, xwd or xprop missing (scripts/install-deps installs them)")
        # On CI they are installed, and a missing one is a fault rather than a reason to skip.
        sys.exit(1 if os.environ.get("CI") else 77)
    unittest.main()
