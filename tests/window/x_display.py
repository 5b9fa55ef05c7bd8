"""A private X server (Xvfb) with a window manager (openbox), and what the window tests do with it."""

import os
import re
import shutil
import struct
import subprocess
import time
import zlib


class XDisplay:
    """Xvfb on a display number of its own choosing, and openbox on it once it answers."""

    def __init__(self, width=1280, height=1024, window_manager=True):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display_number:
            self.display = ":" + display_number.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("SDL_VIDEODRIVER", None)
        self.window_manager = None
        if window_manager:
            config = os.path.join(os.path.dirname(os.path.abspath(__file__)), "openbox-rc.xml")
            self.window_manager = subprocess.Popen(["openbox", "--sm-disable", "--config-file", config], env=self.env,
                                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run("xprop", "-root"), 5)

    def close(self):
        for process in (self.window_manager, self.xvfb):
            if process is not None:
                process.terminate()
                process.wait()

    def run(self, *command, check=True):
        return subprocess.run(command, env=self.env, check=check, capture_output=True, text=True,
                              timeout=10).stdout

    @staticmethod
    def wait_for(condition, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.02)
        return False

    def find_window(self, name, seconds=5):
        """The id of the visible window of that name, waiting for it to appear."""
        found = []

        def look():
            ids = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$", check=False).split()
            found[:] = ids
            return bool(ids)

        if not self.wait_for(look, seconds):
            raise AssertionError(f"no window named {name} appeared within {seconds} s")
        return found[0]

    def geometry(self, window):
        """The window's true place on the screen and its size, as xwininfo sees it under a manager."""
        info = self.run("xwininfo", "-id", window)
        values = {key: int(value) for key, value in
                  re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s*(-?\d+)",
                             info, re.MULTILINE)}
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"],
                values["Height"])

    def screenshot(self, window):
        """The window's pixels as (width, height, rows of (r, g, b))."""
        data = subprocess.run(["xwd", "-id", window, "-silent"], env=self.env, check=True,
                              capture_output=True, timeout=10).stdout
        return parse_xwd(data)


def parse_xwd(data):
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14:17]
    colours = fields[19]
    if pixmap_format != 2 or bits_per_pixel != 32:
        raise AssertionError(f"unexpected screenshot format {pixmap_format}/{bits_per_pixel} bpp")
    offset = header_size + 12 * colours
    order = "<" if byte_order == 0 else ">"
    shifts = [(mask, (mask & -mask).bit_length() - 1) for mask in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        start = offset + y * bytes_per_line
        words = struct.unpack(f"{order}{width}I", data[start:start + 4 * width])
        rows.append([tuple((word & mask) >> shift for mask, shift in shifts) for word in words])
    return width, height, rows


def write_png(path, width, height, rows):
    """Keeps a screenshot where a person can look at it."""
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def tools_present():
    return all(shutil.which(tool) for tool in ("Xvfb", "openbox", "xdotool", "xwininfo", "xwd", "xprop"))
