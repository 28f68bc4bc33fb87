#!/usr/bin/env python3
"""What a person waits for, timed from outside, as whole processes on a private X server:
start to first paint, peak memory, a click in the vehicle list to its repaint, Ctrl+S to the
file replaced on disk. Each figure of the editor is set against the same figure of a bare Qt
window (bench_fenetre_nue), run alternately with it.

    processus.py --quintrel PROG --nue PROG --inputs DIR [--runs N] [--quick] [--tsv FILE]

Both programs report their paints through the hook QUINTREL_MESURE (app/programme/MesureRendu.h): a line
"rendu NS" printed once a repaint is finished, NS being CLOCK_MONOTONIC, the clock of
time.monotonic_ns() here. Clicks and keys are real X input events sent through XTEST from this
process (no helper process is started inside a timed part).
"""

import argparse
import ctypes
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))
from desktop import Display  # noqa: E402

CLIENT_HEIGHT = 465  # both windows: a menu bar above a fixed client area
LIST_ROWS = ((16 + 40, 208 + 4), (16 + 40, 208 + 40))  # two rows of the vehicle list
QUIET_S = 0.3  # no paint for this long: the repaint is over


class Xtest:
    """Pointer and keyboard of one display, straight through libXtst."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for f in ("XFlush", "XCloseDisplay"):
            getattr(self.x11, f).argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display}")
        self.ctrl = self.x11.XKeysymToKeycode(self.dpy, 0xFFE3)  # Control_L
        self.s = self.x11.XKeysymToKeycode(self.dpy, ord("s"))

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        self.x11.XSync(self.dpy, 0)

    def click(self):
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x11.XFlush(self.dpy)

    def ctrl_s(self):
        for code, down in ((self.ctrl, 1), (self.s, 1), (self.s, 0), (self.ctrl, 0)):
            self.xtst.XTestFakeKeyEvent(self.dpy, code, down, 0)
        self.x11.XFlush(self.dpy)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


class Process:
    """One run of a program with the paint hook; started at once, time taken just before."""

    def __init__(self, program, args, env, cwd, mode):
        env = dict(env, QUINTREL_MESURE=mode)
        self.t0 = time.monotonic_ns()
        self.p = subprocess.Popen([program, *args], env=env, cwd=cwd, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL)
        self.buffer = b""
        self.mapped = None  # NS of the window mapped and exposed, once told

    def paint(self, timeout):
        """NS of the next paint, or None when none comes within timeout seconds."""
        fd = self.p.stdout.fileno()
        end = time.monotonic() + timeout
        while True:
            while b"\n" not in self.buffer:
                left = end - time.monotonic()
                if left <= 0 or not select.select([fd], [], [], left)[0]:
                    return None
                chunk = os.read(fd, 4096)
                if not chunk:
                    raise RuntimeError(f"{self.p.args[0]} ended before a paint")
                self.buffer += chunk
            line, self.buffer = self.buffer.split(b"\n", 1)
            quoi, ns = line.split()
            if quoi == b"rendu":
                return int(ns)
            self.mapped = int(ns)

    def last_paint(self, timeout=10):
        """NS of the last paint of a burst: paints until none comes for QUIET_S."""
        last = self.paint(timeout)
        if last is None:
            raise RuntimeError(f"{self.p.args[0]}: no repaint")
        while (ns := self.paint(QUIET_S)) is not None:
            last = ns
        return last

    def peak_kib(self):
        """Waits for the end and returns the peak resident size (ru_maxrss)."""
        self.p.stdout.close()
        _, _, usage = os.wait4(self.p.pid, 0)
        self.p.returncode = 0
        return usage.ru_maxrss

    def stop(self):
        self.p.terminate()
        self.peak_kib()


def window_origin(display, pid):
    """Top-left corner of the client area of the process's window."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display}
    for _ in range(200):
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                             capture_output=True).stdout.split()
        if ids:
            break
        time.sleep(0.05)
    wid = ids[0].decode()
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], env=env,
                         capture_output=True, check=True).stdout.decode()
    g = dict(line.split("=", 1) for line in out.split())
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=env, capture_output=True)
    return int(g["X"]), int(g["Y"]) + int(g["HEIGHT"]) - CLIENT_HEIGHT


