"""A private tmux server with one pane, and reading back what the pane shows, colours and all."""

import os
import re
import shutil
import subprocess
import tempfile
import time

SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def colour_256(index):
    if index < 16:
        return None  # The terminal's own sixteen colours: not what the promo writes.
    if index >= 232:
        level = 8 + 10 * (index - 232)
        return (level, level, level)
    levels = (0, 95, 135, 175, 215, 255)
    index -= 16
    return (levels[index // 36], levels[index // 6 % 6], levels[index % 6])


def parse_capture(text):
    """Rows of cells (character, foreground, background); a colour is (r, g, b) or None (default)."""
    rows = []
    foreground = background = None
    for line in text.split("\n"):
        cells = []
        position = 0
        for match in SGR.finditer(line):
            cells.extend((character, foreground, background) for character in line[position:match.start()])
            position = match.end()
            codes = [int(code) for code in re.split("[;:]", match.group(1)) if code != ""] or [0]
            i = 0
            while i < len(codes):
                code = codes[i]
                if code == 0:
                    foreground = background = None
                elif code in (38, 48) and codes[i + 1] == 2:
                    colour = tuple(codes[i + 2:i + 5])
                    i += 4
                    if code == 38:
                        foreground = colour
                    else:
                        background = colour
                elif code in (38, 48) and codes[i + 1] == 5:
                    colour = colour_256(codes[i + 2])
                    i += 2
                    if code == 38:
                        foreground = colour
                    else:
                        background = colour
                elif code == 39:
                    foreground = None
                elif code == 49:
                    background = None
                i += 1
        cells.extend((character, foreground, background) for character in line[position:])
        rows.append(cells)
    return rows


class TmuxPane:
    def __init__(self, columns, rows, environment):
        self.directory = tempfile.mkdtemp(prefix="promo-tmux-")
        self.socket = os.path.join(self.directory, "socket")
        variables = []
        for key, value in environment.items():
            variables += ["-e", f"{key}={value}"]
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", str(columns), "-y", str(rows), *variables,
                  "env -u DISPLAY -u WAYLAND_DISPLAY bash --norc --noprofile")
        self.tmux("set-option", "-g", "window-size", "manual")

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-S", self.socket, *arguments], check=True, capture_output=True, text=True,
                              timeout=10).stdout

    def type(self, *keys):
        self.tmux("send-keys", *keys)

    def show(self, key):
        return self.tmux("display-message", "-p", "#{" + key + "}").strip()

    def capture(self):
        return parse_capture(self.tmux("capture-pane", "-p", "-e", "-N").rstrip("\n"))

    def text(self):
        return self.tmux("capture-pane", "-p")

    def wait_for_text(self, pattern, seconds=5):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = re.search(pattern, self.text())
            if found:
                return found
            time.sleep(0.05)
        raise AssertionError(f"the pane never showed {pattern!r}:\n{self.text()}")

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], capture_output=True)
        shutil.rmtree(self.directory, ignore_errors=True)


def tools_present():
    return shutil.which("tmux") is not None
