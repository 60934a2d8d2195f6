"""Building a pile layer by layer: each layer above sits on the one below, either straight on
top of its tiles or offset by half a tile, and may be thinned by a pattern.

Everything is computed where the translator will really put the tiles, so what the scripts
measure is what the game shows.
"""

from pile import layer_cells, place_raw_layer, raw_from_tiles, tile_cells

MODES = {
    "half": ((1, 1), (1, -1), (-1, 1), (-1, -1)),
    "full": ((0, 0),),
    "halfx": ((0, 1), (0, -1)),
    "halfy": ((1, 0), (-1, 0)),
}


def supported(tile, cells):
    return all(cell in cells for cell in tile_cells(tile))


def candidates(below, mode):
    cells = layer_cells(below)
    out = set()
    for r, c in below:
        for dr, dc in MODES[mode]:
            t = (r + dr, c + dc)
            if supported(t, cells):
                out.add(t)
    return out


def _neighbours(t):
    r, c = t
    return ((r - 2, c), (r + 2, c), (r, c - 2), (r, c + 2))


def thin(tiles, pattern, centre):
    if not tiles or pattern == "all":
        return set(tiles)
    cy, cx = centre
    if pattern == "ring":
        return {t for t in tiles if any(n not in tiles for n in _neighbours(t))}
    if pattern == "core":
        return {t for t in tiles if all(n in tiles for n in _neighbours(t))}
    if pattern == "checker":
        rmin = min(r for r, _ in tiles)
        cmin = min(c for _, c in tiles)
        return {(r, c) for r, c in tiles if ((r - rmin) // 2 + (c - cmin) // 2) % 2 == 0}
    if pattern == "cross":
        return {(r, c) for r, c in tiles if abs(c + 1 - cx) <= 2 or abs(r + 1 - cy) <= 2}
    if pattern == "rows":
        rmin = min(r for r, _ in tiles)
        return {(r, c) for r, c in tiles if ((r - rmin) // 2) % 2 == 0}
    if pattern == "cols":
        cmin = min(c for _, c in tiles)
        return {(r, c) for r, c in tiles if ((c - cmin) // 2) % 2 == 0}
    raise KeyError(pattern)


def settle(tiles, below, width, height):
    """The layer as the translator will place it, keeping only tiles that rest on `below`.

    A layer that is not symmetric may be re-centred by the translator; dropping the tiles that
    then hang in the air and placing again converges because the set only shrinks."""
    cells = layer_cells(below) if below is not None else None
    current = set(tiles)
    while True:
        raw = raw_from_tiles(current, width, height)
        if raw is None:
            return None, None
        placed = place_raw_layer(raw, width, height)
        if cells is None:
            return placed, raw
        kept = {t for t in placed if supported(t, cells)}
        if kept == placed:
            return placed, raw
        if not kept:
            return set(), set()
        current = kept


def build(base_places, width, height, recipe):
    """Layers (final tiles) and their raw places for a base figure and a stacking recipe."""
    layer, raw = settle(place_raw_layer(base_places, width, height), None, width, height)
    layers, raws = [layer], [raw]
    centre = (height, width)
    for mode, pattern in recipe:
        cand = thin(candidates(layers[-1], mode), pattern, centre)
        layer, raw = settle(cand, layers[-1], width, height)
        if not layer:
            break
        layers.append(layer)
        raws.append(raw)
    return layers, raws
