#!/usr/bin/python3
"""Plays level maps many times with fresh deals and reports how often a careful player wins
without boosters. Designers use it to keep the difficulty curve smooth.

    /usr/bin/python3 tools/levels/playtest.py resources/data/world_1/*.json [--games 200]
"""

import argparse
import json
import random
import sys

from pile import tile_cells

TRAY = 7


def layers_from_map(level_map):
    layers = []
    for layer in level_map["layers"]:
        tiles = []
        for t in layer["arrayTile"]:
            r, c = divmod(t["cellIndex"], 28)
            tiles.append((r, c))
        layers.append(tiles)
    return layers


def deal(total_tile, total_art, rng):
    # The game's deal: the level's pictures in turn, three at a time, then shuffled.
    keys = []
    i = 0
    for _ in range(0, total_tile, 3):
        keys += [i] * 3
        i = (i + 1) % total_art
    rng.shuffle(keys)
    return keys


class Board:
    def __init__(self, layers, keys):
        self.tiles = {}
        self.cells = [dict() for _ in layers]  # layer -> cell -> tile
        k = 0
        for li, layer in enumerate(layers):
            for t in layer:
                self.tiles[(li, t)] = keys[k]
                k += 1
                for cell in tile_cells(t):
                    self.cells[li][cell] = t

    def is_free(self, li, t):
        if li + 1 >= len(self.cells):
            return True
        above = self.cells[li + 1]
        return not any(cell in above for cell in tile_cells(t))

    def free(self):
        return [key for key in self.tiles if self.is_free(*key)]

    def freed_by(self, li, t):
        """Tiles of the layer below that picking (li, t) would free."""
        if li == 0:
            return []
        below = self.cells[li - 1]
        above = self.cells[li]
        out = set()
        for cell in tile_cells(t):
            u = below.get(cell)
            if u is None or u in out:
                continue
            if all(above.get(x) in (None, t) for x in tile_cells(u)):
                out.add(u)
        return [(li - 1, u) for u in out]

    def remove(self, li, t):
        del self.tiles[(li, t)]
        for cell in tile_cells(t):
            del self.cells[li][cell]


def choose(board, tray, rng):
    free = board.free()
    free_keys = {}
    for key in free:
        free_keys.setdefault(board.tiles[key], []).append(key)
    size = sum(tray.values())
    best, best_score = None, None
    for key in free:
        p = board.tiles[key]
        have = tray.get(p, 0)
        if have == 2:
            score = 10000
        else:
            after = size + 1
            if after >= TRAY:
                score = -10000
            else:
                score = 0
                reach = have + len(free_keys[p])
                if reach >= 3 and after + (2 - have) <= TRAY:
                    score += 300 + 100 * have
                freed = board.freed_by(*key)
                score += 8 * len(freed)
                score += sum(25 for f in freed if board.tiles[f] in tray or board.tiles[f] == p)
                if have == 0:
                    score -= 15 * size
        score += rng.random()
        if best_score is None or score > best_score:
            best, best_score = key, score
    return best


def play(layers, total_art, rng):
    total = sum(len(layer) for layer in layers)
    board = Board(layers, deal(total, total_art, rng))
    tray = {}
    while board.tiles:
        key = choose(board, tray, rng)
        p = board.tiles[key]
        board.remove(*key)
        tray[p] = tray.get(p, 0) + 1
        if tray[p] == 3:
            del tray[p]
        elif sum(tray.values()) >= TRAY:
            return False
    return True


def win_rate(layers, total_art, games=200, seed=1):
    rng = random.Random(seed)
    return sum(play(layers, total_art, rng) for _ in range(games)) / games


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("maps", nargs="+")
    ap.add_argument("--games", type=int, default=200)
    args = ap.parse_args()
    for path in args.maps:
        with open(path) as f:
            level_map = json.load(f)
        layers = layers_from_map(level_map)
        rate = win_rate(layers, level_map["totalArt"], args.games)
        print(f"{path}: tiles {level_map['totalTile']} layers {len(layers)} pictures {level_map['totalArt']} "
              f"wins {rate:.0%}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