def start_once(program, args, env, cwd):
    """(ms to the first paint, peak MiB, ms to the window mapped)."""
    run = Process(program, args, env, cwd, "premier-rendu")
    ns = run.paint(60)
    if ns is None or run.mapped is None:
        raise RuntimeError(f"{program}: no first paint")
    return (ns - run.t0) / 1e6, run.peak_kib() / 1024, (run.mapped - run.t0) / 1e6


def session(program, fichier, env, cwd, xt, display, clicks, saves):
    """Medians of clicks to repaint and of Ctrl+S to the file replaced, in one run (ms)."""
    run = Process(program, [str(fichier)], env, cwd, "rendus")
    try:
        run.last_paint(60)
        x, y = window_origin(display, run.p.pid)
        clics = []
        for i in range(clicks):
            xt.move(x + LIST_ROWS[i % 2][0], y + LIST_ROWS[i % 2][1])
            while run.paint(QUIET_S) is not None:  # a hover repaint is not the click's
                pass
            t0 = time.monotonic_ns()
            xt.click()
            clics.append((run.last_paint() - t0) / 1e6)
        enregistrements = []
        for _ in range(saves):
            inode = os.stat(fichier).st_ino
            t0 = time.monotonic_ns()
            xt.ctrl_s()
            end = time.monotonic() + 20
            while os.stat(fichier).st_ino == inode:
                if time.monotonic() > end:
                    raise RuntimeError(f"{program}: Ctrl+S replaced no file")
                time.sleep(0.0002)
            enregistrements.append((time.monotonic_ns() - t0) / 1e6)
            while run.paint(QUIET_S) is not None:
                pass
        return statistics.median(clics), statistics.median(enregistrements)
    finally:
        run.stop()


