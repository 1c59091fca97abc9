"""A desktop as a person meets the daemon: an X server (Xvfb), a notification
area (trayer), the daemon as its own process, and xdotool for the mouse and
the keyboard. Every test gets a fresh home, data and runtime folder.

Only loopback and local X are used. Every wait is bounded."""

import configparser
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

ZUVA = os.environ.get("ZV_ZUVA", "")
PORTAL = os.environ.get("ZV_PORTAL_BINARY", "")
SKIP_CODE = 77


def have(program):
    return shutil.which(program) is not None


def wait_for(predicate, timeout, step=0.1):
    """The predicate's first true answer, or None after `timeout` seconds."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= end:
            return None
        time.sleep(step)


class Desktop:
    """Xvfb on a display of its own, optionally with trayer."""

    def __init__(self, tray=True):
        self.root = tempfile.mkdtemp(prefix="zv-desktop-")
        self.home = os.path.join(self.root, "home")
        self.runtime = os.path.join(self.root, "run")
        for folder in (self.home, self.runtime):
            os.makedirs(folder, mode=0o700)
        self.processes = []
        self.display = self._start_x()
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_RUNTIME_DIR": self.runtime,
            "DISPLAY": self.display,
            "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "ZORVELANTA_PORTAL"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        self.tray = None
        if tray:
            self.start_tray()

    # ---- the X server and the notification area -------------------------

    def _start_x(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        number = b""
        end = time.monotonic() + 15
        while time.monotonic() < end and not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], 0.5)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if not number.strip():
            raise RuntimeError("Xvfb did not start")
        return ":" + number.decode().strip()

    def start_tray(self):
        # A tray host that does not come up (it happens on a loaded machine)
        # is started again.
        for _ in range(3):
            self.tray = self.spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                                    "--height", "32", "--transparent", "false", "--expand", "false"])
            if wait_for(self.tray_window, 10):
                return
            self.tray.kill()
            self.tray.wait(5)
        raise RuntimeError("trayer did not start")

    def tray_window(self):
        """trayer's panel, where the icons are embedded."""
        found = self.run(["xdotool", "search", "--classname", "panel"]).split()
        return found[0] if found else None

    def tray_icons(self):
        """The geometry (x, y, w, h) on the screen of each icon in the panel."""
        tree = self.run(["xwininfo", "-root", "-tree"])
        icons = []
        panel_depth = None
        for line in tree.splitlines():
            depth = len(line) - len(line.lstrip())
            if '("panel" "trayer")' in line:
                panel_depth = depth
                continue
            if panel_depth is None:
                continue
            if depth <= panel_depth:
                break
            match = re.search(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)", line)
            if match:
                w, h, ax, ay = (int(match.group(i)) for i in (1, 2, 5, 6))
                if w > 1 and h > 1 and ax >= 0 and ay >= 0 and (ax, ay) not in [i[:2] for i in icons]:
                    icons.append((ax, ay, w, h))
        return icons

    # ---- processes ---------------------------------------------------------

    def spawn(self, argv, env=None, **kw):
        process = subprocess.Popen(argv, env=env or self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **kw)
        self.processes.append(process)
        return process

    def run(self, argv, timeout=10):
        done = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=timeout)
        return done.stdout

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(5)
        shutil.rmtree(self.root, ignore_errors=True)

    # ---- windows, mouse and keyboard ----------------------------------------

    def windows(self, name, pid=None):
        """The program's visible windows whose title matches `name` (a regular
        expression); the notification area's small icon window is left out."""
        argv = ["xdotool", "search", "--onlyvisible", "--class", "Zorvelanta Printer"]
        if pid is not None:
            argv[2:2] = ["--pid", str(pid)]
        found = []
        for window in self.run(argv).split():
            title = self.run(["xdotool", "getwindowname", window]).rstrip("\n")
            if re.search(name, title) and self.geometry(window)[2] > 64:
                found.append(window)
        return found

    def wait_windows(self, name, count=1, timeout=15, pid=None):
        found = wait_for(lambda: len(self.windows(name, pid)) >= count and self.windows(name, pid), timeout)
        if not found:
            raise AssertionError("no %d window(s) named %r after %ss" % (count, name, timeout))
        return found

    def geometry(self, window):
        out = self.run(["xdotool", "getwindowgeometry", "--shell", window])
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def click(self, x, y, button=1):
        self.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.2", "click", str(button)])

    def click_in(self, window, dx, dy, button=1):
        x, y, _, _ = self.geometry(window)
        self.click(x + dx, y + dy, button)

    def focus(self, window):
        self.run(["xdotool", "windowfocus", "--sync", window])
        time.sleep(0.3)

    def type(self, window, text):
        self.focus(window)
        self.run(["xdotool", "type", "--delay", "40", text])

    def key(self, window, *keys):
        self.focus(window)
        self.run(["xdotool", "key", "--delay", "40", *keys])

    def screenshot(self, path):
        self.run(["import", "-window", "root", path], timeout=30)

    # ---- the daemon's files -------------------------------------------------

    @property
    def settings_path(self):
        return os.path.join(self.env["XDG_CONFIG_HOME"], "Zorvelanta Printer", "Zorvelanta Printer.conf")

    @property
    def data_folder(self):
        return os.path.join(self.env["XDG_DATA_HOME"], "ZorvelantaPrinter")

    def set_setting(self, section, key, value):
        """Writes one value the way another program of the product would."""
        parser = configparser.RawConfigParser()
        parser.optionxform = str
        if os.path.exists(self.settings_path):
            parser.read(self.settings_path, encoding="utf-8")
        if not parser.has_section(section):
            parser.add_section(section)
        parser.set(section, key, value)
        os.makedirs(os.path.dirname(self.settings_path), exist_ok=True)
        temporary = self.settings_path + ".novo"
        with open(temporary, "w", encoding="utf-8") as out:
            parser.write(out, space_around_delimiters=False)
        os.replace(temporary, self.settings_path)

    def setting(self, section, key):
        parser = configparser.RawConfigParser()
        parser.optionxform = str
        parser.read(self.settings_path, encoding="utf-8")
        return parser.get(section, key, fallback=None)


