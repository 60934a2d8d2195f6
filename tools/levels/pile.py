"""Geometry shared by the level scripts: where the translator puts a raw layer, which tiles
a layer covers, and the pile statistics a designer looks at (free tiles, support).

Cells are (row, column) pairs of the 28 x 28 half-tile grid; a tile is named by its
top-left cell and covers a 2 x 2 block.
"""

GRID = 28


def tile_cells(tile):
    r, c = tile
    return ((r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1))


def layer_cells(tiles):
    cells = set()
    for t in tiles:
        cells.update(tile_cells(t))
    return cells


def place_raw_layer(places, width, height):
    """Top-left cells of a raw layer's tiles after the translator centres it.

    Mirrors the translation: place (r, c) starts at cell (2r, 2c), then the layer moves by
    (empty right - empty left) columns and (empty bottom - empty top) rows, unless that would
    push a tile off the grid.
    """
    if not places:
        return set()
    rows = [r for r, _ in places]
    cols = [c for _, c in places]
    off_left, off_right = min(cols), width - 1 - max(cols)
    off_top, off_bottom = min(rows), height - 1 - max(rows)
    dx, dy = off_right - off_left, off_bottom - off_top
    tiles = {(2 * r, 2 * c) for r, c in places}
    moved = {(r + dy, c + dx) for r, c in tiles}
    if all(0 <= r and r + 1 < GRID and 0 <= c and c + 1 < GRID for r, c in moved):
        return moved
    return tiles


def raw_from_tiles(tiles, width, height):
    """Raw places that the translator turns back into `tiles`, drawn near the middle of the
    raw grid so the text reads like the figure. None if the tiles are not on one lattice."""
    if not tiles:
        return set()
    rmin = min(r for r, _ in tiles)
    cmin = min(c for _, c in tiles)
    if any((r - rmin) % 2 or (c - cmin) % 2 for r, c in tiles):
        return None
    places = {((r - rmin) // 2, (c - cmin) // 2) for r, c in tiles}
    w = max(c for _, c in places) + 1
    h = max(r for r, _ in places) + 1
    if w > width or h > height:
        return None
    sx, sy = (width - w) // 2, (height - h) // 2
    return {(r + sy, c + sx) for r, c in places}


def covered(tile, cells):
    return any(cell in cells for cell in tile_cells(tile))


def free_tiles(layers):
    """Tiles that can be picked at the start: only the layer directly above can lock a tile."""
    free = []
    for k, layer in enumerate(layers):
        above = layer_cells(layers[k + 1]) if k + 1 < len(layers) else set()
        free.extend((k, t) for t in layer if not covered(t, above))
    return free


def hidden_free_tiles(layers):
    """Free tiles that a higher layer still overlaps: a player would see them covered yet be
    able to pick them, which a well-built pile never has."""
    bad = []
    for k, layer in enumerate(layers):
        above = layer_cells(layers[k + 1]) if k + 1 < len(layers) else set()
        higher = set()
        for j in range(k + 2, len(layers)):
            higher |= layer_cells(layers[j])
        bad.extend((k, t) for t in layer if not covered(t, above) and covered(t, higher))
    return bad


def bounds(layers):
    cells = set()
    for layer in layers:
        cells |= layer_cells(layer)
    if not cells:
        return 0, 0
    rows = [r for r, _ in cells]
    cols = [c for _, c in cells]
    return max(cols) - min(cols) + 1, max(rows) - min(rows) + 1