def row(measure, kind, figures, floors, ratios, floor_is, goal=0.0, unit="ms"):
    fmt = (lambda v: f"{v:.2f} ms") if unit == "ms" else (lambda v: f"{v:.1f} MiB")
    figure, floor = statistics.median(figures), statistics.median(floors)
    ratio = statistics.median(ratios)
    met = "-" if not goal else ("yes" if ratio <= goal else "NO")
    return [measure, kind, fmt(figure), fmt(floor), floor_is, f"{ratio:.2f}",
            f"<= {goal:g}" if goal else "-", met]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--quintrel", required=True)
    ap.add_argument("--nue", required=True)
    ap.add_argument("--inputs", required=True, type=Path)
    ap.add_argument("--cwd", required=True, help="the editor's working folder (previews, help)")
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--tsv")
    a = ap.parse_args()
    runs = 3 if a.quick else a.runs
    sessions, clicks, saves = (1, 4, 2) if a.quick else (3, 8, 4)
    sizes = [1, 100, 1000]

    rows = []
    with Display(1024, 768) as display, tempfile.TemporaryDirectory() as home:
        # An empty home and no Wine prefix: the game is not found, only the file given is read.
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display.name,
               "HOME": home, "WINEPREFIX": os.path.join(home, "absent"),
               "XDG_CONFIG_HOME": os.path.join(home, ".config"), "QT_QPA_PLATFORM": "xcb"}
        programs = [("quintrel", a.quintrel), ("nue", a.nue)]
        # Warm the disk cache and the font cache once; these runs are not counted.
        for _, prog in programs:
            start_once(prog, [], env, a.cwd)

        starts = {}
        for case in [None, *sizes]:
            args = [] if case is None else [str(a.inputs / f"handling-x{case}.dat")]
            res = {"quintrel": [], "nue": []}
            for i in range(runs):
                order = programs if i % 2 == 0 else programs[::-1]
                for name, prog in order:
                    res[name].append(start_once(prog, args, env, a.cwd))
            starts[case] = res
            what = "no file" if case is None else f"file x{case}"
            t = {k: [r[0] for r in v] for k, v in res.items()}
            m = {k: [r[1] for r in v] for k, v in res.items()}
            v = {k: [r[2] for r in v] for k, v in res.items()}
            rows.append(row(f"start to window mapped, {what}", "wall", v["quintrel"], v["nue"],
                            [q / n for q, n in zip(v["quintrel"], v["nue"])],
                            "bare Qt window, same file", 1.2 if case == 1 else 0))
            rows.append(row(f"start to first paint, {what}", "wall", t["quintrel"], t["nue"],
                            [q / n for q, n in zip(t["quintrel"], t["nue"])],
                            "bare Qt window, same file", 1.2 if case == 1 else 0))
            rows.append(row(f"peak memory at first paint, {what}", "peak", m["quintrel"], m["nue"],
                            [q / n for q, n in zip(m["quintrel"], m["nue"])],
                            "bare Qt window, same file", 0, unit="MiB"))
        for name in ("quintrel", "nue"):
            a100 = statistics.median(r[0] for r in starts[100][name])
            a1000 = statistics.median(r[0] for r in starts[1000][name])
            who = "editor" if name == "quintrel" else "bare window"
            rows.append([f"growth of the start, x1000 over x100, {who}", "wall",
                         f"{a1000:.2f} ms", f"{a100:.2f} ms", "same at 1/10 the vehicles",
                         f"{a1000 / a100:.2f}", "<= 12" if name == "quintrel" else "-",
                         ("yes" if a1000 / a100 <= 12 else "NO") if name == "quintrel" else "-"])
        # Memory a vehicle costs the whole process, between x100 and x1000.
        vehicules = sum(1 for l in (a.inputs / "handling-x1000.dat").read_bytes().split(b"\n")
                        if l[:1] not in (b"", b";", b"#", b"!", b"$", b"%", b"^", b"\r"))
        for name in ("quintrel", "nue"):
            m100 = statistics.median(r[1] for r in starts[100][name])
            m1000 = statistics.median(r[1] for r in starts[1000][name])
            per = (m1000 - m100) * 1024 * 1024 / (vehicules * 0.9)
            rows.append([f"peak memory per vehicle, x100 to x1000, "
                         f"{'editor' if name == 'quintrel' else 'bare window'}", "peak",
                         f"{per:.0f} B", "-", "-", "-", "-", "-"])

        xt = Xtest(display.name)
        try:
            with tempfile.TemporaryDirectory() as work:
                for size in sizes:
                    res = {"quintrel": [], "nue": []}
                    for i in range(sessions):
                        order = programs if i % 2 == 0 else programs[::-1]
                        for name, prog in order:
                            copie = Path(work) / f"{name}-x{size}.dat"
                            copie.write_bytes((a.inputs / f"handling-x{size}.dat").read_bytes())
                            res[name].append(session(prog, copie, env, a.cwd, xt, display.name,
                                                     clicks, saves))
                    c = {k: [r[0] for r in v] for k, v in res.items()}
                    s = {k: [r[1] for r in v] for k, v in res.items()}
                    rows.append(row(f"click in the list to repaint, x{size}", "wall",
                                    c["quintrel"], c["nue"],
                                    [q / n for q, n in zip(c["quintrel"], c["nue"])],
                                    "bare window: label set"))
                    rows.append(row(f"Ctrl+S to file replaced, x{size}", "wall", s["quintrel"],
                                    s["nue"], [q / n for q, n in zip(s["quintrel"], s["nue"])],
                                    "bare window: bytes written back"))
        finally:
            xt.close()

    text = "".join("\t".join(r) + "\n" for r in rows)
    if a.tsv:
        with open(a.tsv, "a") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
