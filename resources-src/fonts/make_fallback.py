#!/usr/bin/python3
"""Cuts the fallback fonts a player's name may need out of Debian's Noto fonts.

    make_fallback.py PYFTSUBSET OUTDIR SANS HEBREW ARABIC CJK EMOJI

Each output holds only the letters a name is likely to use: Latin beyond Quicksand's, Greek and
Cyrillic; Hebrew; Arabic with its shaping; the kana, the Hangul of everyday Korean and the
commonest Chinese characters; the faces, hearts, hands and a couple of hundred other emoji. A character outside them is looked for among the desktop's own fonts at run time.
"""
import os
import subprocess
import sys


def common_cjk():
    """The first level of GB 2312 (the 3,755 commonest Chinese characters, most of the kanji
    of Japanese names among them) and the 2,350 Hangul syllables of KS X 1001, read from the
    codecs Python carries."""
    found = set()

    def table(codec, leads, trails):
        for lead in range(*leads):
            for trail in range(*trails):
                try:
                    found.add(bytes([lead, trail]).decode(codec))
                except UnicodeDecodeError:
                    pass

    table("gb2312", (0xB0, 0xD8), (0xA1, 0xFF))
    table("euc_kr", (0xB0, 0xC9), (0xA1, 0xFF))
    return "".join(sorted(found))


EMOJI = ",".join([
    # every face, the hearts and the hands
    "U+1F600-1F644", "U+1F648-1F64A", "U+1F910-1F92F", "U+1F970-1F976", "U+1F978-1F97A",
    "U+2763-2764", "U+1F493-1F49F", "U+1F5A4", "U+1F90D-1F90E", "U+1F9E1", "U+1F48B",
    "U+1F44A-1F450", "U+270A-270C", "U+261D", "U+1F590", "U+1F596", "U+1F918-1F91F", "U+1F64C",
    "U+1F64F", "U+1F4AA",
    # stars, weather, flowers and fruit
    "U+2B50", "U+2728", "U+1F31F", "U+1F525", "U+1F308", "U+2600-2601", "U+26A1", "U+2744",
    "U+1F319", "U+1F31E", "U+1F337-1F33C", "U+1F340", "U+1F345-1F353",
    # the animals people name themselves after
    "U+1F412", "U+1F419", "U+1F41D", "U+1F422", "U+1F427-1F42F", "U+1F430-1F43C", "U+1F981",
    "U+1F984-1F985", "U+1F989-1F98B", "U+1F99C",
    # food, play, music and a few characters
    "U+1F354-1F355", "U+1F35F", "U+1F366", "U+1F369-1F36D", "U+1F370", "U+1F37A", "U+1F382",
    "U+2615", "U+1F381", "U+1F389-1F38A", "U+1F3AE", "U+1F3AF", "U+1F3B2", "U+1F3B5-1F3B6",
    "U+1F3C0", "U+1F3C6", "U+26BD", "U+1F9E9", "U+1F451", "U+1F48E", "U+1F680", "U+1F47B",
    "U+1F47D-1F47E", "U+1F480", "U+1F4A9", "U+1F916", "U+1F47F", "U+1F4AF", "U+1F4A4-1F4A6",
    "U+1F4AB", "U+1F440",
    # what joins emoji into one: the joiner and the emoji form
    "U+200D", "U+FE0F",
])


def main():
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    tool, out, sans, hebrew, arabic, cjk, emoji = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    spaces = "U+0020-0040,U+00A0"
    jobs = [
        (sans, "NotoSans-Bold.ttf",
         ["--unicodes=U+00A0-02FF,U+0300-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+1F00-1FFF,"
          "U+2000-206F,U+20A0-20CF"]),
        (hebrew, "NotoSansHebrew-Bold.ttf", ["--unicodes=U+0590-05FF,U+FB1D-FB4F," + spaces]),
        (arabic, "NotoSansArabic-Bold.ttf",
         ["--unicodes=U+0600-06FF,U+0750-077F,U+08A0-08FF,U+FB50-FDFF,U+FE70-FEFF," + spaces,
          "--layout-features=*"]),
        (cjk, "NotoSansCJK-Bold.otf",
         ["--font-number=2", "--text=" + common_cjk(),
          "--unicodes=U+3000-30FF,U+3130-318F,U+FF00-FFEF," + spaces]),
        (emoji, "NotoColorEmoji.ttf", ["--unicodes=" + EMOJI]),
    ]
    for source, name, options in jobs:
        subprocess.run([tool, source, "--no-hinting", "--output-file=" + os.path.join(out, name)] + options,
                       check=True)


if __name__ == "__main__":
    main()
