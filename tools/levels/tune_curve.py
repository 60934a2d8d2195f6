#!/usr/bin/python3
"""Puts levels that break the difficulty curve back on it by their number of pictures.

    /usr/bin/python3 tools/levels/tune_curve.py --lab build/tessera-lab [--seeds 200] [--jobs N] [--dry-run]

The curve is the greedy player's win rate of `tessera-lab atlas`: near every deal in world 1,
falling a little with every world after, and a little kinder on the treasure levels (every
fifth). A level further than TOLERANCE from its point of the curve gets the number of pictures
whose deals come closest to it, among those the rules allow (3 to 16 and no more than a third
of the tiles) and whose deals the solver still wins on at least 18 of seeds 1 to 20. The
change is written into the raw source (`numberOfType`, with a comment saying why); translate
with translate_levels.py afterwards and regenerate the atlas.
"""

import argparse
import csv
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "resources", "data")
RAW = os.path.join(ROOT, "resources-src", "levels")

# The greedy player's share of won deals, world by world (the middle of each world).
WORLD_CURVE = [1.00, 0.99, 0.98, 0.96, 0.93, 0.88, 0.83, 0.78, 0.73, 0.68]
TREASURE_BONUS = 0.04
TOLERANCE = 0.12
MAX_PICTURES = 16
MIN_SOLVER_WINS = 18


def target(world, level):
    mid = WORLD_CURVE[world - 1]
    before = WORLD_CURVE[world - 2] if world > 1 else mid
    after = WORLD_CURVE[world] if world < len(WORLD_CURVE) else mid - (WORLD_CURVE[-2] - mid)
    start, end = (mid + before) / 2, (mid + after) / 2
    t = start + (end - start) * (level - 1) / 19
    if level % 5 == 0:
        t += TREASURE_BONUS
    return min(1.0, t)


def atlas(lab, data, seeds, out, jobs):
    subprocess.run([lab, "atlas", "--data", data, "--seeds", str(seeds), "--out", out, "--jobs", str(jobs)],
                   check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(out, "atlas.csv")) as f:
        return list(csv.DictReader(f))


def write_list(path, key, ids):
    with open(path, "w") as f:
        json.dump({"dataList": [{key: i} for i in ids]}, f)


def variants_folder(work, variants):
    """One world of every (world, level, pictures) variant, so one atlas run measures them all."""
    data = os.path.join(work, "data")
    folder = os.path.join(data, "world_1")
    os.makedirs(folder)
    write_list(os.path.join(data, "worlds.json"), "worldID", [1])
    for i, (world, level, pictures) in enumerate(variants, start=1):
        with open(os.path.join(DATA, f"world_{world}", f"{level}.json")) as f:
            level_map = json.load(f)
        level_map["totalArt"] = pictures
        with open(os.path.join(folder, f"{i}.json"), "w") as f:
            json.dump(level_map, f, separators=(",", ":"))
    write_list(os.path.join(folder, "levels.json"), "levelID", list(range(1, len(variants) + 1)))
    return data


def set_pictures(world, level, old, new):
    path = os.path.join(RAW, f"world_{world}.txt")
    with open(path) as f:
        text = f.read()
    pattern = re.compile(rf"(level: {level}\nwidth: \d+\nheight: \d+\n)numberOfType: {old}\n")
    note = f"# pictures {old} -> {new}: back on the difficulty curve (docs/atlas)\n"
    text, count = pattern.subn(lambda m: note + m.group(1) + f"numberOfType: {new}\n", text)
    if count != 1:
        raise SystemExit(f"{path}: level {level} with numberOfType {old} not found")
    with open(path, "w") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--lab", required=True)
    ap.add_argument("--seeds", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--dry-run", action="store_true")
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        rows = atlas(args.lab, DATA, args.seeds, os.path.join(work, "now"), args.jobs)
        off = []
        for r in rows:
            world, level = int(r["world"]), int(r["level"])
            rate = int(r["greedy_won"]) / int(r["deals"])
            if abs(rate - target(world, level)) > TOLERANCE:
                off.append((world, level, int(r["pictures"]), int(r["tiles"]), rate))
        if not off:
            print("every level is on the curve")
            return 0
        variants = []
        for world, level, pictures, tiles, _ in off:
            for p in range(3, min(MAX_PICTURES, tiles // 3) + 1):
                variants.append((world, level, p))
        data = variants_folder(work, variants)
        measured = atlas(args.lab, data, args.seeds, os.path.join(work, "variants"), args.jobs)
        solvable = atlas(args.lab, data, 20, os.path.join(work, "solver"), args.jobs)
        results = {}
        for v, m, s in zip(variants, measured, solvable):
            if int(s["solver_won"]) >= MIN_SOLVER_WINS:
                results.setdefault(v[:2], []).append((v[2], int(m["greedy_won"]) / int(m["deals"])))
        for world, level, pictures, _, rate in off:
            goal = target(world, level)
            options = results.get((world, level), [])
            if not options:
                print(f"world {world} level {level}: no number of pictures keeps it winnable")
                continue
            best, best_rate = min(options, key=lambda o: (abs(o[1] - goal), abs(o[0] - pictures)))
            if best == pictures:
                print(f"world {world} level {level}: {rate:.0%}, aim {goal:.0%}, no better number of pictures")
                continue
            print(f"world {world} level {level}: {rate:.0%} with {pictures} pictures, aim {goal:.0%}: "
                  f"{best} pictures give {best_rate:.0%}")
            if not args.dry_run:
                set_pictures(world, level, pictures, best)
    return 0


if __name__ == "__main__":
    sys.exit(main())
