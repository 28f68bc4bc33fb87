#!/usr/bin/env python3
"""Builds the packages from debian/ with scripts/package (dpkg-buildpackage), checks them with
lintian (-I --pedantic: every tag fails unless debian/*.lintian-overrides overrides it with a
reason), appstreamcli and desktop-file-validate, installs the .deb with apt-get as a person
would, checks that handling files open with Quintrel (xdg-mime), starts the installed program
from its menu entry under a private X server in a home without the game (the demonstration copy
opens), quits it, and removes the package.

Needs root (CI runs as root); exits 77, which CTest counts as skipped, otherwise.

    package_test.py --source SOURCES --stock handling.dat --out FOLDER
"""

import argparse
import configparser
import glob
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import traceback
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree

from desktop import Display, Failure, Person, wait_until

SKIPPED = 77
APT = ["apt-get", "-y", "-o", "DPkg::Lock::Timeout=300"]
METAINFO = "usr/share/metainfo/example.quintrel.quintrel.metainfo.xml"
MIME_TYPE = "application/x-quintrel-handling"
INSTALLED = [
    "usr/bin/quintrel",
    "usr/bin/quintrel-check",
    "usr/bin/quintrel-merge",
    "usr/share/man/man1/quintrel.1.gz",
    "usr/share/man/man1/quintrel-check.1.gz",
    "usr/share/man/man1/quintrel-merge.1.gz",
    "usr/share/applications/quintrel.desktop",
    METAINFO,
    *[f"usr/share/icons/hicolor/{n}x{n}/apps/quintrel.png" for n in (16, 22, 24, 32, 48, 64, 128, 256)],
    "usr/share/icons/hicolor/scalable/apps/quintrel.svg",
    "usr/share/doc/quintrel/copyright",
    "usr/share/doc/quintrel/changelog.gz",
    "usr/share/doc/quintrel/Readme.txt",
    "usr/share/quintrel/Readme.txt",
    "usr/share/mime/packages/quintrel.xml",
    "usr/share/quintrel/backup/handling.dat.backup",
]


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(*args, cwd=None):
    result = subprocess.run(args, cwd=cwd, capture_output=True, text=True,
                            env={**os.environ, "DEBIAN_FRONTEND": "noninteractive"})
    if result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed:\n{result.stdout}\n{result.stderr}")
    return result.stdout


def make_deb(source, out):
    """scripts/package into `out`: the .deb, its -dbgsym and the .changes naming both."""
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    result = subprocess.run([str(source / "scripts/package")], capture_output=True, text=True,
                            env={**os.environ, "BUILD_DIR": str(out)})
    (out / "package.log").write_text(result.stdout + result.stderr)
    check(result.returncode == 0, f"scripts/package failed, see {out / 'package.log'}:\n"
                                  + result.stderr[-3000:])
    debs = list(out.glob("quintrel_*.deb"))
    check(len(debs) == 1, f"scripts/package made {debs}")
    deb = debs[0]
    check(len(list(out.glob("quintrel-dbgsym_*.deb"))) == 1, "no -dbgsym package")
    check(len(list(out.glob("quintrel-*-Linux.tar.gz"))) == 1, "no .tar.gz")
    check(run("dpkg-deb", "-f", str(deb), "Package").strip() == "quintrel", "wrong package name")
    depends = run("dpkg-deb", "-f", str(deb), "Depends")
    check("libqt6widgets6" in depends, f"the package does not depend on Qt 6 Widgets: {depends}")
    # Without Qt's French translations the question boxes say "Yes" and "No".
    check("qt6-translations-l10n" in depends, f"the package lacks Qt's translations: {depends}")
    section = run("dpkg-deb", "-f", str(deb), "Section").strip()
    check(section == "utils", f"the package's section is {section}")
    contents = {line.split()[5].lstrip("./") for line in run("dpkg-deb", "-c", str(deb)).splitlines()}
    missing = [path for path in INSTALLED if path not in contents]
    check(not missing, f"the package lacks {missing}")
    check(any(p.startswith("usr/share/quintrel/mini_screen/") and p.endswith(".jpg")
              for p in contents), "the package holds no preview picture")
    return deb


def check_stripped(deb, out):
    """The programs carry neither symbols nor the compiler's .comment: both went to -dbgsym."""
    unpacked = out / "unpacked"
    shutil.rmtree(unpacked, ignore_errors=True)
    run("dpkg-deb", "-x", str(deb), str(unpacked))
    for program in ("usr/bin/quintrel", "usr/bin/quintrel-check"):
        sections = run("readelf", "-S", "-W", str(unpacked / program))
        for name in (".symtab", ".comment", ".debug_info"):
            check(f" {name} " not in sections, f"{program} keeps its {name} section")
    return unpacked


def lintian_overrides(source):
    """Every override in debian/*.lintian-overrides has its reason: the comment just above it
    or above the overrides it directly follows (lintian shows that comment with each)."""
    for path in glob.glob(str(source / "debian/*lintian-overrides")):
        reason = False
        for line in Path(path).read_text().splitlines():
            if line.startswith("#"):
                reason = True
            elif not line.strip():
                reason = False
            else:
                check(reason, f"{path}: no reason given for {line!r}")


# The one note appstreamcli may give: the component id is under the project's own domain,
# quintrel.example, whose top-level domain is reserved and so unknown to the validator.
APPSTREAM_ALLOWED = ["I: example.quintrel.quintrel:3: cid-maybe-not-rdns example.quintrel.quintrel"]


