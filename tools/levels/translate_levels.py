#!/usr/bin/python3
"""Translates every raw level file under resources-src/levels/ with `tessera-lab translate`
into the game's level maps: world_N.txt into resources/data/world_N/, and tutorial.txt (its
one level) into resources/tutorial.json.

    /usr/bin/python3 tools/levels/translate_levels.py --lab build/tessera-lab
"""

import argparse
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def translate(lab, raw, out, work):
    result = subprocess.run([lab, "translate", raw, "--json", os.path.join(work, "translate.json"), "--out", out],
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stderr or result.stdout)
        raise SystemExit(f"{raw}: translation failed")
    return json.loads(result.stdout)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--lab", required=True)
    args = ap.parse_args()
    src = os.path.join(ROOT, "resources-src", "levels")
    with tempfile.TemporaryDirectory() as work:
        for raw in sorted(glob.glob(os.path.join(src, "world_*.txt"))):
            world = re.search(r"world_(\d+)\.txt$", raw).group(1)
            out = os.path.join(ROOT, "resources", "data", f"world_{world}")
            os.makedirs(out, exist_ok=True)
            summary = translate(args.lab, raw, out, work)
            print(f"world {world}: {len(summary['levels'])} levels")
        tutorial_out = os.path.join(work, "tutorial")
        summary = translate(args.lab, os.path.join(src, "tutorial.txt"), tutorial_out, work)
        shutil.copyfile(summary["levels"][0]["file"], os.path.join(ROOT, "resources", "tutorial.json"))
        print("tutorial: 1 board")
    return 0


if __name__ == "__main__":
    sys.exit(main())
