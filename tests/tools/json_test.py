#!/usr/bin/env python3
"""The real quintrel-check's JSON output, read by `python3 -m json.tool --json-lines`: a file
with errors and warnings under a name that is not UTF-8, and the same text on the standard
input. Also what the program says on a wrong option.

    json_test.py QUINTREL_CHECK STOCK_HANDLING_DAT
"""

import json
import os
import subprocess
import sys
import tempfile

FIELDS = ["file", "line", "column", "severity", "code", "message"]


def check(condition, message):
    if not condition:
        print("FAILED:", message)
        sys.exit(1)


def checked_json(output):
    """The output through json.tool, then each line as an object with the documented fields."""
    tool = subprocess.run([sys.executable, "-m", "json.tool", "--json-lines"], input=output,
                          capture_output=True)
    check(tool.returncode == 0, f"json.tool refuses the output:\n{tool.stderr.decode()}")
    objects = [json.loads(line) for line in output.decode("utf-8").splitlines()]
    for o in objects:
        check(list(o) == FIELDS, f"fields {list(o)}")
        check(o["severity"] in ("error", "warning"), f"severity {o['severity']}")
        check((o["line"] is None) == (o["column"] is None), f"line and column {o}")
    return objects


def main():
    program, stock_path = sys.argv[1:3]
    with open(stock_path, "rb") as f:
        stock = f.read()
    # An error (not a number), a warning (a negative mass), a stock vehicle missing.
    text = stock.replace(b"1970.0\t1.9", b"-1970.0\t1\"9", 1)
    text = b"\n".join(line for line in text.split(b"\n") if not line.startswith(b"BRESKA"))
    with tempfile.TemporaryDirectory() as folder:
        name = os.path.join(os.fsencode(folder), b"mod\xe9\"\\.dat")
        with open(name, "wb") as f:
            f.write(text)
        result = subprocess.run([program, "--format=json", name], capture_output=True)
        check(result.returncode == 1 and not result.stderr, f"status {result.returncode}, {result.stderr}")
        objects = checked_json(result.stdout)
        check([(o["severity"], o["code"]) for o in objects] ==
              [("warning", "mauvais-signe"), ("error", "pas-un-nombre"),
               ("warning", "vehicules-absents")], f"findings {objects}")
        check(objects[0]["file"] == folder + "/mod\ufffd\"\\.dat", f"file {objects[0]['file']}")
        check(objects[1]["message"] == 'fDragMult : "1"9" n\'est pas un nombre',
              f"message {objects[1]['message']}")

        piped = subprocess.run([program, "--format=json", "--english", "-"], input=text,
                               capture_output=True)
        check(piped.returncode == 1, f"standard input: status {piped.returncode}")
        check([o["file"] for o in checked_json(piped.stdout)] == ["-"] * 3, "standard input's name")

    wrong = subprocess.run([program, "--bogus", stock_path], capture_output=True)
    check(wrong.returncode == 2 and not wrong.stdout and wrong.stderr.decode() ==
          "quintrel-check : option inconnue « --bogus »\nEssayez « quintrel-check --help ».\n",
          f"--bogus: {wrong}")
    print("json: passed")


if __name__ == "__main__":
    main()
