#!/usr/bin/env python3
"""`qev gui` under a real X server (Xvfb), driven by xdotool as a bookkeeper drives it: keys
typed into whatever window has the keyboard, clicks where a button is drawn. Each case starts the
program on a freshly seeded demo data folder and checks what the user sees (window titles) and
what is in the data afterwards. Most cases run without a window manager; those in
UNDER_WINDOW_MANAGER run with one (openbox) giving the windows their frames and the keyboard, as
on a desktop, and are skipped when it is missing.

Usage: gui_xvfb_test.py QEV [CASE ...]
Exits 0 when every case passed, 1 when one failed, 77 (skipped) when Xvfb or xdotool is missing
or the X server cannot start.
"""
import os
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
TODAY = "2024-06-28"
# How long a wait for what the program shows may last before the case fails: far beyond what a
# loaded machine takes, so only a window that never comes fails a case.
PATIENCE = 120

class Failure(Exception):
    pass


class XServer:
    def __init__(self):
        self.proc = None
        self.display = None

    def start(self):
        read, write = os.pipe()
        try:
            # -noreset: an X server resets when its last client leaves, and a client that
            # connects meanwhile is refused. Each case's qev leaves, and every xdotool call is a
            # client that comes and goes, so without it a qev starting at the wrong moment cannot
            # open the display (it ends with status 2, or Qt aborts it).
            self.proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-dpi", "96",
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except OSError as e:
            os.close(read)
            os.close(write)
            return str(e)
        os.close(write)
        number = b""
        deadline = time.time() + 15
        os.set_blocking(read, False)
        while time.time() < deadline and not number.endswith(b"\n"):
            try:
                chunk = os.read(read, 16)
            except BlockingIOError:
                chunk = None
            if chunk == b"":
                break
            if chunk:
                number += chunk
            elif self.proc.poll() is not None:
                break
            else:
                time.sleep(0.05)
        os.close(read)
        if not number.strip().isdigit():
            self.stop()
            return "Xvfb did not start"
        self.display = ":" + number.decode().strip()
        return None

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()