def validate(changes, unpacked):
    """lintian (info tags too) on every package the build made, appstreamcli and
    desktop-file-validate: any tag or message not overridden fails. The screenshots' addresses
    are not fetched (--no-net): the test runs without a network."""
    report = subprocess.run(["lintian", "-I", "--pedantic", "--tag-display-limit", "0",
                             str(changes)], capture_output=True, text=True)
    tags = [line for line in report.stdout.splitlines() if line.strip()]
    check(not tags and report.returncode == 0,
          "lintian reports:\n" + report.stdout + report.stderr)
    metainfo = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net",
                               "--no-color", str(unpacked / METAINFO)],
                              capture_output=True, text=True)
    issues = [line for line in metainfo.stdout.splitlines()
              if line[:3] in ("E: ", "W: ", "I: ", "P: ") and line not in APPSTREAM_ALLOWED]
    check(metainfo.returncode == 0 and not issues, "appstreamcli reports:\n" + metainfo.stdout)
    desktop = subprocess.run(["desktop-file-validate",
                              str(unpacked / "usr/share/applications/quintrel.desktop")],
                             capture_output=True, text=True)
    check(desktop.returncode == 0 and not desktop.stdout.strip(),
          "desktop-file-validate reports:\n" + desktop.stdout + desktop.stderr)


def check_mime_type():
    """The installed type is known by name, and Quintrel's entry is its default application."""
    globs = Path("/usr/share/mime/globs2").read_text()
    check(f":{MIME_TYPE}:handling.dat" in globs, f"{MIME_TYPE} is not in the MIME database")
    default = subprocess.run(["xdg-mime", "query", "default", MIME_TYPE], capture_output=True,
                             text=True, env={**os.environ, "XDG_CURRENT_DESKTOP": ""})
    check(default.stdout.strip() == "quintrel.desktop",
          f"xdg-mime names {default.stdout.strip()!r} for {MIME_TYPE}: {default.stderr}")


def start_from_menu(out, stock):
    """Starts the program as the desktop does from its entry in a home without the game: the
    demonstration copy is written and opened. Then quits it with Ctrl+F."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read("/usr/share/applications/quintrel.desktop", encoding="utf-8")
    fields = entry["Desktop Entry"]
    folder = Path(fields["Path"])
    for name in ("Readme.txt", "backup/handling.dat.backup"):
        check((folder / name).is_file(), f"the entry's working folder {folder} lacks {name}")
    command = shlex.split(fields["Exec"])
    check(command == ["quintrel", "--demo-if-no-game", "%f"], f"Exec is {fields['Exec']}")
    check(fields["Categories"] == "Utility;", f"Categories={fields['Categories']}")
    check(fields["MimeType"] == f"{MIME_TYPE};", f"MimeType={fields['MimeType']}")
    check(shutil.which(command[0]) == "/usr/bin/quintrel", f"Exec runs {command[0]}")
    command = command[:2]  # started from the menu without a file: %f stands for nothing

    with tempfile.TemporaryDirectory(prefix="quintrel-package-") as home, Display() as display:
        person = Person(display)
        runtime = Path(home) / "runtime"
        runtime.mkdir(mode=0o700)
        # A home without a Wine prefix: no game is found, the demonstration copy opens.
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "DISPLAY": display.name,
               "XDG_RUNTIME_DIR": str(runtime), "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "xcb"}
        with open(out / "installed-program.log", "wb") as log:
            app = subprocess.Popen(command, cwd=folder, env=env, stdout=log,
                                   stderr=subprocess.STDOUT)
        try:
            window = wait_until(lambda: app.poll() is None and person.windows(app.pid),
                                "the installed program's window", timeout=30)[0]
            title = wait_until(lambda: (person.title(window) or "").endswith("handling.dat")
                               and person.title(window), "a caption naming the file", timeout=10)
            check(title == "Quintrel V0.1  (par Ardemus) - Ouverture de : handling.dat",
                  f"the window is titled {title!r}")
            demo = Path(home) / ".local/share/quintrel/demo/handling.dat"
            check(demo.read_bytes() == stock, "the demonstration copy is not the stock text")
            x, y, width, height = person.geometry(window)
            person.click(x + width - 9, y + height // 2)  # the bare background at the right
            person.press("ctrl+f")
            code = app.wait(15)
            check(code == 0, f"the installed program ended with code {code}")
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", required=True, help="the sources, with debian/")
    parser.add_argument("--stock", required=True, help="the stock handling text")
    parser.add_argument("--out", required=True, help="folder for the packages and logs")
    args = parser.parse_args()
    if os.geteuid() != 0:
        print("skipped: installing a package needs root")
        return SKIPPED

    out = Path(args.out).resolve()
    installed = False
    try:
        source = Path(args.source).resolve()
        lintian_overrides(source)
        deb = make_deb(source, out)
        unpacked = check_stripped(deb, out)
        validate(next(out.glob("quintrel_*.changes")), unpacked)
        run(*APT, "install", f"./{deb.name}", cwd=out)
        installed = True
        check_mime_type()
        start_from_menu(out, Path(args.stock).read_bytes())
        run(*APT, "purge", "quintrel")
        installed = False
        check(not Path("/usr/bin/quintrel").exists(), "/usr/bin/quintrel is left after removal")
    except Exception:
        traceback.print_exc()
        return 1
    finally:
        if installed:
            subprocess.run([*APT, "purge", "quintrel"], capture_output=True)
    print("package: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