def skip_without_x():
    """Exit code 77 (a skipped test) where no X server can start here."""
    missing = [p for p in ("Xvfb", "trayer", "xdotool", "xwininfo") if not have(p)]
    if missing:
        print("SKIPPED: no X desktop can start here (missing: %s)" % ", ".join(missing))
        raise SystemExit(SKIP_CODE)


class DesktopTest(unittest.TestCase):
    """A fresh desktop with a notification area for every test."""

    tray = True

    def setUp(self):
        self.desktop = Desktop(tray=self.tray)
        self.addCleanup(self.desktop.close)

    def start_portal(self):
        """The demo portal on a free loopback port; the daemon started after
        this uses it."""
        data = os.path.join(self.desktop.root, "portal")
        # Its log goes to a file, so that it never blocks on a full pipe.
        log_path = os.path.join(self.desktop.root, "portal.log")
        with open(log_path, "wb") as log:
            portal = subprocess.Popen([PORTAL, "--port", "0", "--data", data], stdout=log,
                                      stderr=subprocess.STDOUT)
        self.desktop.processes.append(portal)

        def address():
            with open(log_path, "rb") as log:
                match = re.search(rb"ouvindo em (http://127\.0\.0\.1:\d+/)", log.read())
            return match.group(1).decode() if match else None

        found = wait_for(lambda: address() or portal.poll() is not None, 60)
        if isinstance(found, str):
            self.desktop.env["ZORVELANTA_PORTAL"] = found
            return found
        self.fail("the demo portal did not start")

    def log_in(self, login_window):
        """Types the demo office's credentials into the login window."""
        self.desktop.type(login_window, "DEMO")
        self.desktop.key(login_window, "Tab")
        self.desktop.type(login_window, "FINANCEIRO")
        self.desktop.key(login_window, "Tab")
        self.desktop.type(login_window, "demo")
        self.desktop.key(login_window, "Return")

    def start_daemon(self, *args, extra_env=None):
        env = dict(self.desktop.env)
        env.update(extra_env or {})
        return self.desktop.spawn([ZUVA, *args], env=env)

    def wait_icon(self, count=1, timeout=20):
        icons = wait_for(lambda: len(self.desktop.tray_icons()) >= count and self.desktop.tray_icons(), timeout)
        self.assertTrue(icons, "no icon in the notification area")
        return icons

    def click_icon(self, button=1):
        x, y, w, h = self.wait_icon()[0]
        # A person's presses, not a double click.
        time.sleep(1)
        self.desktop.click(x + w // 2, y + h // 2, button)

    def assert_ends(self, process, within, code=0):
        try:
            status = process.wait(within)
        except subprocess.TimeoutExpired:
            self.fail("the daemon still runs %ss later" % within)
        self.assertEqual(status, code, "the daemon ended with status %s" % status)
