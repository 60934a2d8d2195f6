"""Figures a level is built from: the bottom layer's outline and the ways a layer is stacked
on the one below it.

A figure is a predicate over a raw place in normalised coordinates: u across, v down, both
about -1 .. 1 from the middle of the figure's w x h box (tile centres).
"""

import math


def norm(r, c, w, h):
    u = (c - (w - 1) / 2) / (w / 2)
    v = (r - (h - 1) / 2) / (h / 2)
    return u, v


def _bar(lo, hi, x):
    return lo - 1e-9 <= x <= hi + 1e-9


def _letter(name):
    # Strokes are about two places thick on the sizes we use, so a half-offset layer can sit on them.
    s = 0.5
    if name == "H":
        return lambda u, v: abs(u) >= 1 - s or abs(v) <= 0.22
    if name == "O":
        return lambda u, v: abs(u) >= 1 - s or abs(v) >= 1 - 0.36
    if name == "X":
        return lambda u, v: abs(abs(u) - abs(v)) <= 0.42
    if name == "T":
        return lambda u, v: v <= -1 + 0.42 or abs(u) <= 0.3
    if name == "U":
        return lambda u, v: abs(u) >= 1 - s or v >= 1 - 0.36
    if name == "I":
        return lambda u, v: abs(v) >= 1 - 0.36 or abs(u) <= 0.3
    if name == "A":
        return lambda u, v: (abs(abs(u) - (v + 1) / 2) <= 0.3 and v > -0.95) or abs(v - 0.2) <= 0.18 and abs(u) <= 0.6
    if name == "V":
        return lambda u, v: abs(abs(u) - (1 - v) / 2) <= 0.32
    if name == "Y":
        return lambda u, v: (v <= 0 and abs(abs(u) + v) <= 0.4) or (v >= -0.1 and abs(u) <= 0.3)
    if name == "M":
        return lambda u, v: abs(u) >= 1 - 0.45 or (v <= 0.3 and abs(abs(u) - (v + 1) / 2.6) <= 0.28)
    raise KeyError(name)


def _heart(u, v):
    x, y = u * 1.15, -v * 1.2 + 0.15
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def _star(u, v):
    # A four-pointed sparkle.
    return abs(u) ** 0.8 + abs(v) ** 0.8 <= 1.0


def _flower(u, v):
    a = math.atan2(v, u)
    return math.hypot(u, v) <= 0.72 + 0.3 * abs(math.cos(2 * a))


def _butterfly(u, v):
    a = math.atan2(v, u)
    wing = 0.55 + 0.45 * abs(math.sin(2 * a))
    return math.hypot(u, v) <= wing and abs(u) > 0.05 or abs(u) <= 0.12 and abs(v) <= 0.7


def _crown(u, v):
    if v >= 0.15:
        return True
    spikes = abs(math.cos(u * math.pi * 1.5))
    return v >= 0.15 - 1.2 * spikes


def _arrow(u, v):
    return (v <= 0.05 and abs(u) <= v + 1.05) or (v > 0 and abs(u) <= 0.42)


def _moon(u, v):
    return u * u + v * v <= 1.05 and (u - 0.5) ** 2 + (v + 0.2) ** 2 >= 0.4


def _star5(u, v):
    a = math.atan2(v, u) + math.pi / 2
    return math.hypot(u, v) <= 0.6 + 0.42 * max(0.0, math.cos(5 * a)) ** 0.6


def _tree(u, v):
    return (v <= 0.5 and abs(u) <= (v + 1.05) / 1.5) or (v > 0.45 and abs(u) <= 0.3)


def _house(u, v):
    return (v < -0.2 and abs(u) <= (v + 1.05) / 0.8) or (v >= -0.2 and abs(u) <= 0.8)


def _shield(u, v):
    return abs(u) <= 0.95 if v <= 0 else abs(u) <= 0.95 * (1.05 - v ** 2)


def _drop(u, v):
    return u * u + ((v - 0.3) / 0.72) ** 2 <= 1.0 or (v <= 0.3 and abs(u) <= (v + 1.05) * 0.75)


def _mushroom(u, v):
    return (v <= 0.05 and u * u + (v + 0.05) ** 2 <= 1.05) or (v > 0 and abs(u) <= 0.4)


def _bell(u, v):
    return (v <= 0.75 and abs(u) <= 0.3 + 0.7 * ((v + 1.05) / 1.8) ** 0.8) or abs(u) <= 0.22


def _fish(u, v):
    return ((u + 0.25) / 0.78) ** 2 + (v / 0.75) ** 2 <= 1.0 or (u > 0.4 and abs(v) <= (u - 0.4) * 1.7)


def _arch(u, v):
    return u * u + (v - 1.0) ** 2 >= 0.3


def _kite(u, v):
    if v < -0.3:
        return abs(u) <= (v + 1.05) / 0.75
    return abs(u) <= (1.05 - v) / 1.35


def _chevron(u, v):
    return abs(v - (0.55 - abs(u) * 0.9)) <= 0.5


def _steps(u, v):
    return (v + 1) / 2 >= math.floor((u + 1) * 2 - 1e-9) / 5 - 0.05


def _wave(u, v):
    return abs(v - 0.35 * math.sin(math.pi * u)) <= 0.6


FIGURES = {
    "block": lambda u, v: True,
    "rounded": lambda u, v: not (abs(u) > 0.7 and abs(v) > 0.75),
    "diamond": lambda u, v: abs(u) + abs(v) <= 1.05,
    "disc": lambda u, v: u * u + v * v <= 1.05,
    "ring": lambda u, v: 0.3 <= u * u + v * v <= 1.05,
    "frame": lambda u, v: abs(u) >= 0.45 or abs(v) >= 0.5,
    "plus": lambda u, v: abs(u) <= 0.4 or abs(v) <= 0.36,
    "heart": _heart,
    "sparkle": _star,
    "flower": _flower,
    "butterfly": _butterfly,
    "crown": _crown,
    "hourglass": lambda u, v: abs(u) <= abs(v) + 0.3,
    "bowtie": lambda u, v: abs(v) <= abs(u) + 0.3,
    "pyramid": lambda u, v: abs(u) <= (v + 1) / 2 + 0.12,
    "towers": lambda u, v: abs(u) >= 0.3,
    "octagon": lambda u, v: abs(u) <= 0.98 and abs(v) <= 0.98 and abs(u) + abs(v) <= 1.45,
    "hexagon": lambda u, v: abs(v) <= 0.98 and abs(u) <= 1.02 - 0.5 * abs(v),
    "arrow": _arrow,
    "moon": _moon,
    "star": _star5,
    "tree": _tree,
    "house": _house,
    "shield": _shield,
    "drop": _drop,
    "mushroom": _mushroom,
    "bell": _bell,
    "fish": _fish,
    "arch": _arch,
    "kite": _kite,
    "chevron": _chevron,
    "steps": _steps,
    "wave": _wave,
    "checker": None,  # handled by places(): every other place
    "stripes": None,
}
for _name in "HOXTUIAVYM":
    FIGURES["letter" + _name] = _letter(_name)


def places(figure, w, h):
    if figure == "checker":
        return {(r, c) for r in range(h) for c in range(w) if (r + c) % 2 == 0}
    if figure == "stripes":
        return {(r, c) for r in range(h) for c in range(w) if c % 2 == 0}
    pred = FIGURES[figure]
    return {(r, c) for r in range(h) for c in range(w) if pred(*norm(r, c, w, h))}
