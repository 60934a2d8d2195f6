#!/usr/bin/python3
"""Writes the designers' raw level text, one file per world, from the figure plan below.

    /usr/bin/python3 tools/levels/make_levels.py [--out resources-src/levels] [--only WORLD]
    /usr/bin/python3 tools/levels/make_levels.py --only WORLD --levels 4,10 [--salt N]

Each level names a figure for its bottom layer; the script tries sizes of that figure and
ways of stacking layers on it (straight or half a tile offset, thinned by a pattern) and keeps
the pile closest to the level's place on the difficulty curve: tile count, layer count and
pictures, a portrait-sized footprint, enough free tiles at the start, and a careful player's
win rate over many deals. The raw text it writes is the source the translator reads; edit it
by hand afterwards if a level needs a personal touch, and translate with
`tessera-lab translate`.
"""

import argparse
import glob
import json
import math
import os
import random
import re
import sys

from figures import places
from pile import bounds, free_tiles, hidden_free_tiles, layer_cells, place_raw_layer
from playtest import win_rate
from stacking import build

WORLDS = 10
LEVELS = 20
MAX_PICTURES = 16
MAX_HEIGHT_CELLS = 22

# (first level, last level) of each world: tiles, layers, pictures.
# Past world 7 the layers and pictures are at their ceiling; more tiles, fewer tiles free at
# the start and a lower win band carry the curve on.
TILES = [(21, 60), (45, 84), (66, 108), (84, 129), (102, 150), (120, 171), (138, 195), (150, 204),
         (159, 213), (168, 222)]
LAYERS = [(2, 4), (3, 5), (4, 6), (5, 7), (6, 8), (7, 9), (8, 10), (8, 10), (9, 10), (9, 10)]
PICTURES = [(3, 6), (5, 8), (6, 10), (8, 11), (9, 13), (10, 14), (12, 16), (13, 16), (14, 16), (15, 16)]
# Widest footprint in cells; later worlds may use the whole portrait width.
MAX_WIDTH_CELLS = [14, 16, 16, 16, 18, 18, 18, 18, 18, 18]
# A careful player without boosters should win at least this often.
MIN_WIN = [0.9, 0.8, 0.7, 0.6, 0.5, 0.45, 0.4, 0.35, 0.3, 0.25]
# ... and, from world 8 on, not more often than this: the late worlds must be harder than the
# early ones, not merely bigger.
MAX_WIN = [None] * 7 + [0.7, 0.62, 0.55]

# Bottom-layer figure of every level; every fifth level is a treasure level with a showpiece.
PLAN = [
    ["block", "rounded", "diamond", "plus", "heart",
     "disc", "pyramid", "letterT", "hourglass", "flower",
     "frame", "bowtie", "letterH", "towers", "sparkle",
     "ring", "letterO", "diamond", "letterX", "crown"],
    ["rounded", "letterU", "disc", "plus", "butterfly",
     "pyramid", "letterI", "frame", "diamond", "heart",
     "hourglass", "letterA", "checker", "ring", "crown",
     "bowtie", "letterV", "disc", "letterY", "flower"],
    ["diamond", "letterH", "rounded", "towers", "sparkle",
     "letterM", "plus", "pyramid", "ring", "butterfly",
     "frame", "letterO", "hourglass", "stripes", "heart",
     "letterT", "disc", "bowtie", "letterX", "crown"],
    ["disc", "letterA", "plus", "frame", "flower",
     "letterU", "diamond", "checker", "pyramid", "sparkle",
     "letterI", "rounded", "ring", "letterY", "butterfly",
     "hourglass", "letterV", "towers", "letterM", "heart"],
    ["rounded", "letterX", "pyramid", "ring", "crown",
     "letterH", "bowtie", "disc", "stripes", "flower",
     "letterO", "diamond", "frame", "letterT", "sparkle",
     "plus", "letterA", "checker", "hourglass", "butterfly"],
    ["diamond", "letterM", "ring", "plus", "heart",
     "letterU", "towers", "rounded", "letterY", "crown",
     "bowtie", "letterI", "disc", "frame", "flower",
     "letterV", "pyramid", "stripes", "letterX", "sparkle"],
    ["ring", "letterH", "diamond", "hourglass", "butterfly",
     "letterA", "rounded", "plus", "letterO", "heart",
     "frame", "letterT", "disc", "checker", "crown",
     "letterM", "bowtie", "pyramid", "letterU", "flower"],
    ["octagon", "arrow", "shield", "house", "star",
     "kite", "drop", "tree", "hexagon", "fish",
     "mushroom", "arch", "wave", "chevron", "bell",
     "steps", "moon", "octagon", "shield", "crown"],
    ["hexagon", "tree", "kite", "arch", "fish",
     "house", "wave", "arrow", "drop", "star",
     "shield", "chevron", "mushroom", "octagon", "butterfly",
     "moon", "steps", "bell", "kite", "heart"],
    ["drop", "house", "octagon", "chevron", "bell",
     "arrow", "hexagon", "mushroom", "tree", "star",
     "arch", "shield", "wave", "kite", "fish",
     "steps", "moon", "hexagon", "house", "flower"],
]

