"""The ways into the daemon on a desktop: the tray icon, `ZuVA --monitor`
with and without a running daemon, the options that print and end, the
typed sequence whatever has the focus, and a first start on a desktop
nobody recoloured (toolbars, no colour question)."""

import os
import subprocess
import time
import unittest

from desktop import DesktopTest, ZUVA, skip_without_x, wait_for

MONITOR = r"^Monitor Zorvelanta Printer"
SYSTEM_BOX = r"^Zorvelanta Printer$"


class Access(DesktopTest):

    def test_help_and_version_print_and_end_without_a_desktop(self):
        env = {k: v for k, v in self.desktop.env.items() if k != "DISPLAY"}
        for option, expected in (("--help", "Uso: ZuVA"), ("--version", "1.0")):
            done = subprocess.run([ZUVA, option], env=env, capture_output=True, text=True, timeout=10)
            self.assertEqual(done.returncode, 0, option)
            self.assertIn(expected, done.stdout, option)
        self.assertFalse(os.path.exists(self.desktop.data_folder), "no daemon may have started")
        done = subprocess.run([ZUVA, "--nada"], env=env, capture_output=True, text=True, timeout=10)
        self.assertEqual(done.returncode, 2)
        self.assertIn("--nada", done.stderr)

    def test_monitor_option_asks_the_running_daemon(self):
        daemon = self.start_daemon()
        self.wait_icon()
        started = time.monotonic()
        asking = subprocess.run([ZUVA, "--monitor"], env=self.desktop.env, timeout=10)
        self.assertEqual(asking.returncode, 0)
        self.assertLess(time.monotonic() - started, 3)
        self.desktop.wait_windows(MONITOR, pid=daemon.pid)
        subprocess.run([ZUVA, "--monitor"], env=self.desktop.env, timeout=10)
        self.desktop.wait_windows(MONITOR, count=2, pid=daemon.pid)
        self.assertIsNone(daemon.poll())

    def test_monitor_option_starts_the_daemon_when_none_runs(self):
        daemon = self.start_daemon("--monitor")
        self.desktop.wait_windows(MONITOR, pid=daemon.pid)
        self.wait_icon()
        self.assertTrue(os.path.isdir(os.path.join(self.desktop.data_folder, "Spool")))
        self.desktop.set_setting("Config", "CloseNow", "1")
        self.assert_ends(daemon, 6)

    def test_first_start_on_a_stock_desktop_shows_the_toolbar_and_asks_nothing(self):
        daemon = self.start_daemon()
        self.wait_icon()
        time.sleep(1)
        self.assertEqual(self.desktop.windows(SYSTEM_BOX), [], "no colour question on a stock desktop")
        self.assertIsNone(self.desktop.setting("Config", "Buton"))
        self.click_icon()
        monitor = self.desktop.wait_windows(MONITOR)[0]
        # The toolbar's second key is "Consulta": without a session it opens the login.
        self.desktop.click_in(monitor, 92, 30)
        self.desktop.wait_windows(r"Autentica", pid=daemon.pid)

    def test_the_typed_sequence_opens_the_colour_window_from_every_focus(self):
        self.start_daemon()
        self.click_icon()
        monitor = self.desktop.wait_windows(MONITOR)[0]
        for tabs in range(0, 7):
            if tabs:
                self.desktop.key(monitor, *(["Tab"] * tabs))
            self.desktop.type(monitor, "TAVRIK" if tabs % 2 else "tavrik")
            colour = self.desktop.wait_windows(SYSTEM_BOX, timeout=5)[0]
            self.desktop.key(colour, "Return")  # "Confirma" is the default key
            self.assertTrue(wait_for(lambda: not self.desktop.windows(SYSTEM_BOX), 5),
                            "the colour window stays after Confirma")



class LateTray(DesktopTest):
    """A notification area that comes up after the daemon."""

    tray = False

    def test_the_icon_appears_when_a_notification_area_does(self):
        daemon = self.start_daemon()
        time.sleep(4)
        self.assertIsNone(daemon.poll())
        self.desktop.start_tray()
        self.wait_icon(timeout=20)
        self.click_icon()
        self.desktop.wait_windows(MONITOR, pid=daemon.pid)


if __name__ == "__main__":
    skip_without_x()
    unittest.main()
