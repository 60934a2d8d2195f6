#!/usr/bin/python3
"""Splits the resources in two for the page: what a new player needs at the first start, and what
comes after it in the background.

    pack.py RESOURCES FONTS FIRST MORE_DATA MORE_INDEX KEEP_FIRST

RESOURCES is the game's resource folder, FONTS the folder of fallback fonts the build cut (it may
be missing or empty). FIRST becomes a copy of what the first start needs (emcc packs it with the
game); MORE_DATA is every other file one after another, and MORE_INDEX lists them:
{"data": NAME, "size": BYTES, "files": [{"path": "backgrounds/sea.jpg", "offset": 0, "size": 309508}, ...]}
with paths under the resource root. KEEP_FIRST lists pictures of other themes the first start
shows all the same (web/first.txt).

Later: the backgrounds and tile pictures of every theme but the one a new player starts with (unless
that one shares them), and the fallback fonts, whose names draw with the main font until they are
here. Everything else is first, the thumbnails of every theme among it (the themes card shows them
all), and the tile sets' lists, so the game can tell which pictures are on their way.
"""
import json
import os
import shutil
import sys

PICTURES = (".png", ".jpg")


def picture_file(root, name):
    for ext in PICTURES:
        if os.path.isfile(os.path.join(root, name + ext)):
            return name + ext
    return name if os.path.isfile(os.path.join(root, name)) else None


def theme_files(root, theme):
    files = set()
    background = picture_file(root, theme.get("background", ""))
    if background:
        files.add(background)
    try:
        with open(os.path.join(root, theme.get("tileSet", "") + ".json"), encoding="utf-8-sig") as f:
            tiles = json.load(f).get("tiles", [])
    except (OSError, ValueError):
        tiles = []
    for name in tiles:
        found = picture_file(root, name)
        if found:
            files.add(found)
    return files


def later_files(root, keep_first):
    with open(os.path.join(root, "themes.json"), encoding="utf-8-sig") as f:
        themes = json.load(f).get("gameThemes", [])
    first, others = set(), set()
    for theme in themes:
        (first if theme.get("active") else others).update(theme_files(root, theme))
    return sorted(others - first - keep_first)


def main(argv):
    if len(argv) != 7:
        sys.exit(__doc__)
    root, fonts, first, more_data, more_index, keep = argv[1:]
    with open(keep, encoding="utf-8") as f:
        keep_first = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    for path in sorted(keep_first):
        if not os.path.isfile(os.path.join(root, path)):
            sys.exit("pack: %s lists %s, which is not among the resources" % (keep, path))
    later = later_files(root, keep_first)
    shutil.rmtree(first, ignore_errors=True)
    shutil.copytree(root, first, ignore=shutil.ignore_patterns(".*"))
    for path in later:
        os.remove(os.path.join(first, path))
    if os.path.isdir(fonts):
        later += ["fonts/fallback/" + n for n in sorted(os.listdir(fonts)) if n.endswith((".ttf", ".otf"))]

    files, offset = [], 0
    os.makedirs(os.path.dirname(os.path.abspath(more_data)), exist_ok=True)
    with open(more_data + ".tmp", "wb") as out:
        for path in later:
            source = os.path.join(fonts, path[len("fonts/fallback/"):]) if path.startswith("fonts/fallback/") \
                else os.path.join(root, path)
            with open(source, "rb") as f:
                data = f.read()
            out.write(data)
            files.append({"path": path, "offset": offset, "size": len(data)})
            offset += len(data)
    os.replace(more_data + ".tmp", more_data)
    with open(more_index + ".tmp", "w", encoding="utf-8") as out:
        json.dump({"data": os.path.basename(more_data), "size": offset, "files": files}, out, indent=0)
    os.replace(more_index + ".tmp", more_index)
    print("pack: %d files, %d bytes after the start" % (len(files), offset))


if __name__ == "__main__":
    main(sys.argv)