OPS = [
    (("half", "all"), 6), (("half", "ring"), 2), (("full", "ring"), 2), (("full", "checker"), 1),
    (("half", "checker"), 1), (("full", "core"), 1), (("half", "cross"), 1), (("full", "cross"), 1),
    (("halfx", "all"), 1), (("halfy", "all"), 1), (("full", "rows"), 1), (("full", "cols"), 1),
]


def lerp(pair, t):
    return pair[0] + (pair[1] - pair[0]) * t


# Figures of loose tiles carry no half-offset layer; they grow as towers.
TOWER_OPS = [(("full", "all"), 4), (("full", "checker"), 1), (("full", "cross"), 1), (("full", "ring"), 1),
             (("full", "core"), 1)]
TOWER_FIGURES = {"checker", "stripes"}
# Worlds 1 to 7 were built under 200; the later ones may go a little past it.
MAX_TILES = [200] * 7 + [240] * 3
MAX_LAYERS = 10


def recipes(steps, rng, samples, figure):
    table = TOWER_OPS if figure in TOWER_FIGURES else OPS
    ops = [op for op, _ in table]
    weights = [w for _, w in table]
    if figure in TOWER_FIGURES:
        out = [[("full", "all")] * steps]
        while len(out) < samples:
            out.append(rng.choices(ops, weights, k=steps))
        return out
    # Regular stacks first: a pyramid, and pyramids that breathe with rings or checkers.
    out = [[("half", "all")] * steps]
    for other in (("full", "ring"), ("half", "ring"), ("full", "checker"), ("halfx", "all"), ("halfy", "all")):
        out.append([("half", "all") if i % 2 == 0 else other for i in range(steps)])
        out.append([other if i % 2 == 0 else ("half", "all") for i in range(steps)])
    while len(out) < samples:
        out.append(rng.choices(ops, weights, k=steps))
    return out


def symmetric_orbit(tile, layer):
    """The tile with its mirror images across the layer's middle, or None if a mirror is missing."""
    rmin = min(r for r, _ in layer)
    rmax = max(r for r, _ in layer)
    cmin = min(c for _, c in layer)
    cmax = max(c for _, c in layer)
    r, c = tile
    mr, mc = rmin + rmax - r, cmin + cmax - c
    orbit = {(r, c), (mr, c), (r, mc), (mr, mc)}
    return orbit if orbit <= layer else None


def footprint_pieces(layers):
    """How many separate pieces the whole pile shows from above."""
    cells = set()
    for layer in layers:
        cells |= layer_cells(layer)
    pieces = 0
    while cells:
        pieces += 1
        stack = [cells.pop()]
        while stack:
            r, c = stack.pop()
            for n in ((r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1)):
                if n in cells:
                    cells.remove(n)
                    stack.append(n)
    return pieces


