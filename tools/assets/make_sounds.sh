#!/bin/sh
# Sound effects: synth_sfx.py -> sox polish (reverb, loudness) -> OGG Vorbis in OUT.
# usage: make_sounds.sh OUT      needs: python3, sox, vorbis-tools
set -eu
PY=${PY:-/usr/bin/python3}
OUT=$1; HERE=$(cd "$(dirname "$0")" && pwd); T=$(mktemp -d)
"$PY" "$HERE/synth_sfx.py" "$T/raw"
mkdir -p "$OUT" "$T/fx"
for f in "$T"/raw/*.wav; do
  n=$(basename "$f" .wav)
  case $n in
    match_clear|level_won|reward_collected) sox "$f" "$T/fx/$n.wav" gain -4 reverb 35 50 80 gain -n -1 ;;
    level_lost) sox "$f" "$T/fx/$n.wav" gain -n -6 ;;        # a low buzz sounds louder than it measures
    level_locked_tap) sox "$f" "$T/fx/$n.wav" gain -n -3 ;;
    *) sox "$f" "$T/fx/$n.wav" gain -n -1 ;;
  esac
  oggenc -Q -q 4 -o "$OUT/$n.ogg" "$T/fx/$n.wav"
done
rm -rf "$T"
