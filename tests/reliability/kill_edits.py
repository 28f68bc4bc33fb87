#!/usr/bin/env python3
"""Kill loop of edits: the real editor in a private X server types a mass one digit at a time,
is killed with SIGKILL a random 0-3 s after its first keystroke, and is started again; the
recovery it offers is taken ("Récupérer", the default button) and saved with Ctrl+S. Every
keystroke older than 1.5 s at the kill must be in the saved file.

Bounded in CI (--kills 3); run --kills 200 locally for the loss distribution. Prints one line
per kill and a summary: how many keystrokes were lost and how old the oldest lost one was."""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))

import handling as hf  # noqa: E402
from desktop import Display, Failure, Person, wait_until  # noqa: E402
from quintrel_e2e import BACKGROUND, CAPTION_OPENED, CLIENT_HEIGHT, FIRST_KIND  # noqa: E402

PROMISE = 1.5  # seconds: every keystroke older than this at the kill comes back
PACE = 0.1  # seconds between two keystrokes
MAX_TYPING = 3.0  # the kill comes a random time up to this after the first keystroke


class Editor:
    """One run of the program on `path`, in the world of `root` (home, state and cache)."""

    def __init__(self, program, path, root, display, log):
        self.path, self.person = path, Person(display)
        self.state = root / "state"
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(root / "home"),
            "XDG_STATE_HOME": str(self.state),
            "XDG_CACHE_HOME": str(root / "cache"),
            "XDG_CONFIG_HOME": str(root / "config"),
            "XDG_RUNTIME_DIR": str(root / "runtime"),
            "WINEPREFIX": str(root / "no-game"),
            "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "DISPLAY": display.name,
        }
        self.app = subprocess.Popen([program, str(path)], env=env, stdout=log,
                                    stderr=subprocess.STDOUT)

    def windows(self):
        if self.app.poll() is not None:
            raise Failure(f"the program ended with code {self.app.returncode}")
        return self.person.windows(self.app.pid)

    def window_titled(self, predicate, what):
        def found():
            for w in self.windows():
                if predicate(self.person.title(w) or ""):
                    return w
            return None
        return wait_until(found, what, timeout=30)

    def answer_recovery(self):
        box = self.window_titled(lambda t: t == "Quintrel", "the recovery question")
        wait_until(lambda: self.person.focused_window() == box, "the focus on the question")
        self.person.press("Return")  # "Récupérer" is the default button
        wait_until(lambda: box not in self.windows(), "the question to close")

    def main_window(self):
        self.window = self.window_titled(lambda t: t.startswith(CAPTION_OPENED),
                                         "the main window")
        x, y, _, height = self.person.geometry(self.window)
        self.origin = (x, y + height - CLIENT_HEIGHT)

        def focused():
            if self.person.focused_window() == self.window:
                return True
            self.click(*BACKGROUND)
            return False
        wait_until(focused, "the keyboard focus on the main window", interval=0.3)

    def click(self, x, y):
        self.person.click(self.origin[0] + x, self.origin[1] + y)

    tabs_to_mass = None  # found by the first run, kept for the next ones

    def focus_mass(self, mass):
        """From the tree's first kind to the list, then Tab to the field showing `mass`. Each
        copy tried on a control that is not an edit waits for its time-out, so the number of
        presses is found once."""
        self.click(*FIRST_KIND)
        self.person.press("Tab")
        if Editor.tabs_to_mass:
            self.person.press(*(["Tab"] * Editor.tabs_to_mass))
            if self.person.copy_focused() == mass:
                return
            raise Failure(f"the mass field does not show {mass!r}")
        for n in range(1, 13):
            self.person.press("Tab")
            if self.person.copy_focused() == mass:
                Editor.tabs_to_mass = n
                return
        raise Failure(f"no field shows the mass {mass!r}")

    def recoveries(self):
        return sorted((self.state / "quintrel" / "recuperation").glob("*.recup"))

    def kill(self):
        os.kill(self.app.pid, signal.SIGKILL)
        self.app.wait()

    def stop(self):
        if self.app.poll() is None:
            self.kill()