class WindowManager:
    """openbox on the display for one case: started before the program, ended after it."""

    def __init__(self, display):
        self.display = display
        self.proc = None

    def start(self, work):
        # openbox runs its startup command once it manages the screen: the windows opened after
        # that have their frames and the keyboard from it.
        ready = os.path.join(work, "wm-ready")
        self.proc = subprocess.Popen(
            ["openbox", "--sm-disable", "--startup", "touch " + ready],
            env=session_env(self.display), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + PATIENCE
        while not os.path.exists(ready):
            if self.proc.poll() is not None or time.time() > deadline:
                raise Failure("the window manager did not start")
            time.sleep(0.05)

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def session_env(display):
    env = dict(os.environ, DISPLAY=display)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    # The sanitizer build's leak report at exit is not what these cases check.
    env["ASAN_OPTIONS"] = "detect_leaks=0"
    return env


class Session:
    """One `qev gui` on its own data folder."""

    def __init__(self, qev, display, work, seeded):
        self.qev = qev
        self.env = session_env(display)
        # A copy of the demo data seeded once for the run.
        self.data = os.path.join(work, "data")
        shutil.copytree(seeded, self.data)
        # What qev writes (stdout and stderr), shown when its case fails.
        self.log_path = os.path.join(work, "qev.log")
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen([qev, "--data", self.data, "--today", TODAY, "gui"], env=self.env,
                                     stdout=self.log, stderr=subprocess.STDOUT)
        self.main = None

    def start(self):
        """Waits for the main window (kept apart from the constructor, so that a qev that never
        shows it is still stopped and its output shown)."""
        # The pointer rests in a corner of the screen, over no window: the keyboard goes where
        # the program puts it, never where the pointer happens to be.
        self.xdo("mousemove", "1279", "1023")
        # Nothing gives the first window the keyboard without a window manager: each case
        # puts it there before typing into it.
        self.main = self.wait_window("^QEV$", keyboard=False)

    def output(self):
        """The last of what qev wrote."""
        if not self.log.closed:
            self.log.flush()
        with open(self.log_path, errors="replace") as log:
            return log.read()[-3000:]

    def close(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()

    def xdo(self, *args, check=True):
        r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=30)
        if check and r.returncode != 0:
            raise Failure("xdotool %s: %s" % (" ".join(args), r.stderr.strip()))
        return r.stdout.strip()

    def windows(self, title):
        """Ids of the shown windows whose title matches the pattern."""
        out = self.xdo("search", "--onlyvisible", "--name", title, check=False)
        return [w for w in out.split() if w]

    def wait_window(self, title, timeout=PATIENCE, keyboard=True):
        """The id of the shown window whose title matches; with `keyboard`, once it has the
        keyboard too, as a person looks before typing (one that never takes it is returned when
        the time is up, for the case to tell)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.windows(title)
            if found:
                while keyboard and time.time() < deadline and self.focused() not in found:
                    self.check_running(title)
                    time.sleep(0.05)
                return found[-1]
            self.check_running(title)
            time.sleep(0.1)
        raise Failure("no window %r appeared; shown: %s" % (title, self.titles()))

    def wait_gone(self, title, timeout=PATIENCE):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if not self.windows(title):
                return
            self.check_running(title)
            time.sleep(0.1)
        raise Failure("window %r is still open; shown: %s" % (title, self.titles()))

    def wait_passing(self, title, appear=5):
        """Waits for a window the program shows only while it works (a progress window) to
        have come and gone. One that shows too briefly to be seen, or not within `appear`
        seconds, is taken as gone already."""
        deadline = time.time() + appear
        while not self.windows(title):
            self.check_running(title)
            if time.time() > deadline:
                return
            time.sleep(0.02)
        self.wait_gone(title)

    def check_running(self, title):
        if self.proc.poll() is not None:
            raise Failure("qev ended (status %s) while waiting for %r" % (self.proc.returncode, title))

    def focused(self):
        """The id of the window that has the keyboard ("1" for none: the keyboard follows the
        pointer)."""
        return self.xdo("getwindowfocus", "-f", check=False)

    def titles(self):
        names = []
        for w in self.windows("."):
            names.append(self.xdo("getwindowname", w, check=False))
        return names

    def focused_title(self):
        return self.xdo("getwindowfocus", "getwindowname", check=False)

    def type(self, text):
        self.xdo("type", "--delay", "40", text)
        time.sleep(0.2)

    def key(self, *keys):
        self.xdo("key", "--delay", "60", *keys)
        time.sleep(0.3)

    def click_at(self, window, fx, fy):
        """A left click at a fraction of the window's width and height."""
        geo = self.xdo("getwindowgeometry", "--shell", window)
        g = dict(line.split("=", 1) for line in geo.splitlines() if "=" in line)
        x = int(g["X"]) + int(int(g["WIDTH"]) * fx)
        y = int(g["Y"]) + int(int(g["HEIGHT"]) * fy)
        self.xdo("mousemove", "--sync", str(x), str(y))
        self.xdo("click", "1")
        time.sleep(0.3)
        self.xdo("mousemove", "1279", "1023")

    def geometry(self, window):
        geo = self.xdo("getwindowgeometry", "--shell", window)
        g = dict(line.split("=", 1) for line in geo.splitlines() if "=" in line)
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def centre(self, window):
        x, y, w, h = self.geometry(window)
        return x + w // 2, y + h // 2

    def highlighted_lines(self, window):
        """How many pixel lines of the window are mostly the selection's blue, as a person sees a
        highlighted row (None when xwd, which reads the window's pixels, is missing)."""
        if not shutil.which("xwd"):
            return None
        dump = subprocess.run(["xwd", "-silent", "-id", window], env=self.env, capture_output=True,
                              timeout=30, check=True).stdout
        header = struct.unpack(">25I", dump[:100])
        width, height, bits, per_line, colours = header[4], header[5], header[11], header[12], header[19]
        if bits != 32:
            return None
        pixels = dump[header[0] + colours * 12:]
        little = header[7] == 0
        lines = 0
        for y in range(height):
            blue = 0
            for x in range(0, width, 2):
                p = pixels[y * per_line + x * 4:y * per_line + x * 4 + 4]
                b, r = (p[0], p[2]) if little else (p[3], p[1])
                if b > 150 and b - r > 80:
                    blue += 1
            if blue * 2 > width // 2 * 0.6:
                lines += 1
        return lines

    def query(self, sql):
        with sqlite3.connect(os.path.join(self.data, "qevdata.sqlite")) as db:
            return db.execute(sql).fetchall()

    def type_name(self, shown):
        """Types a procedure's name into the main window's list. Its type-ahead starts over after
        a pause between two keys, so the name goes in at once: a loaded machine could otherwise
        stretch a typist's pause past it."""
        self.xdo("type", "--delay", "0", shown)

    def run_from_main(self, shown):
        """Picks a procedure in the main window by typing its name, then Return."""
        self.xdo("windowfocus", "--sync", self.main)
        self.type_name(shown)
        self.key("Return")


def case_process_window_not_offered(s):
    """Return on "A/R Transfer Closed Invoices to History" moves nothing: the main window does
    not start a procedure that changes data the moment it opens."""
    before = s.query("SELECT COUNT(*) FROM AR07OPENITEM")[0][0]
    s.run_from_main("A/R Transfer Closed Invoices")
    time.sleep(2)
    if s.windows("^A/R Transfer Closed Invoices to History$"):
        raise Failure("the transfer's process window opened from the main window")
    after = s.query("SELECT COUNT(*) FROM AR07OPENITEM")[0][0]
    if after != before:
        raise Failure("open items %d -> %d: the transfer ran from the main window" % (before, after))


def case_transfer_criteria_window_opens(s):
    """The transfer's criteria window, which warns first, opens from the main window; Esc
    leaves it with nothing moved."""
    before = s.query("SELECT COUNT(*) FROM AR07OPENITEM")[0][0]
    s.run_from_main("Transfer A/R Closed")
    s.wait_window("^Transfer A/R Closed Invoices to History$")
    s.key("Escape")
    s.wait_gone("^Transfer A/R Closed Invoices to History$")
    if s.query("SELECT COUNT(*) FROM AR07OPENITEM")[0][0] != before:
        raise Failure("open items moved")


def case_threaded_window_takes_input(s):
    """"Email Log" in A/R Email Statements: the e-mail history, started on its own thread, has
    the keyboard and takes clicks while the e-mail window stays open."""
    s.run_from_main("A/R Email Statements")
    s.wait_window("^A/R Email Statements$")
    history = "^Browse A/R Statement Email History$"
    # By the keyboard: Alt+E opens it in front, Alt+O closes it.
    s.key("alt+e")
    s.wait_window(history)
    if s.focused_title() != "Browse A/R Statement Email History":
        raise Failure("the history window does not have the keyboard (%r has)" % s.focused_title())
    s.key("alt+o")
    s.wait_gone(history)
    if not s.windows("^A/R Email Statements$"):
        raise Failure("the e-mail window closed with the history")
    # The keyboard is back in the e-mail window. By the mouse: the history's Cl&ose button (at
    # 511,328 50x16 of 573x350 dialog units).
    s.key("alt+e")
    window = s.wait_window(history)
    s.click_at(window, 536 / 573, 336 / 350)
    s.wait_gone(history)
    s.key("Escape")  # Cancel: the e-mail window has the keyboard again
    s.wait_gone("^A/R Email Statements$")


def case_form_focus_on_open(s):
    """Enter/Modify Locations, Insert: what is typed goes into the form's first field without a
    click; a state not on file opens Select States, where typed "OR" finds Oregon."""
    s.run_from_main("Enter/Modify Locations")
    s.wait_window("^Enter/Modify Locations$")
    s.key("alt+i")
    s.wait_window("^Update Location Information$")
    s.type("ZZ9")
    s.key("Tab")
    s.type("Xvfb Depot")
    s.key("Tab", "Tab", "Tab")  # Address 1, Address 2, City
    s.type("Salem")
    s.key("Tab")
    s.type("QQ")
    s.key("Tab")  # not a state: Select States opens
    s.wait_window("^Select States$")
    s.type("OR")
    s.key("Return")  # Enter moves on to Select, as Tab does
    s.key("Return")  # and takes the row
    s.wait_gone("^Select States$")
    s.key("alt+o")
    s.wait_window("^Enter/Modify Locations$")
    rows = s.query("SELECT TRIM(NAME), TRIM(CITY), STATE FROM IN03LOCATION WHERE LOCATION = 'ZZ9'")
    if rows != [("Xvfb Depot", "Salem", "OR")]:
        raise Failure("the new location reads %r" % rows)
    s.key("alt+o")  # Cl&ose
    s.wait_gone("^Enter/Modify Locations$")


def case_period_date_mnemonic(s):
    """The period dialog: a date typed and Alt+O at once takes the typed date."""
    s.run_from_main("Account Reconciliation")
    s.wait_window("^Check Reconciliation$")
    s.type("06/28/2024")
    s.key("alt+o")
    s.wait_window("^Account Reconciliation For Period Ending 06/28/24$")
    s.key("Escape")


def case_ending_balance_tab(s):
    """The reconciliation work window: Tab from the ending balance goes straight to the visible
    Adjustments button (Space then opens it), with no unseen stop between them."""
    s.run_from_main("Account Reconciliation")
    s.wait_window("^Check Reconciliation$")
    s.type("06/28/2024")
    s.key("alt+o")
    work = s.wait_window("^Account Reconciliation For Period Ending 06/28/24$")
    s.type("1010-00")
    s.key("Tab")
    s.wait_passing("^Retrieving Information - Please Be Patient")
    s.click_at(work, 600 / 641, 91 / 340)  # the ending balance (530,86 100x10 of 641x340)
    s.type("429241.13")
    s.key("Tab")
    s.key("space")
    s.wait_window("^Other Transactions To Be Added$")


def case_windows_open_over_their_opener(s):
    """A window opens centred over the window it was opened from, whether it was opened with
    Return or with a click: the main window moved off the screen's centre, then the purge's
    lookup opened by a typed date and Tab and by a click on its button."""
    s.xdo("windowmove", "--sync", s.main, "40", "60")
    time.sleep(0.5)
    purge = "^Purge Old Reconciliation Data$"

    def near(a, b, what):
        if abs(a[0] - b[0]) + abs(a[1] - b[1]) > 8:
            raise Failure("%s opened centred at %s, its opener at %s" % (what, a, b))

    for how in ("Return", "a click on Run"):
        s.xdo("windowfocus", "--sync", s.main)
        s.type_name("Purge Old Reconciliation")
        if how == "Return":
            s.key("Return")
        else:
            s.click_at(s.main, 0.83, 0.925)
        window = s.wait_window(purge)
        near(s.centre(window), s.centre(s.main), "the purge window opened with " + how)
        s.key("Escape")
        s.wait_gone(purge)
    s.run_from_main("Purge Old Reconciliation")
    window = s.wait_window(purge)
    s.xdo("windowmove", "--sync", window, "700", "500")
    time.sleep(0.5)
    lookup = "^Bank Reconciliations$"
    for how in ("a typed date and Tab", "a click on its button"):
        if how.startswith("a typed"):
            s.type("01/01/2020")  # no reconciliation on that day: the lookup opens
            s.key("Tab")
        else:
            s.click_at(window, 256 / 272, 29 / 134)  # the date's "..." (250,23 12x12 of 272x134)
        found = s.wait_window(lookup)
        x, y, w, h = s.geometry(found)
        px, py, pw, ph = s.geometry(window)
        # Centred over the purge window, moved back within the screen where it would leave it.
        want_x = min(max(px + pw // 2 - w // 2, 0), 1280 - w)
        want_y = min(max(py + ph // 2 - h // 2, 0), 1024 - h)
        near((x, y), (want_x, want_y), "the lookup opened with " + how)
        lines = s.highlighted_lines(found)
        if lines is not None and lines < 8:
            raise Failure("the lookup opened with %s shows no highlighted row" % how)
        s.key("Escape")
        s.wait_gone(lookup)
        s.xdo("windowfocus", "--sync", window)


def click_du(s, window, x, y, width_du):
    """A left click at (x, y) dialog units of a window `width_du` units wide, from its top-left
    corner. A dialog unit here is as high as it is wide (the window font at 96 dpi)."""
    wx, wy, ww, _ = s.geometry(window)
    scale = ww / width_du
    s.xdo("mousemove", "--sync", str(wx + int(x * scale)), str(wy + int(y * scale)))
    s.xdo("click", "1")
    s.xdo("mousemove", "1279", "1023")


def wait_for(what, check, timeout=60):
    """Waits until check() gives a true value, and returns it."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        got = check()
        if got:
            return got
        time.sleep(0.1)
    raise Failure("%s did not happen within %ds" % (what, timeout))


def day_number(iso):
    y, m, d = (int(part) for part in iso.split("-"))
    import datetime
    return (datetime.date(y, m, d) - datetime.date(1801, 1, 1)).days + 4


def case_clicked_balance_typed_over(s):
    """Update Bank Accounts, Change on 1030-00: one click into its Beginning Balance
    (250,000.00) and 1234.56 typed are saved by OK as 1,234.56."""
    s.run_from_main("Update Bank Accounts")
    s.wait_window("^Update Bank Accounts$")
    s.key("Down", "Down")  # the third account, 1030-00
    s.key("alt+a")
    form = s.wait_window("^Updating  Account$")
    click_du(s, form, 132, 61, 300)  # Beginning Balance (96,56 72x10 of 300 units)
    s.type("1234.56")
    click_du(s, form, 171, 185, 300)  # OK (150,178 42x14)
    s.wait_gone("^Updating  Account$")
    rows = s.query("SELECT BEGINNINGBALANCE FROM CHECKRECBANK WHERE ACCOUNT = '1030-00'")
    if rows != [(123456,)]:
        raise Failure("the beginning balance was saved as %r hundredths, not 123456" % rows)
    s.key("Escape")


def case_clicked_date_and_ending_balance_typed_over(s):
    """Account Reconciliation: a period date typed, left and clicked into again takes the date
    typed next; one click into the Statement Ending Balance (0.00) and the cleared balance typed
    commit the reconciliation."""
    s.run_from_main("Account Reconciliation")
    dialog = s.wait_window("^Check Reconciliation$")
    s.type("06/27/2024")
    s.key("Tab")
    click_du(s, dialog, 190, 15, 239)  # the Period Ending Date (170,10 46x10 of 239 units)
    s.type("06/28/2024")
    s.key("alt+o")
    work = s.wait_window("^Account Reconciliation For Period Ending 06/28/24$")
    s.type("1010-00")
    s.key("Tab")
    wait_for("the account's items loaded", lambda: s.query("SELECT COUNT(*) FROM CHECKREC1")[0][0])
    click_du(s, work, 600, 91, 641)  # the ending balance (530,86 100x10 of 641 units)
    s.type("85123.45")  # the cleared balance with nothing tagged
    s.key("alt+o")
    s.wait_window("^Preview Report$")  # committed: the report is offered
    s.key("Escape")
    s.wait_gone("^Account Reconciliation For Period Ending")
    rows = s.query("SELECT LASTRECONDATE, BEGINNINGBALANCE FROM CHECKRECBANK WHERE ACCOUNT = '1010-00'")
    if rows != [(day_number("2024-06-28"), 8512345)]:
        raise Failure("the account after the reconciliation: %r" % rows)


def case_letter_text_stops_at_its_width(s):
    """Modify Collection Letter: the letter's text box takes the text's 512 characters and refuses
    the keys beyond them, so what it shows is what OK saves: 512 x and 101 y typed over the
    letter, then BackSpace and Z, leave 511 x and the Z."""
    title = "^A/R Update Collection Letter$"
    s.run_from_main("Modify Collection Letter")
    s.wait_window(title)  # the keyboard is in the letter's text
    s.xdo("key", "ctrl+a")
    s.xdo("type", "--delay", "0", "x" * 512 + "y" * 101)
    s.xdo("key", "BackSpace")
    s.xdo("type", "Z")
    s.xdo("key", "alt+o")
    s.wait_gone(title)
    rows = s.query("SELECT Text FROM AR19COLLECTLETTER")
    if rows != [("x" * 511 + "Z",)]:
        text = rows[0][0] if rows else ""
        raise Failure("the saved letter is %d characters ending %r, not 511 x and Z"
                      % (len(text), text[-12:]))


def settings_text(s):
    """The criteria settings file the report windows save their choices in ("" when none)."""
    path = os.path.join(s.data, "REPORTS", "RPTINI", "ARRPTS.INI")
    if not os.path.exists(path):
        return ""
    with open(path, errors="replace") as f:
        return f.read()


def refused_and_told(s, window):
    """Waits for the box that tells why a value was refused, closes it with Return and gives the
    keyboard back to the window (what a window manager would do)."""
    s.wait_window("^Invalid Entry$")
    s.key("Return")
    s.wait_gone("^Invalid Entry$")
    s.xdo("windowfocus", "--sync", window)


def case_letter_amount_held_to_its_size(s):
    """Print A/R Collection Letter: an amount beyond the seven-byte decimal of "Skip Overdue
    Balances Less Than" is refused with a message, and Cancel saves nothing of it."""
    s.run_from_main("Print A/R Collection Letter")
    window = s.wait_window("^Print A/R Collection Letter$")
    click_du(s, window, 20, 81, 449)  # the check box (14,76 150x10 of 449 units)
    click_du(s, window, 205, 81, 449)  # its amount (170,76 70x10)
    s.type("123456789012345.67")
    s.key("Tab")
    refused_and_told(s, window)
    click_du(s, window, 315, 280, 449)  # Cancel (290,272 50x16)
    s.wait_gone("^Print A/R Collection Letter$")
    if "123456789012345" in settings_text(s):
        raise Failure("the refused amount was saved:\n" + settings_text(s))


def case_alignment_offsets_refused_and_cancelled(s):
    """Make Adjustments to Form Printing: "-11x" loses its letter at the key and -11 is refused as
    beyond -10 to 10, "3-45" as no number, each with a message; Cancel then closes the window with
    the refused text still in it, saving nothing."""
    s.run_from_main("Make Adjustments to Form Printing")
    window = s.wait_window("^Make Adjustments to Form Printing$")
    for typed in ("-11x", "3-45"):
        s.key("ctrl+a")
        s.xdo("type", "--delay", "40", "--", typed)
        s.key("Tab")
        refused_and_told(s, window)
    click_du(s, window, 198, 103, 235)  # Cancel (168,96 60x14 of 235 units)
    s.wait_gone("^Make Adjustments to Form Printing$")
    if "LEFT" in settings_text(s):
        raise Failure("Cancel saved the offsets:\n" + settings_text(s))


def case_refusal_told_once_on_a_click_away(s):
    """Make Adjustments to Form Printing: "3-45" in the first offset, left by a click into the
    second, is refused with one message; the keyboard stays in the refused offset, so "4" typed
    after it replaces the text there and the click into the second now leaves it."""
    s.run_from_main("Make Adjustments to Form Printing")
    window = s.wait_window("^Make Adjustments to Form Printing$")
    s.key("ctrl+a")
    s.xdo("type", "--delay", "40", "--", "3-45")
    click_du(s, window, 190, 33, 235)  # the second offset (170,28 40x10 of 235 units)
    refused_and_told(s, window)
    if s.windows("^Invalid Entry$"):
        raise Failure("the refusal was told a second time")
    s.key("ctrl+a")
    s.type("4")
    click_du(s, window, 190, 33, 235)
    s.key("ctrl+a")
    s.type("2")
    click_du(s, window, 190, 15, 235)  # back to the first: both offsets are numbers now
    click_du(s, window, 198, 103, 235)  # Cancel (168,96 60x14)
    try:
        s.wait_gone("^Make Adjustments to Form Printing$", timeout=30)
    except Failure:
        raise Failure("the window stayed open; shown: %s" % s.titles())


def open_work_window(s):
    """The reconciliation work window of 1010-00 with its items loaded."""
    s.run_from_main("Account Reconciliation")
    s.wait_window("^Check Reconciliation$")
    s.type("06/28/2024")
    s.key("alt+o")
    work = s.wait_window("^Account Reconciliation For Period Ending 06/28/24$")
    s.type("1010-00")
    s.key("Tab")
    wait_for("the account's items loaded", lambda: s.query("SELECT COUNT(*) FROM CHECKREC1")[0][0])
    return work


def open_adjustments(s):
    """The adjustments of 1010-00, opened from its reconciliation work window."""
    open_work_window(s)
    s.key("alt+a")
    return s.wait_window("^Other Transactions To Be Added$")


def window_pixels(s, window):
    """The window's pixels as xwd reads them."""
    return subprocess.run(["xwd", "-silent", "-id", window], env=s.env, capture_output=True,
                          timeout=30, check=True).stdout


def key_then_wait_drawn(s, window, what, *keys):
    """Presses the keys, then waits until the window is drawn anew (a list's new row and its
    editor shown), as a person looks before typing into it: keys typed before the editor is there
    would go to the list instead."""
    before = window_pixels(s, window)
    s.key(*keys)
    wait_for(what, lambda: window_pixels(s, window) != before)


def insert_adjustment(s, description):
    """Insert, then a row of 06/15/24, 25.00 to 2000-00 in post month 6, written by Return."""
    window = s.wait_window("^Other Transactions To Be Added$")
    key_then_wait_drawn(s, window, "the inserted row's editor", "alt+i")
    s.type("06/15/24")
    s.key("Tab")
    s.type(description)
    s.key("Tab", "Tab")  # no check number
    s.type("25.00")
    s.key("Tab", "Tab")  # no decrease
    s.type("2000-00")
    s.key("Tab")
    s.type("6")  # the post month's drop-down finds 6
    s.key("Return")
    wait_for("the inserted row", lambda: s.query("SELECT COUNT(*) FROM CHECKRECADJ")[0][0])


def case_adjustment_rows_written_when_left(s):
    """Other Transactions To Be Added: Return in the date completes a changed row, and so do a
    click on the window beside the list and Close with the row in edit; the dates typed are in
    CHECKRECADJ each time."""
    window = open_adjustments(s)
    insert_adjustment(s, "Bank service fee")

    def dated(iso, how):
        want = [(day_number(iso), 2500, 6)]
        try:
            wait_for("the row written by " + how,
                     lambda: s.query("SELECT DATE, DEBITAMT, POSTMONTH FROM CHECKRECADJ") == want)
        except Failure:
            raise Failure("after %s the row reads %r, not %r" % (
                how, s.query("SELECT DATE, DEBITAMT, POSTMONTH FROM CHECKRECADJ"), want))

    key_then_wait_drawn(s, window, "the date's editor", "alt+a")  # Ch&ange: the date's editor
    s.type("06/12/24")
    s.key("Return")
    dated("2024-06-12", "Return")
    key_then_wait_drawn(s, window, "the date's editor", "alt+a")
    s.type("06/11/24")
    click_du(s, window, 150, 207, 500)  # the window below the sheet, beside every control
    dated("2024-06-11", "a click on the window")
    key_then_wait_drawn(s, window, "the date's editor", "alt+a")
    s.type("06/10/24")
    click_du(s, window, 422, 207, 500)  # Cl&ose (400,200 44x14 of 500 units)
    s.wait_gone("^Other Transactions To Be Added$")
    dated("2024-06-10", "Close")


def case_adjustment_cells_typed_over(s):
    """Other Transactions To Be Added: a row inserted, then changed in place. The date opens as
    06/15/24 and selected, Alt+Down opens its Calendar; the amount opens selected, so "30" replaces
    25.00, and "25.0030" is refused with a message; the post month is picked from its drop-down."""
    window = open_adjustments(s)
    insert_adjustment(s, "Bank fee")
    key_then_wait_drawn(s, window, "the changed row's editor", "alt+a")  # Ch&ange
    s.key("alt+Down")
    s.wait_window("^Calendar$")
    s.key("Escape")  # no date chosen: the editor keeps the row's date
    s.wait_gone("^Calendar$")
    s.type("06/20/24")
    s.key("Tab", "Tab", "Tab")  # the description and the check number as they are
    s.type("25.0030")
    s.key("Tab")
    refused_and_told(s, window)
    s.key("ctrl+a")
    s.type("30")
    s.key("Tab", "Tab", "Tab")
    s.key("Down")  # the post month after 6
    s.key("Return")
    want = [(day_number("2024-06-20"), 3000, 7)]
    rows = []

    def changed():
        rows[:] = s.query("SELECT DATE, DEBITAMT, POSTMONTH FROM CHECKRECADJ")
        return rows == want

    try:
        wait_for("the changed row", changed)
    except Failure:
        raise Failure("the changed row reads %r, not %r" % (rows, want))


def spooled(s):
    """The print jobs written to the data folder's spool (no printer is set up here)."""
    spool = os.path.join(s.data, "PRINTSPOOL")
    return sorted(os.listdir(spool)) if os.path.isdir(spool) else []


def case_main_list_starts_only_what_was_named(s):
    """The main list: a greyed item's name typed and Return start nothing, neither it nor the
    next item (a statement run printed every customer that way); the reports whose choices come
    from a criteria window are greyed. What is typed next and Return open what it names."""
    for shown in ("Check Reconciliation", "Customer statements on form D",
                  "Preliminary statement report", "Detail Check Register"):
        s.run_from_main(shown)
    s.run_from_main("Enter/Modify Locations")
    s.wait_window("^Enter/Modify Locations$")
    others = [t for t in s.titles() if t not in ("QEV", "Enter/Modify Locations")]
    if others or spooled(s):
        raise Failure("a greyed item started something: windows %r, print jobs %r"
                      % (others, spooled(s)))
    s.key("alt+o")
    s.wait_gone("^Enter/Modify Locations$")


def committed(s, how):
    """OK commits when the ending balance taken is the cleared balance: the report is offered."""
    s.key("alt+o")
    try:
        s.wait_window("^Preview Report$", timeout=60)
    except Failure:
        raise Failure("OK after %s did not commit: the ending balance was not taken; shown: %s"
                      % (how, s.titles()))
    s.key("Escape")
    s.wait_gone("^Account Reconciliation For Period Ending")
    rows = s.query("SELECT BEGINNINGBALANCE FROM CHECKRECBANK WHERE ACCOUNT = '1010-00'")
    if rows != [(8512345,)]:
        raise Failure("after %s the account's balance is %r" % (how, rows))


def case_ending_balance_taken_by_a_tab_click(s):
    """Account Reconciliation: "3-45" typed as the Statement Ending Balance and left by a click on
    the Deposits tab is refused with one message; the cleared balance typed over it and left by
    that click is taken (OK then commits)."""
    work = open_work_window(s)
    click_du(s, work, 600, 91, 641)  # the ending balance (530,86 100x10 of 641 units)
    s.xdo("type", "--delay", "40", "--", "3-45")
    click_du(s, work, 110, 42, 641)  # "Deposits and Other Transactions" (the sheet at 6,36)
    refused_and_told(s, work)
    if s.windows("^Invalid Entry$"):
        raise Failure("the refusal was told a second time")
    s.key("ctrl+a")
    s.type("85123.45")
    click_du(s, work, 110, 42, 641)
    committed(s, "a click on the tab")


def case_ending_balance_taken_by_a_tab_mnemonic(s):
    """Account Reconciliation: the cleared balance typed as the Statement Ending Balance and left
    by the Deposits tab's access key (Alt+S) is taken: OK then commits."""
    work = open_work_window(s)
    click_du(s, work, 600, 91, 641)
    s.type("85123.45")
    s.key("alt+s")
    committed(s, "Alt+S")


def case_untouched_adjustment_row_not_written(s):
    """Other Transactions To Be Added: Insert, then Return with the date empty is refused without
    a message (the date is required) and keeps the new row in edit; a click below the rows then
    takes the untouched row away. No row is written, however often Return is pressed."""
    window = open_adjustments(s)
    s.key("alt+i")
    s.key("Return")
    click_du(s, window, 150, 207, 500)  # the window below the sheet, beside every control
    s.key("alt+i")
    s.key("Escape")
    s.key("alt+o")  # Cl&ose, by the keyboard
    s.wait_gone("^Other Transactions To Be Added$")
    rows = s.query("SELECT DATE, DEBITAMT, POSTMONTH FROM CHECKRECADJ")
    if rows:
        raise Failure("untouched new rows were written: %r" % rows)


def case_empty_adjustment_date_keeps_the_editor(s):
    """Other Transactions To Be Added, under a window manager: Insert, then Return and Tab with the
    date empty are refused without a message box, the keyboard staying in the date's editor: the
    date typed next is the row's date and the rest of the row follows it, and Return then writes
    the row."""
    window = open_adjustments(s)
    key_then_wait_drawn(s, window, "the inserted row's editor", "alt+i")
    s.key("Return")
    s.key("Tab")
    s.type("06/15/24")
    s.key("Tab")
    s.type("Dated late")
    s.key("Tab", "Tab")  # no check number
    s.type("25.00")
    s.key("Tab", "Tab")  # no decrease
    s.type("2000-00")
    s.key("Tab")
    s.type("6")
    s.key("Return")
    want = [(day_number("2024-06-15"), "DATED LATE", 2500, 6)]
    rows = []

    def written():
        rows[:] = s.query("SELECT DATE, UPPER(TRIM(DESCRIPTION)), DEBITAMT, POSTMONTH FROM "
                          "CHECKRECADJ")
        return bool(rows)

    try:
        wait_for("the dated row", written)
    except Failure:
        raise Failure("no row written; shown: %s" % s.titles())
    if s.windows("^Invalid Entry$"):
        raise Failure("the empty date was told in a message box")
    if rows != want:
        raise Failure("the row reads %r, not %r" % (rows, want))


def case_keyboard_after_confirm_delete(s):
    """Other Transactions To Be Added: a row inserted, then deleted by Alt+D and Yes in "Confirm
    Delete"; the keyboard is the window's again at once: Alt+I inserts, Alt+O closes."""
    open_adjustments(s)
    insert_adjustment(s, "Bank fee")
    s.key("alt+d")
    s.wait_window("^Confirm Delete$")
    s.key("alt+y")
    s.wait_gone("^Confirm Delete$")
    wait_for("the row deleted", lambda: s.query("SELECT COUNT(*) FROM CHECKRECADJ")[0][0] == 0)
    s.key("alt+o")
    try:
        s.wait_gone("^Other Transactions To Be Added$", timeout=30)
    except Failure:
        raise Failure("Alt+O did not reach the window after Confirm Delete (%r has the keyboard)"
                      % s.focused_title())


def case_refused_cell_told_once_on_a_tab_click(s):
    """Select States: "ABCDEFGH" typed into a new row's two-character code and left by a click on
    the "State Name" tab is refused with one message."""
    s.run_from_main("Select States")
    window = s.wait_window("^Select States$")
    s.key("alt+i")
    s.type("ABCDEFGH")
    click_du(s, window, 60, 10, 160)  # "State Name", the second tab of the sheet at 4,4
    refused_and_told(s, window)
    s.key("Escape")  # the row in edit goes
    s.key("Escape")  # and the window
    try:
        s.wait_gone("^Select States$", timeout=30)
    except Failure:
        raise Failure("Select States stayed open (a second message?); shown: %s" % s.titles())


def close_box(s, window):
    """The window's close box, as a window manager passes it on: WM_DELETE_WINDOW sent to it."""
    import ctypes
    import ctypes.util

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                    ("data", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(s.env["DISPLAY"].encode())
    if not display:
        raise Failure("cannot open the display to send the close box")
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window)
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)
    time.sleep(0.3)


def told_once(s, window, how):
    """One box tells why the value was refused; none follows it."""
    try:
        s.wait_window("^Invalid Entry$", timeout=30)
    except Failure:
        raise Failure("%s: the value was not refused; shown: %s" % (how, s.titles()))
    s.key("Return")
    try:
        s.wait_gone("^Invalid Entry$", timeout=30)
    except Failure:
        raise Failure("%s: the refusal was told a second time" % how)
    s.xdo("windowfocus", "--sync", window)
    if s.windows("^Invalid Entry$"):
        raise Failure("%s: the refusal was told a second time" % how)


def case_close_box_saves_the_typed_image(s):
    """A/R Print Statements: "LOGO1.PNG" typed in Image and the window closed by its close box
    is saved as the form D logo, as the window saves it at every closing."""
    s.run_from_main("A/R Print Statements")
    window = s.wait_window("^A/R Print Statements$")
    click_du(s, window, 320, 65, 466)  # Image (270,60 100x10 of 466 units)
    s.key("ctrl+a")
    s.type("LOGO1.PNG")
    close_box(s, window)
    s.wait_gone("^A/R Print Statements$")
    with open(os.path.join(s.data, "PROGRAM", "FORMD.INI"), errors="replace") as f:
        text = f.read()
    if "IMAGENAME=LOGO1.PNG" not in text.replace(" ", ""):
        raise Failure("FORMD.INI after the close box: %r" % text)


def case_close_box_refuses_a_bad_balance_once(s):
    """Account Reconciliation: "3-45" typed as the Statement Ending Balance and the close box:
    one refusal, and the window stays with the keyboard in the balance, so the cleared balance
    typed over it commits."""
    work = open_work_window(s)
    click_du(s, work, 600, 91, 641)  # the ending balance (530,86 100x10 of 641 units)
    s.xdo("type", "--delay", "40", "--", "3-45")
    close_box(s, work)
    told_once(s, work, "the close box")
    s.key("ctrl+a")
    s.type("85123.45")
    committed(s, "the close box refused")


def case_list_row_click_refuses_once(s):
    """Account Reconciliation: "3-45" typed as the Statement Ending Balance and a click on a row
    of the payments list, on its tick column too: one refusal each; the cleared balance typed
    over it then commits."""
    work = open_work_window(s)
    # Another row each time (the list at 10,52 390x130): a row's description, then a tick box.
    for x, y in ((200, 90), (16, 100)):
        click_du(s, work, 600, 91, 641)
        s.key("ctrl+a")
        s.xdo("type", "--delay", "40", "--", "3-45")
        click_du(s, work, x, y, 641)
        told_once(s, work, "a click on a row at %d,%d" % (x, y))
    s.key("ctrl+a")
    s.type("85123.45")
    committed(s, "a row clicked")


def case_click_beside_takes_or_refuses(s):
    """Account Reconciliation: "3-45" typed as the Statement Ending Balance and a click on the
    window beside the controls is refused once; the cleared balance typed over it and a click
    beside is judged on its own text (no box) and commits."""
    work = open_work_window(s)
    click_du(s, work, 600, 91, 641)
    s.xdo("type", "--delay", "40", "--", "3-45")
    click_du(s, work, 500, 285, 641)  # nothing is drawn there
    told_once(s, work, "a click beside the controls")
    s.key("ctrl+a")
    s.type("85123.45")
    click_du(s, work, 500, 285, 641)
    committed(s, "a click beside the controls")


def case_cancelled_lookup_stops_the_transfer(s):
    """Transfer A/R Closed Invoices to History: Customer Code C000001 through ZZZ and Alt+T open
    "Select a Customer" for ZZZ; Escape there gives the transfer up (nothing moves) and leaves
    the keyboard in the through code."""
    before = s.query("SELECT COUNT(*) FROM AR07OPENITEM")[0][0]
    s.run_from_main("Transfer A/R Closed")
    window = s.wait_window("^Transfer A/R Closed Invoices to History$")
    click_du(s, window, 115, 93, 388)  # Customer Code (90,88 50x10 of 388 units)
    s.key("ctrl+a")
    s.type("C000001")
    click_du(s, window, 219, 93, 388)  # through (194,88 50x10)
    s.key("ctrl+a")
    s.type("ZZZ")
    s.key("alt+t")
    s.wait_window("^Select a Customer$")
    s.key("Escape")
    s.wait_gone("^Select a Customer$")
    s.wait_window("^Transfer A/R Closed Invoices to History$")
    if s.windows("^Select a Customer$"):
        raise Failure("the customer list opened a second time")
    s.key("Escape")  # Cancel
    s.wait_gone("^Transfer A/R Closed Invoices to History$")
    after = s.query("SELECT COUNT(*) FROM AR07OPENITEM")[0][0]
    if after != before:
        raise Failure("open items %d -> %d: the transfer ran after the lookup was cancelled"
                      % (before, after))


def case_unknown_state_and_ok_one_list(s):
    """Update Location Information: a state not on file and Alt+O open "Select States" once;
    Escape there keeps the form open with the keyboard in State, where a state on file typed over
    it is saved by Alt+O."""
    s.run_from_main("Enter/Modify Locations")
    s.wait_window("^Enter/Modify Locations$")
    s.key("alt+i")
    form = s.wait_window("^Update Location Information$")
    s.type("ZZ8")
    s.key("Tab")
    s.type("Second Depot")
    s.key("Tab", "Tab", "Tab")  # Address 1, Address 2, City
    s.type("Salem")
    s.key("Tab")
    s.type("QQ")
    s.key("alt+o")
    s.wait_window("^Select States$")
    s.key("Escape")
    s.wait_gone("^Select States$")
    s.wait_window("^Update Location Information$", timeout=30)
    if s.windows("^Select States$"):
        raise Failure("Select States opened a second time")
    s.xdo("windowfocus", "--sync", form)
    s.key("ctrl+a")
    s.type("OR")
    s.key("alt+o")
    s.wait_gone("^Update Location Information$")
    rows = s.query("SELECT TRIM(CITY), STATE FROM IN03LOCATION WHERE LOCATION = 'ZZ8'")
    if rows != [("Salem", "OR")]:
        raise Failure("the new location reads %r" % rows)


def case_bank_account_kept_by_a_closed_list_saved_by_ok(s):
    """Update the Bank Accounts and the add-on's bank account form, under a window manager:
    9999-77 (not in the chart) and Tab open "Select General Ledger  Accounts"; Escape there keeps
    the account, and Alt+O saves it as typed without opening the list again."""
    for shown, account_table in (("Update Bank Accounts", "CHECKRECBANK"),
                                 ("Enter/Modify Bank Account Balances", "ZKQUINDLEBANK")):
        s.run_from_main(shown)
        s.wait_window("^%s$" % shown)
        s.key("alt+i")
        s.wait_window("^Account Will Be Added$")
        s.type("9999-77")
        s.key("Tab")
        s.wait_window("^Select General Ledger  Accounts$", timeout=30)
        s.key("Escape")
        s.wait_gone("^Select General Ledger  Accounts$")
        s.wait_window("^Account Will Be Added$")
        s.key("alt+o")
        saved = lambda: s.query("SELECT COUNT(*) FROM %s WHERE TRIM(ACCOUNT) = '9999-77'"
                                % account_table)[0][0]
        try:
            wait_for("the account saved", lambda: saved() or s.windows("^Select General Ledger"))
        except Failure:
            raise Failure("OK saved nothing; shown: %s" % s.titles())
        if s.windows("^Select General Ledger  Accounts$"):
            raise Failure("OK opened the account list again (%s)" % shown)
        s.wait_gone("^Account Will Be Added$")
        s.wait_window("^%s$" % shown)
        s.key("alt+o")  # Cl&ose
        s.wait_gone("^%s$" % shown)


def case_second_alt_t_after_a_closed_list_checks_the_range(s):
    """Transfer A/R Closed Invoices to History: through "X" (no such customer, no start code) and
    Alt+T open "Select a Customer"; Escape there gives that Alt+T up. The code kept is the user's:
    Alt+T again opens no list but gives the transfer's own check, "Please Enter Complete Range for
    Customer Code." (QEV Accounts Receivable), and nothing is transferred."""
    before = s.query("SELECT COUNT(*) FROM AR07OPENITEM")[0][0]
    s.run_from_main("Transfer A/R Closed")
    window = s.wait_window("^Transfer A/R Closed Invoices to History$")
    click_du(s, window, 219, 93, 388)  # through
    s.key("ctrl+a")
    s.type("X")
    s.key("alt+t")
    s.wait_window("^Select a Customer$", timeout=30)
    s.key("Escape")
    s.wait_gone("^Select a Customer$")
    s.wait_window("^Transfer A/R Closed Invoices to History$")
    s.key("alt+t")
    try:
        s.wait_window("^QEV Accounts Receivable$", timeout=30)
    except Failure:
        raise Failure("the second Alt+T gave no message; shown: %s" % s.titles())
    if s.windows("^Select a Customer$"):
        raise Failure("the second Alt+T opened the customer list again")
    s.key("Return")
    s.wait_gone("^QEV Accounts Receivable$")
    s.wait_window("^Transfer A/R Closed Invoices to History$")
    s.key("Escape")  # Cancel
    s.wait_gone("^Transfer A/R Closed Invoices to History$")
    after = s.query("SELECT COUNT(*) FROM AR07OPENITEM")[0][0]
    if after != before:
        raise Failure("open items %d -> %d: the transfer ran on an incomplete range"
                      % (before, after))


def case_second_return_leaves_an_account_kept_by_a_closed_list(s):
    """Items in Transit Report: 9999-99 and Return open "Select Bank Account"; Escape there keeps
    the account typed with the keyboard in it. It is the user's: Return again opens no list."""
    s.run_from_main("Items in Transit Report")
    s.wait_window("^Items in Transit Report$")
    s.type("9999-99")
    s.key("Return")
    s.wait_window("^Select Bank Account$", timeout=30)
    s.key("Escape")
    s.wait_gone("^Select Bank Account$")
    s.wait_window("^Items in Transit Report$")
    s.key("Return", "Escape")
    try:  # a list opened again would take the Escape and keep the window
        s.wait_gone("^Items in Transit Report$", timeout=30)
    except Failure:
        raise Failure("the second Return did not leave the account; shown: %s" % s.titles())
    if s.windows("^Select Bank Account$"):
        raise Failure("the second Return opened the account list again")
    if spooled(s) or s.windows("^Preview Report$"):
        raise Failure("the report ran")


def case_tick_box_click_after_a_typed_balance_ticks_the_row(s):
    """Account Reconciliation: "257" typed as the Statement Ending Balance and a click on a row's
    tick box take the balance and tick the row, one gesture: the tag is saved with the work."""
    work = open_work_window(s)
    click_du(s, work, 600, 91, 641)  # the ending balance
    s.type("257")
    click_du(s, work, 16, 100, 641)  # a tick box of the payments list (at 10,52)
    s.key("Escape")
    s.wait_window("^Save\\?$")
    s.key("Tab", "space")  # OK (Cancel is the default): the reconciliation is saved
    s.wait_gone("^Account Reconciliation For Period Ending")
    ticked = s.query("SELECT COUNT(*) FROM CHECKREC1 WHERE CLEAR = 1")[0][0]
    if ticked != 1:
        raise Failure("%d rows ticked after the click on a tick box" % ticked)


def wheel_du(s, window, x, y, width_du):
    """One notch of the wheel, down, at (x, y) dialog units of the window."""
    wx, wy, ww, _ = s.geometry(window)
    scale = ww / width_du
    s.xdo("mousemove", "--sync", str(wx + int(x * scale)), str(wy + int(y * scale)))
    s.xdo("click", "5")
    s.xdo("mousemove", "1279", "1023")


def case_wheel_over_the_payments_list_takes_the_typed_balance(s):
    """Account Reconciliation: the cleared balance typed as the Statement Ending Balance, then the
    wheel over the payments list: the balance is taken before the list scrolls (OK then commits);
    "3-45" typed there and the wheel: one refusal, and the list does not take the keyboard."""
    work = open_work_window(s)
    click_du(s, work, 600, 91, 641)  # the ending balance (530,86 100x10 of 641 units)
    s.xdo("type", "--delay", "40", "--", "3-45")
    wheel_du(s, work, 200, 100, 641)  # over the payments list (10,52 390x130)
    told_once(s, work, "the wheel over the list")
    s.key("ctrl+a")
    s.type("85123.45")
    wheel_du(s, work, 200, 100, 641)
    committed(s, "the wheel over the list")


def case_date_box_unticked_with_the_date_empty(s):
    """Transfer A/R Closed Invoices to History: " Transfer Only If Date Is Older Than" ticked, Tab
    into its empty date and a click on the box again: the box unticks without the Calendar, and
    Transfer runs with no cut-off date asked for."""
    s.run_from_main("Transfer A/R Closed")
    window = s.wait_window("^Transfer A/R Closed Invoices to History$")
    click_du(s, window, 20, 131, 388)  # the check box (14,126)
    s.key("Tab")  # into the date
    click_du(s, window, 20, 131, 388)
    s.key("alt+t")
    try:
        s.wait_window("^Finished$", timeout=60)  # "Transfer Complete"
    except Failure:
        raise Failure("the transfer did not run after the box was unticked; shown: %s" % s.titles())
    if s.windows("^Calendar$"):
        raise Failure("the Calendar opened")
    s.key("Return")


def case_tab_from_the_classes_list_follows_the_control_numbers(s):
    """Enter/Modify Classes: Tab from the list goes through the buttons in the order of their
    numbers, Delete, Change, Insert, Close (Select is hidden outside a selection): Return after
    the fourth Tab closes the window."""
    s.run_from_main("Enter/Modify Classes")
    s.wait_window("^Enter/Modify Classes$")
    s.key("Tab", "Tab", "Tab", "Tab")
    s.key("Return")
    try:
        s.wait_gone("^Enter/Modify Classes$", timeout=30)
    except Failure:
        raise Failure("the fourth Tab from the list did not reach Close")


def case_tab_through_the_empty_transfer_date_opens_the_picker(s):
    """Transfer A/R Closed Invoices to History: " Transfer Only If Date Is Older Than" ticked and
    Tab through its empty date open the date picker; cancelled, the keyboard stays in the date, and
    Tab opens it again."""
    s.run_from_main("Transfer A/R Closed")
    window = s.wait_window("^Transfer A/R Closed Invoices to History$")
    click_du(s, window, 20, 131, 388)  # the check box (14,126)
    s.key("Tab")  # into the date
    for turn in ("first", "second"):
        s.key("Tab")
        try:
            s.wait_window("^Calendar$", timeout=30)
        except Failure:
            raise Failure("the %s Tab through the empty date opened no picker; shown: %s"
                          % (turn, s.titles()))
        s.key("Escape")
        s.wait_gone("^Calendar$")
        s.wait_window("^Transfer A/R Closed Invoices to History$")
    s.key("Escape")
    s.wait_gone("^Transfer A/R Closed Invoices to History$")


CASES = [
    ("process_window_not_offered", case_process_window_not_offered),
    ("transfer_criteria_window_opens", case_transfer_criteria_window_opens),
    ("threaded_window_takes_input", case_threaded_window_takes_input),
    ("form_focus_on_open", case_form_focus_on_open),
    ("period_date_mnemonic", case_period_date_mnemonic),
    ("ending_balance_tab", case_ending_balance_tab),
    ("windows_open_over_their_opener", case_windows_open_over_their_opener),
    ("clicked_balance_typed_over", case_clicked_balance_typed_over),
    ("clicked_date_and_ending_balance_typed_over", case_clicked_date_and_ending_balance_typed_over),
    ("letter_text_stops_at_its_width", case_letter_text_stops_at_its_width),
    ("letter_amount_held_to_its_size", case_letter_amount_held_to_its_size),
    ("alignment_offsets_refused_and_cancelled", case_alignment_offsets_refused_and_cancelled),
    ("adjustment_cells_typed_over", case_adjustment_cells_typed_over),
    ("refusal_told_once_on_a_click_away", case_refusal_told_once_on_a_click_away),
    ("adjustment_rows_written_when_left", case_adjustment_rows_written_when_left),
    ("main_list_starts_only_what_was_named", case_main_list_starts_only_what_was_named),
    ("ending_balance_taken_by_a_tab_click", case_ending_balance_taken_by_a_tab_click),
    ("ending_balance_taken_by_a_tab_mnemonic", case_ending_balance_taken_by_a_tab_mnemonic),
    ("untouched_adjustment_row_not_written", case_untouched_adjustment_row_not_written),
    ("keyboard_after_confirm_delete", case_keyboard_after_confirm_delete),
    ("refused_cell_told_once_on_a_tab_click", case_refused_cell_told_once_on_a_tab_click),
    ("close_box_saves_the_typed_image", case_close_box_saves_the_typed_image),
    ("close_box_refuses_a_bad_balance_once", case_close_box_refuses_a_bad_balance_once),
    ("list_row_click_refuses_once", case_list_row_click_refuses_once),
    ("click_beside_takes_or_refuses", case_click_beside_takes_or_refuses),
    ("cancelled_lookup_stops_the_transfer", case_cancelled_lookup_stops_the_transfer),
    ("unknown_state_and_ok_one_list", case_unknown_state_and_ok_one_list),
    ("unknown_state_and_ok_one_list_under_a_window_manager", case_unknown_state_and_ok_one_list),
    ("bank_account_kept_by_a_closed_list_saved_by_ok",
     case_bank_account_kept_by_a_closed_list_saved_by_ok),
    ("empty_adjustment_date_keeps_the_editor", case_empty_adjustment_date_keeps_the_editor),
    ("second_alt_t_after_a_closed_list_checks_the_range",
     case_second_alt_t_after_a_closed_list_checks_the_range),
    ("second_return_leaves_an_account_kept_by_a_closed_list",
     case_second_return_leaves_an_account_kept_by_a_closed_list),
    ("tick_box_click_after_a_typed_balance_ticks_the_row",
     case_tick_box_click_after_a_typed_balance_ticks_the_row),
    ("tab_from_the_classes_list_follows_the_control_numbers",
     case_tab_from_the_classes_list_follows_the_control_numbers),
    ("tab_through_the_empty_transfer_date_opens_the_picker",
     case_tab_through_the_empty_transfer_date_opens_the_picker),
    ("wheel_over_the_payments_list_takes_the_typed_balance",
     case_wheel_over_the_payments_list_takes_the_typed_balance),
    ("date_box_unticked_with_the_date_empty", case_date_box_unticked_with_the_date_empty),
]


# The cases run with a window manager.
UNDER_WINDOW_MANAGER = {
    "unknown_state_and_ok_one_list_under_a_window_manager",
    "bank_account_kept_by_a_closed_list_saved_by_ok",
    "empty_adjustment_date_keeps_the_editor",
}


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    qev = os.path.abspath(sys.argv[1])
    chosen = set(sys.argv[2:])
    missing = [p for p in ("Xvfb", "xdotool") if not shutil.which(p)]
    if missing:
        print("SKIPPED: %s not installed (scripts/install-deps installs them)" % " and ".join(missing))
        return SKIPPED
    server = XServer()
    problem = server.start()
    if problem:
        print("SKIPPED: cannot start an X server: %s" % problem)
        return SKIPPED
    failed = []
    seeded = tempfile.mkdtemp(prefix="qev-xvfb-seed-")
    try:
        # One demo company for the run; each case works on its own copy.
        subprocess.run([qev, "--today", TODAY, "seed", os.path.join(seeded, "data")], check=True,
                       env=session_env(server.display), stdout=subprocess.DEVNULL)
        for name, case in CASES:
            if chosen and name not in chosen:
                continue
            managed = name in UNDER_WINDOW_MANAGER
            if managed and not shutil.which("openbox"):
                print("SKIP %s: openbox not installed (scripts/install-deps installs it)" % name)
                continue
            work = tempfile.mkdtemp(prefix="qev-xvfb-")
            session = None
            wm = WindowManager(server.display) if managed else None
            started = time.time()
            try:
                if wm:
                    wm.start(work)
                session = Session(qev, server.display, work, os.path.join(seeded, "data"))
                session.start()
                case(session)
                print("PASS %s (%.1fs)" % (name, time.time() - started))
            except (Failure, subprocess.SubprocessError, sqlite3.Error) as e:
                print("FAIL %s: %s" % (name, e))
                failed.append(name)
                if session:
                    # Stopped first, so that all it wrote (an abort's last words too) is in.
                    session.close()
                    tail = session.output()
                    print("  qev said:\n" + tail if tail else "  qev said nothing")
            finally:
                if session:
                    session.close()
                if wm:
                    wm.stop()
                shutil.rmtree(work, ignore_errors=True)
    finally:
        server.stop()
        shutil.rmtree(seeded, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
