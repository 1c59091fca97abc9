"""The daemon ends when asked, on a desktop with a notification area: with
no window, with several Monitor windows, with each modal window or box a
Monitor can open, and as a second copy. It never crashes on the way."""

import time
import unittest

from desktop import DesktopTest, skip_without_x, wait_for

MONITOR = r"^Monitor Zorvelanta Printer"
COLOUR = r"^Zorvelanta Printer$"  # the colour window and the questions
ERROR_BOX = r"^Mensagem de ERRO do sistema!$"


class Ending(DesktopTest):

    def start(self, *args):
        daemon = self.start_daemon(*args)
        self.wait_icon()
        return daemon

    def ask_to_end(self, value="1"):
        self.desktop.set_setting("Config", "CloseNow", value)

    def open_monitor(self, count=1):
        self.click_icon()
        return self.desktop.wait_windows(MONITOR, count)[-1]

    def test_ends_with_no_window(self):
        daemon = self.start()
        self.ask_to_end()
        self.assert_ends(daemon, 4)

    def test_ends_with_three_monitors_and_a_right_click_opens_none(self):
        daemon = self.start()
        for n in (1, 2, 3):
            self.open_monitor(n)
        self.click_icon(button=3)
        time.sleep(0.5)
        self.assertEqual(len(self.desktop.windows(MONITOR)), 3)
        self.ask_to_end()
        self.assert_ends(daemon, 4)

    def test_a_second_copy_ends_by_itself(self):
        first = self.start()
        started = time.monotonic()
        second = self.start_daemon()
        self.assert_ends(second, 4)
        self.assertGreater(time.monotonic() - started, 1.0)
        self.assertIsNone(first.poll(), "the first copy must go on")
        self.assertEqual(self.desktop.setting("Config", "CloseNow"), "0")

    def test_a_value_that_is_no_number_ends_it_after_its_box(self):
        daemon = self.start()
        self.ask_to_end("abc")
        boxes = self.desktop.wait_windows(ERROR_BOX, timeout=5)
        time.sleep(2.5)
        self.assertIsNone(daemon.poll(), "the daemon waits for its box")
        self.desktop.key(boxes[0], "Return")
        self.assert_ends(daemon, 4)

    def test_ends_with_the_colour_window_open(self):
        daemon = self.start()
        monitor = self.open_monitor()
        self.desktop.type(monitor, "tavrik")
        self.desktop.wait_windows(COLOUR)
        self.ask_to_end()
        self.assert_ends(daemon, 4)

    def test_ends_with_the_login_window_and_its_question_open(self):
        daemon = self.start()
        monitor = self.open_monitor()
        self.click_key(monitor, "Consulta")
        login = self.desktop.wait_windows(r"Autentica")
        self.desktop.key(login[0], "Escape")
        self.desktop.wait_windows(COLOUR)  # the closing question carries the system's name
        self.ask_to_end()
        self.assert_ends(daemon, 4)

    def open_with_session(self, key):
        """A daemon on the demo portal, a Monitor, the login through the
        window, then the toolbar key `key`."""
        self.start_portal()
        daemon = self.start()
        monitor = self.open_monitor()
        self.click_key(monitor, key)
        self.log_in(self.desktop.wait_windows(r"Autentica")[0])
        return daemon

    def test_ends_with_the_consultation_window_open(self):
        daemon = self.open_with_session("Consulta")
        self.desktop.wait_windows(r"^Consulta ", timeout=20)
        self.ask_to_end()
        self.assert_ends(daemon, 4)

    def test_ends_with_the_coming_soon_box_open(self):
        daemon = self.open_with_session("Backup")
        self.desktop.wait_windows(COLOUR, timeout=20)  # "... disponível em breve!"
        self.ask_to_end()
        self.assert_ends(daemon, 4)

    def click_key(self, monitor, key):
        """Presses one of the Monitor's toolbar keys."""
        offsets = {"Backup": 31, "Consulta": 97, "Atualiza": 165, "Multiplos": 232, "Sair": 288}
        self.desktop.click_in(monitor, offsets[key], 30)


if __name__ == "__main__":
    skip_without_x()
    unittest.main()
