#!/usr/bin/python3
"""Writes the world list and every world's level list: names, locks, star coins and the
treasure chests of the bonus levels.

    /usr/bin/python3 tools/levels/make_catalogue.py [--data resources/data]

The first seven worlds are named after the theme that entering each of them unlocks.
"""

import argparse
import json
import os
import sys

LEVELS = 20
THUMB_NORMAL, THUMB_BONUS = 0, 1
COIN, HINT, UNDO, SHUFFLE = 1, 2, 3, 4

WORLDS = [
    ("Orchard", "Chapter 1: The Fruit Orchard"),
    ("Meadow", "Chapter 2: Animal Meadow"),
    ("Reef", "Chapter 3: The Coral Reef"),
    ("Bakery", "Chapter 4: Sugar Bakery"),
    ("Workshop", "Chapter 5: The Toy Workshop"),
    ("Garden", "Chapter 6: Blooming Garden"),
    ("Cosmos", "Chapter 7: The Starlit Cosmos"),
    # No theme is left to unlock past the seventh world; these are named for their own scenery.
    ("Glacier", "Chapter 8: The Frozen Glacier"),
    ("Dunes", "Chapter 9: Desert Dunes"),
    ("Summit", "Chapter 10: The Cloud Summit"),
]


def dump(record):
    return json.dumps(record, separators=(",", ":"), ensure_ascii=True)


def star_coins(world, level):
    # Rewards grow gently with the player's way through the game.
    g = (world - 1) * LEVELS + (level - 1)
    return 5 + g // 10, 10 + g // 5, 20 + (g * 2) // 7


def treasure(world, level):
    """Chests and keys of a bonus level: more chests than keys, every chest worth opening, and a
    world's last level the richest."""
    small, mid, big = 30 + 10 * world, 60 + 15 * world, 100 + 25 * world
    boost = 1 + world // 4
    if level % 20 == 0:
        chests = [(COIN, small), (COIN, mid), (COIN, big), (COIN, big + 50), (HINT, boost + 1), (UNDO, boost + 1),
                  (SHUFFLE, boost + 1), (HINT, boost), (SHUFFLE, boost)]
        keys = 4
    elif level % 15 == 0:
        chests = [(COIN, small), (COIN, small), (COIN, mid), (COIN, big), (HINT, boost + 1), (UNDO, boost),
                  (SHUFFLE, boost), (HINT, boost), (UNDO, boost + 1)]
        keys = 3
    elif level % 10 == 0:
        chests = [(COIN, small), (COIN, mid), (COIN, big), (HINT, boost), (UNDO, boost), (SHUFFLE, boost)]
        keys = 3
    else:
        chests = [(COIN, small), (COIN, mid), (COIN, big), (HINT, boost), (UNDO, boost), (SHUFFLE, boost)]
        keys = 2
    return [{"bonusKind": k, "amount": a} for k, a in chests], keys


def level_record(world, level):
    one, two, three = star_coins(world, level)
    bonus = level % 5 == 0
    chests, keys = treasure(world, level) if bonus else ([], 0)
    return {
        "levelID": level,
        "title": str(level),
        "isLocked": not (world == 1 and level == 1),
        "totalStar": 0,
        "thumbIndex": THUMB_BONUS if bonus else THUMB_NORMAL,
        "levelReward": {"oneStarCoin": one, "twoStarCoin": two, "threeStarCoin": three, "bonusCoin": 0,
                        "arrayBonus": chests, "keyCount": keys},
    }


def write_list(path, key, records):
    with open(path, "w") as f:
        f.write('{"' + key + '":[\n' + ",\n".join(dump(r) for r in records) + "\n]}\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "..", "..", "resources", "data"))
    args = ap.parse_args()
    os.makedirs(args.data, exist_ok=True)
    worlds = [{"worldID": i + 1, "title": t, "longtitle": lt, "isLocked": i > 0} for i, (t, lt) in enumerate(WORLDS)]
    write_list(os.path.join(args.data, "worlds.json"), "dataList", worlds)
    for w in range(1, len(WORLDS) + 1):
        folder = os.path.join(args.data, f"world_{w}")
        os.makedirs(folder, exist_ok=True)
        write_list(os.path.join(folder, "levels.json"), "dataList", [level_record(w, l) for l in range(1, LEVELS + 1)])
    return 0


if __name__ == "__main__":
    sys.exit(main())