def fix_multiple_of_three(layers, raws, width, height):
    """Removes a mirror-symmetric group of free tiles so the count becomes a multiple of 3,
    without moving any layer's bounds. Lowest layers first: their rim tiles are the most
    expendable."""
    excess = sum(len(layer) for layer in layers) % 3
    if excess == 0:
        return layers, raws
    free = set(free_tiles(layers))
    options = []
    for k, layer in enumerate(layers):
        seen = set()
        for t in sorted(layer):
            if t in seen or (k, t) not in free:
                continue
            orbit = symmetric_orbit(t, layer)
            if orbit is None or any((k, o) not in free for o in orbit):
                continue
            seen |= orbit
            options.append((k, orbit))
    # Trim the rim rather than the waist, so a figure stays in one piece.
    def reach(option):
        k, orbit = option
        layer = layers[k]
        cr = (min(r for r, _ in layer) + max(r for r, _ in layer)) / 2
        cc = (min(c for _, c in layer) + max(c for _, c in layer)) / 2
        r, c = next(iter(orbit))
        return (k, -((r - cr) ** 2 + (c - cc) ** 2))
    options.sort(key=reach)
    singles = [(k, o) for k, o in options if len(o) % 3 == excess]
    pairs = []
    if not singles:
        for i, (k1, o1) in enumerate(options):
            for k2, o2 in options[i + 1:]:
                if (len(o1) + len(o2)) % 3 == excess and not (k1 == k2 and o1 & o2):
                    pairs.append(((k1, o1), (k2, o2)))
    pieces = footprint_pieces(layers)
    for choice in [[s] for s in singles] + [list(p) for p in pairs]:
        new_layers = [set(layer) for layer in layers]
        for k, orbit in choice:
            new_layers[k] -= orbit
        if any(not layer for layer in new_layers) or footprint_pieces(new_layers) > pieces:
            continue
        new_raws = []
        ok = True
        for k, layer in enumerate(new_layers):
            if layer == layers[k]:
                new_raws.append(raws[k])
                continue
            # Only accept the removal if the translator keeps the layer where it was.
            raw = raws_for(layer, raws[k], place_raw_layer(raws[k], width, height))
            if place_raw_layer(raw, width, height) != layer:
                ok = False
                break
            new_raws.append(raw)
        if ok:
            return new_layers, new_raws
    return None, None


