#!/usr/bin/env python3
"""Runs scripts/check-layers on one fixture tree below fixtures/ and checks
its exit status and its whole output (fixtures/<case>/expected.txt).

    check_layers_test.py CASE
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-layers")
EXIT = {"clean": 0, "circle": 1, "undeclared": 1, "links_app": 1}


def main(case):
    tree = os.path.join(HERE, "fixtures", case)
    run = subprocess.run([sys.executable, SCRIPT, tree], capture_output=True, text=True)
    with open(os.path.join(tree, "expected.txt"), encoding="utf-8") as f:
        expected = f.read()
    ok = True
    if run.returncode != EXIT[case]:
        print(f"{case}: exit status {run.returncode}, expected {EXIT[case]}")
        ok = False
    if run.stdout != expected:
        print(f"{case}: output differs\n--- expected\n{expected}--- got\n{run.stdout}")
        ok = False
    if run.stderr:
        print(f"{case}: stderr\n{run.stderr}")
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