def mass_of(path, car):
    return hf.records(path.read_bytes())[(hf.CAR, car)][hf.MASS].decode()


def run(args):
    root = Path(tempfile.mkdtemp(prefix="quintrel-kill-edits-"))
    for folder in ("home", "no-game"):
        (root / folder).mkdir()
    (root / "runtime").mkdir(mode=0o700)
    path = root / "handling.dat"
    shutil.copyfile(args.stock, path)
    car = hf.plain_cars(hf.records(path.read_bytes()))[0]
    rng = random.Random(args.seed)
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    losses = []  # (keystrokes lost, age in seconds of the oldest lost one at the kill)
    display = Display()
    editor = None
    try:
        with open(out / "kill-edits.log", "wb") as log:
            typed = []  # (time, value after that keystroke) of the run killed last
            killed_at = 0.0
            for kill in range(args.kills + 1):
                before = mass_of(path, car)
                editor = Editor(args.program, path, root, display, log)
                offered = bool(editor.recoveries())
                if offered:
                    editor.answer_recovery()
                editor.main_window()
                if offered:
                    editor.person.press("ctrl+s")
                    wait_until(lambda: not editor.recoveries(), "the save", timeout=20)
                    after = mass_of(path, car)
                else:
                    after = before
                if typed:
                    values = [v for _, v in typed]
                    if after == values[-1]:
                        back = len(values)
                    elif after in values:
                        back = values.index(after) + 1
                    elif after == before:
                        back = 0
                    else:
                        raise Failure(f"kill {kill}: the mass {after!r} was never typed")
                    lost = typed[back:]
                    age = killed_at - lost[0][0] if lost else 0.0
                    losses.append((len(lost), age))
                    print(f"kill {kill}: {len(typed)} keystrokes, {len(lost)} lost, "
                          f"oldest lost {age:.2f} s before the kill", flush=True)
                    if age > PROMISE:
                        raise Failure(f"kill {kill}: a keystroke {age:.2f} s old was lost")
                if kill == args.kills:
                    break
                editor.focus_mass(after)
                editor.person.press("ctrl+a")
                # The first digit replaces the mass and differs from its first character, so no
                # value typed is the one saved before, and an empty recovery cannot pass.
                value = ""
                typed = []
                deadline = time.monotonic() + rng.uniform(0.0, MAX_TYPING)
                while True:
                    digit = str(rng.choice([d for d in range(1, 10) if value or str(d) != after[0]]))
                    editor.person.press(digit)
                    value += digit
                    typed.append((time.monotonic(), value))
                    if time.monotonic() >= deadline:
                        break
                    time.sleep(min(PACE, max(0.0, deadline - time.monotonic())))
                killed_at = time.monotonic()
                editor.kill()
                editor = None
    finally:
        if editor:
            editor.stop()
        display.close()
        shutil.rmtree(root, ignore_errors=True)
    summary(losses)


def summary(losses):
    if not losses:
        return
    ages = sorted(age for _, age in losses)
    counts = sorted(n for n, _ in losses)

    def q(values, p):
        return values[min(len(values) - 1, int(p * len(values)))]
    print(f"{len(losses)} kills; keystrokes lost: none in {counts.count(0)}, "
          f"median {q(counts, 0.5)}, max {counts[-1]}; age of the oldest lost keystroke: "
          f"median {q(ages, 0.5):.2f} s, 90th percentile {q(ages, 0.9):.2f} s, "
          f"max {ages[-1]:.2f} s (promise {PROMISE} s)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the quintrel executable")
    parser.add_argument("--stock", required=True, help="a handling file to edit a copy of")
    parser.add_argument("--out", required=True, help="folder for the program's output")
    parser.add_argument("--kills", type=int, default=3)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    args.program = str(Path(args.program).resolve())
    try:
        run(args)
    except Failure as e:
        print(f"failed: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
