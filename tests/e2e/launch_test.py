#!/usr/bin/env python3
"""scripts/launch on a machine without the game, as a newcomer's first scripts/run: the window
opens on a demonstration copy of the stock text in a scratch home, and a second run keeps an
edit made to that copy. Takes the window's picture (for the README's top screenshot).

    launch_test.py --launch scripts/launch --program build/app/quintrel --stock handling.dat
                   --out FOLDER
"""

import argparse
import os
import subprocess
import sys
import tempfile
import traceback
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree

from desktop import Display, Failure, Person, wait_until
from quintrel_e2e import leak_options


def check(condition, message):
    if not condition:
        raise Failure(message)


def run_once(args, home, display, person, out, name):
    """Starts scripts/launch, waits for the window, takes its picture, closes it with Ctrl+F;
    returns the window's caption."""
    runtime = Path(home) / "runtime"
    runtime.mkdir(mode=0o700, exist_ok=True)
    env = {"PATH": os.environ["PATH"], "HOME": home, "DISPLAY": display.name,
           "XDG_RUNTIME_DIR": str(runtime), "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "xcb",
           # Qt's and the X libraries' own leaks, for a build with the sanitizers.
           "LSAN_OPTIONS": leak_options(args.leak_suppressions)}
    with open(out / f"{name}.log", "wb") as log:
        app = subprocess.Popen([args.launch, args.program], env=env, stdout=log,
                               stderr=subprocess.STDOUT)
    try:
        window = wait_until(lambda: app.poll() is None and person.windows(app.pid),
                            "the window", timeout=30)[0]
        title = wait_until(lambda: (person.title(window) or "").endswith("handling.dat")
                           and person.title(window), "a caption naming the file", timeout=10)
        person.screenshot(str(out / f"{name}.png"), window)
        x, y, width, height = person.geometry(window)
        person.click(x + width - 9, y + height // 2)  # the bare background at the right
        person.press("ctrl+f")
        check(app.wait(15) == 0, "the program did not end cleanly")
        return title
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for option in ("--launch", "--program", "--stock", "--out", "--leak-suppressions"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    out = Path(args.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    stock = Path(args.stock).read_bytes()
    try:
        with tempfile.TemporaryDirectory(prefix="quintrel-launch-") as home, Display() as display:
            person = Person(display)
            demo = Path(home) / ".local/share/quintrel/demo/handling.dat"
            title = run_once(args, home, display, person, out, "first-run")
            check(title == "Quintrel V0.1  (par Ardemus) - Ouverture de : handling.dat",
                  f"first run: the caption is {title!r}")
            check(demo.read_bytes() == stock, "the demo copy is not the stock text")
            # The user's edit to the demo: the next run opens it as it is.
            edited = stock.replace(b"1040.0", b"1041.5", 1)
            demo.write_bytes(edited)
            run_once(args, home, display, person, out, "second-run")
            check(demo.read_bytes() == edited, "the second run overwrote the edited demo")
    except Exception:
        traceback.print_exc()
        return 1
    print("launch: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