def raws_for(layer, raw, placed):
    """The raw places of the tiles kept in `layer`, given the raw layer that produced `placed`."""
    rows = sorted({r for r, _ in raw})
    cols = sorted({c for _, c in raw})
    prow = sorted({r for r, _ in placed})
    pcol = sorted({c for _, c in placed})
    # Placed tiles are the raw places doubled and moved by one constant offset.
    dr = prow[0] - 2 * rows[0]
    dc = pcol[0] - 2 * cols[0]
    return {((r - dr) // 2, (c - dc) // 2) for r, c in layer}


def evaluate(layers, recipe, figure, target_tiles, target_layers, max_width, pictures, max_tiles):
    tiles = sum(len(layer) for layer in layers)
    w, h = bounds(layers)
    if w > max_width or h > MAX_HEIGHT_CELLS or hidden_free_tiles(layers):
        return None
    if len(layers[-1]) < 2 or tiles > max_tiles or len(layers) > MAX_LAYERS:
        return None
    # Far from the curve is allowed only when a figure has no closer pile at all.
    if abs(len(layers) - target_layers) > 1 or not 0.8 * target_tiles <= tiles <= 1.2 * target_tiles:
        score_offset = 100
    else:
        score_offset = 0
    score = abs(tiles - target_tiles) / target_tiles * 4 + abs(len(layers) - target_layers) * 1.5
    # A portrait board a little taller than wide, spread over most of the allowed width, reads best.
    score += abs(math.log((w / h) / 0.85)) * 1.2
    if w < 0.7 * max_width:
        score += (0.7 * max_width - w) / max_width * 3
    # Half-tile offsets are what make a pile look stacked; straight towers are the spice.
    if figure not in TOWER_FIGURES:
        score += 0.15 * sum(1 for mode, _ in recipe[:len(layers) - 1] if mode == "full")
    free = len(free_tiles(layers))
    # The first picks need a choice: never fewer free tiles than this at the start.
    if free < min(pictures + 2, 8):
        return None
    need = pictures + 2
    if free < need:
        score += (need - free) * 0.4
    return score + score_offset


FALLBACK = ["rounded", "diamond", "disc", "block", "plus", "frame"]


def search(figure, target_tiles, target_layers, max_width, pictures, rng, max_tiles):
    candidates = []
    for w in range(3, max_width // 2 + 1):
        for h in range(3, MAX_HEIGHT_CELLS // 2 + 1):
            if h < w - 1 or h > w + 4:
                continue
            base = places(figure, w, h)
            if not base or len(base) > target_tiles * 0.8 or len(base) < target_tiles * 0.2:
                continue
            for recipe in recipes(target_layers - 1, rng, 24 if target_layers < 6 else 40, figure):
                layers, raws = build(base, w, h, recipe)
                layers, raws = fix_multiple_of_three(layers, raws, w, h)
                if layers is None:
                    continue
                score = evaluate(layers, recipe, figure, target_tiles, target_layers, max_width, pictures,
                                 max_tiles)
                if score is not None:
                    candidates.append((score, w, h, recipe, layers, raws))
    candidates.sort(key=lambda x: x[0])
    return candidates


def design_level(world, level, rng, recent=(), taken=frozenset()):
    t = (level - 1) / (LEVELS - 1)
    target_tiles = round(lerp(TILES[world - 1], t))
    target_layers = round(lerp(LAYERS[world - 1], t))
    pictures = round(lerp(PICTURES[world - 1], t))
    if level % 5 == 0:
        pictures -= 1  # treasure levels are a little kinder
    max_width = MAX_WIDTH_CELLS[world - 1]
    figure = PLAN[world - 1][level - 1]
    max_tiles = MAX_TILES[world - 1]
    candidates = search(figure, target_tiles, target_layers, max_width, pictures, rng, max_tiles)
    if not candidates or candidates[0][0] >= 100:
        # The planned figure cannot reach this point of the curve: a sturdier one stands in.
        # Neighbouring levels should not look alike, so a stand-in skips the figures just played.
        start = level % len(FALLBACK)
        spares = [f for f in FALLBACK[start:] + FALLBACK[:start] if f not in recent]
        for spare in spares:
            found = search(spare, target_tiles, target_layers, max_width, pictures, rng, max_tiles)
            if found and (not candidates or found[0][0] < candidates[0][0]):
                candidates, figure = found, spare
            if candidates and candidates[0][0] < 100:
                break
    if not candidates:
        raise SystemExit(f"world {world} level {level}: no pile of figure {figure} fits")
    best = None
    seen = set()
    lo, hi = MIN_WIN[world - 1], MAX_WIN[world - 1] or 1.0

    def miss(rate):
        return lo - rate if rate < lo else max(0.0, rate - hi)

    for score, w, h, recipe, layers, raws in candidates:
        key = tuple(frozenset(layer) for layer in layers)
        if key in seen or key in taken:
            continue
        seen.add(key)
        tiles = sum(len(layer) for layer in layers)
        art = max(1, min(pictures, MAX_PICTURES, tiles // 3))
        rate = win_rate([sorted(layer) for layer in layers], art, games=60, seed=world * 100 + level)
        # Fewer pictures make a pile kinder; give up one or two before giving up the figure.
        while rate < lo and art > pictures - 2 and art > 2:
            art -= 1
            rate = win_rate([sorted(layer) for layer in layers], art, games=60, seed=world * 100 + level)
        if miss(rate) == 0:
            best = (w, h, recipe, layers, raws, art, rate)
            break
        if best is None or miss(rate) < miss(best[6]):
            best = (w, h, recipe, layers, raws, art, rate)
        if len(seen) >= (16 if MAX_WIN[world - 1] else 8):
            break
    w, h, recipe, layers, raws, art, rate = best
    return {"level": level, "figure": figure, "width": w, "height": h, "art": art, "raws": raws,
            "layers": layers, "rate": rate, "recipe": recipe}


def raw_text(world, designs):
    lines = [f"# Tessera raw levels, world {world}. Written by tools/levels/make_levels.py;",
             "# one quoted string per layer, bottom layer first, -1 for an empty place.", ""]
    for d in designs:
        w, h = d["width"], d["height"]
        tiles = sum(len(r) for r in d["raws"])
        lines.append(f"# {d['figure']}: {len(d['raws'])} layers, {tiles} tiles")
        lines.append(f"level: {d['level']}")
        lines.append(f"width: {w}")
        lines.append(f"height: {h}")
        lines.append(f"numberOfType: {d['art']}")
        lines.append("layerData: [")
        for raw in d["raws"]:
            values = ["0" if (r, c) in raw else "-1" for r in range(h) for c in range(w)]
            lines.append('"' + ",".join(values) + '",')
        lines.append("]")
        lines.append("")
    return "\n".join(lines)


def shipped_piles(data, skip):
    """Every shipped level's pile as design_level keys it, but those in skip ((world, level) pairs)."""
    piles = set()
    for path in glob.glob(os.path.join(data, "world_*", "*.json")):
        world = int(re.search(r"world_(\d+)", path).group(1))
        stem = os.path.splitext(os.path.basename(path))[0]
        if not stem.isdigit() or (world, int(stem)) in skip:
            continue
        with open(path) as f:
            level_map = json.load(f)
        piles.add(tuple(frozenset(divmod(t["cellIndex"], 28) for t in layer["arrayTile"])
                        for layer in level_map["layers"]))
    return piles


def redesign(path, world, levels, salt, data):
    """Designs the given levels of a world's raw file again, each unlike any level shipped, and
    writes them in place of the old ones; the other levels stay as they are."""
    with open(path) as f:
        blocks = f.read().rstrip("\n").split("\n\n")
    taken = shipped_piles(data, {(world, level) for level in levels})
    for level in levels:
        rng = random.Random(world * 1000 + level + 7919 * salt)
        d = design_level(world, level, rng, (), taken)
        taken.add(tuple(frozenset(layer) for layer in d["layers"]))
        block = raw_text(world, [d]).split("\n\n", 1)[1].rstrip("\n")
        block = f"# designed again: make_levels.py --only {world} --levels {level} --salt {salt}\n" + block
        index = next(i for i, b in enumerate(blocks) if f"\nlevel: {level}\n" in "\n" + b)
        blocks[index] = block
        print(f"world {world} level {level:2}: {d['figure']:10} {len(d['layers'])} layers "
              f"{sum(len(x) for x in d['layers']):3} tiles {d['art']:2} pictures, wins {d['rate']:.0%}", flush=True)
    with open(path, "w") as f:
        f.write("\n\n".join(blocks) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "resources-src", "levels"))
    ap.add_argument("--only", type=int)
    ap.add_argument("--sheet", help="also draw each world's piles into SHEET_N.png")
    ap.add_argument("--levels", help="with --only: design just these levels (1,5,...) again in the world's "
                                     "raw file, unlike every level shipped in --data")
    ap.add_argument("--salt", type=int, default=1, help="with --levels: another try gives another pile")
    ap.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "..", "..", "resources", "data"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if args.levels:
        if not args.only:
            raise SystemExit("--levels needs --only WORLD")
        redesign(os.path.join(args.out, f"world_{args.only}.txt"), args.only,
                 [int(x) for x in args.levels.split(",")], args.salt, args.data)
        return 0
    for world in range(1, WORLDS + 1):
        if args.only and world != args.only:
            continue
        designs = []
        for level in range(1, LEVELS + 1):
            rng = random.Random(world * 1000 + level)
            d = design_level(world, level, rng, [x["figure"] for x in designs[-3:]])
            tiles = sum(len(layer) for layer in d["layers"])
            w, h = bounds(d["layers"])
            print(f"world {world} level {level:2}: {d['figure']:10} {len(d['layers'])} layers {tiles:3} tiles "
                  f"{d['art']:2} pictures {w}x{h} cells, free {len(free_tiles(d['layers'])):2}, "
                  f"wins {d['rate']:.0%}", flush=True)
            designs.append(d)
        with open(os.path.join(args.out, f"world_{world}.txt"), "w") as f:
            f.write(raw_text(world, designs))
        if args.sheet:
            from preview import draw_sheet
            draw_sheet(f"{args.sheet}_{world}.png",
                       [(f"{d['level']}: {d['figure']}, {sum(len(x) for x in d['layers'])} tiles, {d['art']} pictures",
                         [sorted(x) for x in d["layers"]]) for d in designs])
    return 0


if __name__ == "__main__":
    sys.exit(main())
