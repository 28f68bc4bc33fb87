#!/usr/bin/env python3
"""The Windows build of Quintrel tried under Wine as a person would, on a private X server with
no window manager (so every key press follows a click that gives the window the keyboard).

The game's key is written with reg.exe in the 32-bit view, as the game's installer writes it,
naming a folder with an accent; the program, started without argument from its own folder,
finds and shows the game's file; a mass is typed and saved with Ctrl+S; the file on the Wine
drive then holds it in the editor's layout and keeps its attributes; a
screenshot is taken; Ctrl+F quits.

    windows_e2e.py --wine WINE --program DIR/quintrel.exe --stock FILE --screenshot PNG

Runs in the prefix $WINEPREFIX (made ready by the caller) and leaves the game's folder there.
"""

import argparse
import os
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree

import handling as hf
from desktop import Display, Failure, Person, wait_until
from quintrel_e2e import (BACKGROUND, CAPTION_OPENED, CLIENT_HEIGHT, CLIENT_WIDTH, FIRST_CAR_MASS,
                          FIRST_KIND, changed, check)

GAME_FOLDER = "C:\\Jeux vidéo\\Morvane"
GAME_FILE = GAME_FOLDER + "\\common\\data\\handling.dat"
TYPED_MASS = b"1234.5"


class Wine:
    def __init__(self, wine, env):
        self.wine, self.env = wine, env

    def run(self, *args):
        result = subprocess.run([self.wine, *args], env=self.env, capture_output=True, timeout=120)
        if result.returncode != 0:
            raise Failure(f"wine {' '.join(args)}: {result.stdout!r} {result.stderr!r}")
        return result.stdout.decode("utf-8", errors="replace")

    def attributes(self, name):
        """The letters attrib.exe prints before the file's name."""
        line = self.run("cmd", "/c", "attrib", name).strip().splitlines()[-1]
        return set(line[: line.index(":") - 1].replace(" ", ""))

    def wait_idle(self):
        subprocess.run([str(Path(self.wine).with_name("wineserver")), "-w"], env=self.env,
                       timeout=120, check=False)


class Editor:
    """The running program and its main window."""

    def __init__(self, wine, program, person):
        self.person = person
        self.app = subprocess.Popen([wine.wine, program.name], cwd=program.parent, env=wine.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_until(self._main_window, "the main window", timeout=60)
        x, y, width, height = person.geometry(self.window)
        # With no window manager, the X window is the client area and the menu bar above it.
        check(width == CLIENT_WIDTH, f"the main window is {width} pixels wide")
        self.origin = (x, y + height - CLIENT_HEIGHT)

    def _main_window(self):
        if self.app.poll() is not None:
            raise Failure(f"the program ended with code {self.app.returncode}")
        r = self.person._run("xdotool", "search", "--onlyvisible", "--name", "^Quintrel V",
                             check=False)
        found = [int(w) for w in r.stdout.split()]
        return found[0] if found else None

    def click(self, x, y):
        self.person.click(self.origin[0] + x, self.origin[1] + y)

    def caption(self):
        return self.person.title(self.window)

    def focus(self):
        """A click on the bare background: with no window manager, Wine gives the window the
        keyboard on a click (the X focus itself stays on the root, so there is nothing to
        wait for but the click's handling)."""
        self.click(*BACKGROUND)
        time.sleep(0.5)

    def tab_to(self, value, limit=12):
        for _ in range(limit):
            self.person.press("Tab")
            if self.person.copy_focused() == value:
                return
        raise Failure(f"no field shows {value!r} within {limit} presses of Tab")

    def close(self):
        if self.app.poll() is None:
            self.app.kill()
            self.app.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wine", required=True)
    parser.add_argument("--program", required=True, type=Path, help="quintrel.exe, installed")
    parser.add_argument("--stock", required=True, help="the stock handling file")
    parser.add_argument("--screenshot", required=True, help="where the picture goes")
    args = parser.parse_args()

    prefix = Path(os.environ["WINEPREFIX"])
    stock = Path(args.stock).read_bytes()
    cars = hf.plain_cars(hf.records(stock))
    game = hf.with_value(stock, hf.CAR, cars[0], hf.MASS, FIRST_CAR_MASS)
    game = game.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    game_file = prefix / "drive_c" / GAME_FILE[3:].replace("\\", "/")
    game_file.parent.mkdir(parents=True, exist_ok=True)
    game_file.write_bytes(game)

    display = Display()
    person = Person(display)
    env = dict(os.environ, DISPLAY=display.name)
    wine = Wine(args.wine, env)
    editor = None
    try:
        wine.run("reg", "add", "HKLM\\SOFTWARE\\Tamberlin Games\\Morvane", "/v", "InstallFolder",
                 "/d", GAME_FOLDER, "/reg:32", "/f")
        wine.run("cmd", "/c", "attrib", "+h", "+a", GAME_FILE)
        before = wine.attributes(GAME_FILE)
        # Wine keeps the hidden flag in an extended attribute, which not every file system
        # holds: the save must keep whatever the file had.
        check("A" in before, f"attrib did not set the archive attribute: {before}")
        wine.wait_idle()

        editor = Editor(wine, args.program, person)
        try:
            wait_until(lambda: editor.caption() == CAPTION_OPENED + "handling.dat",
                       "the game's file opened at start", timeout=30)
        except Failure:
            raise Failure(f"the caption is {editor.caption()!r}") from None
        editor.focus()
        editor.click(*FIRST_KIND)
        person.press("Tab")
        editor.tab_to(cars[0].decode())
        editor.tab_to(FIRST_CAR_MASS.decode())
        person.press("ctrl+a")
        person.type(TYPED_MASS.decode())
        person.press("ctrl+s")
        expected = hf.written(changed(hf.records(game), hf.CAR, cars[0], hf.MASS, TYPED_MASS),
                              shown=[cars[0]])
        try:
            wait_until(lambda: game_file.read_bytes() == expected, "the saved file", timeout=20)
        except Failure:
            raise Failure(f"the saved file: {hf.diff(game_file.read_bytes(), expected)}") from None
        after = wine.attributes(GAME_FILE)
        check(after == before, f"the save changed the attributes from {before} to {after}")
        time.sleep(1)  # the caption and the red marks drawn
        person.screenshot(args.screenshot)
        person.press("ctrl+f")
        try:
            editor.app.wait(30)
        except subprocess.TimeoutExpired:
            raise Failure("Ctrl+F did not quit") from None
        print("windows_e2e: the game's file found, edited, saved and the program quit")
        return 0
    except Failure as failure:
        person.screenshot(Path(args.screenshot).with_suffix(".failed.png"))
        print(f"windows_e2e: {failure}", file=sys.stderr)
        return 1
    finally:
        if editor:
            editor.close()
        display.close()


if __name__ == "__main__":
    sys.exit(main())
