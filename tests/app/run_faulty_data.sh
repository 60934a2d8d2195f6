#!/usr/bin/env bash
# The game on a data folder a player's machine may leave it in: read-only, full, a folder
# where a file belongs, links pointing out of it, pipes, hard links and huge files under its
# names, or one that cannot be made at all. Each time it starts, reaches the main menu,
# wins a level and goes on to the next one, shows one could-not-save toast for the win (not
# one per file), leaves every file saved before exactly as it was and writes nothing outside.
#   run_faulty_data.sh TESSERA SCREENSHOT_DIR
# Read-only and full folders need a read-only mount or a tiny tmpfs when running as root
# (permissions do not stop root); a case the machine cannot set up is skipped with a note.
set -euo pipefail
game=$1 shots=$2
rm -rf "$shots"
mkdir -p "$shots"
work=$(mktemp -d)
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
status=0

cat > "$work/menu.txt" <<'SCRIPT'
wait 3
expect-scene MainMenu
quit
SCRIPT
# The win writes the level list, the record and the cleared game; the toast says so once.
cat > "$work/win.txt" <<'SCRIPT'
wait 1
press ButtonHackFinishedGame
wait 0.5
expect-node PanelLevelCompleted visible
expect-count ToastDialog 1
screenshot SHOT
wait 2.5
press ButtonNext
wait 2
expect-scene GameScene
quit
SCRIPT

# A match by the hint, then a quit long after the last toast: the game in progress fails to
# save while the scene is torn down, and the toast that brings is made and dropped cleanly.
cat > "$work/quit.txt" <<'SCRIPT'
wait 1
press ButtonHint
wait 12
quit
SCRIPT

run() {  # name data_dir script [args...]
  local name=$1 dir=$2 script=$3
  shift 3
  sed "s/SHOT/faulty_$name.png/" "$work/$script" > "$work/$name.$script"
  # A game that blocks (on a pipe under one of its names) fails here instead of hanging the suite.
  if ! timeout -s KILL 120 "$game" --headless --data-dir "$dir" --seed 3 --dev "$@" --script "$work/$name.$script" \
      --screenshot-dir "$shots" > "$work/$name.log" 2>&1; then
    echo "$name: the game did not play through ($script):"
    tail -n 8 "$work/$name.log"
    status=1
  fi
}

# A player's folder after the first minutes: record, settings, a world's level list.
seed_folder() {  # dir
  "$game" --headless --data-dir "$1" --seed 3 --script "$work/menu.txt" > /dev/null 2>&1
  "$game" --headless --data-dir "$1" --seed 3 --dev --scene GameScene --world 1 --level 1 \
    --script <(printf 'wait 1\npress ButtonTutorialClose\nwait 0.5\nquit\n') > /dev/null 2>&1
}

fingerprint() {  # dir -> the name, kind and bytes of every entry, links not followed
  (cd "$1" && find . -mindepth 1 -printf '%p %y %l\n' | sort && \
     find . -type f ! -name log.txt ! -name events.log -exec sha256sum {} + | sort -k2)
}

play_all() {  # name dir
  run "$1" "$2" menu.txt
  run "$1" "$2" win.txt --scene GameScene --world 1 --level 2
}

expect_same() {  # name before after
  if ! diff -u "$2" "$3" > "$work/$1.diff"; then
    echo "$1: the saved files changed:"
    head -n 20 "$work/$1.diff"
    status=1
  fi
}

# Read-only: a read-only mount as root, permissions otherwise.
ro="$work/readonly"
seed_folder "$ro"
fingerprint "$ro" > "$work/ro.before"
made_ro=0
if [ "$(id -u)" = 0 ]; then
  mkdir -p "$work/ro_view"
  if mount --bind -o ro "$ro" "$work/ro_view" 2>/dev/null; then
    mounts+=("$work/ro_view")
    made_ro=1
    ro_dir="$work/ro_view"
  fi
else
  chmod -R a-w "$ro"
  made_ro=1
  ro_dir="$ro"
fi
if [ $made_ro = 1 ]; then
  play_all readonly "$ro_dir"
  run readonly_quit "$ro_dir" quit.txt --scene GameScene --world 1 --level 2
  fingerprint "$ro" > "$work/ro.after"
  expect_same readonly "$work/ro.before" "$work/ro.after"
  grep -q "cannot save" "$work/readonly.log" || { echo "readonly: no failed save was logged"; status=1; }
else
  echo "note: no read-only mount here, read-only folder skipped"
fi

# Full: a tiny tmpfs with the player's files and a filler taking the rest.
if [ "$(id -u)" = 0 ] && mkdir -p "$work/full" && mount -t tmpfs -o size=512k tmpfs "$work/full" 2>/dev/null; then
  mounts+=("$work/full")
  seed_folder "$work/full/data"
  dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null || true
  fingerprint "$work/full/data" > "$work/full.before"
  play_all full "$work/full/data"
  fingerprint "$work/full/data" > "$work/full.after"
  expect_same full "$work/full.before" "$work/full.after"
else
  echo "note: no tmpfs mount here, full folder skipped"
fi

# Folders where the record and the settings belong.
odd="$work/folders"
seed_folder "$odd"
rm -f "$odd/game_config" "$odd/settings.json"
mkdir -p "$odd/game_config" "$odd/settings.json"
echo mine > "$odd/game_config/note"
play_all folders "$odd"
# The level list and the games in progress save as usual; the two folders stay as they were.
if [ ! -d "$odd/settings.json" ] || [ "$(cat "$odd/game_config/note" 2>/dev/null)" != mine ] ||
   [ "$(ls -A "$odd/game_config")" != note ] || [ -n "$(ls -A "$odd/settings.json")" ]; then
  echo "folders: a folder in a file's place was changed"
  status=1
fi
ls "$odd" | grep -q 'damaged\|\.tmp' && { echo "folders: left $(ls "$odd")"; status=1; }

# Links out of the folder, under our names and our staging names.
links="$work/links"
outside="$work/outside"
seed_folder "$links"
mkdir -p "$outside"
mv "$links/game_config" "$outside/game_config"
ln -s "$outside/game_config" "$links/game_config"
for name in world_1.tmp game_config.tmp settings.json.tmp onprogress_1_2.tmp events.log log.txt; do
  echo "not ours: $name" > "$outside/$name"
  rm -f "$links/$name"
  ln -s "$outside/$name" "$links/$name"
done
fingerprint "$outside" > "$work/outside.before"
run links "$links" menu.txt
sed -i '/expect-count ToastDialog/d' "$work/win.txt"  # here every save goes through
run links "$links" win.txt --scene GameScene --world 1 --level 2
fingerprint "$outside" > "$work/outside.after"
expect_same links "$work/outside.before" "$work/outside.after"
if grep -q "cannot save" "$work/links.log"; then echo "links: a save failed"; status=1; fi

# Pipes, hard links and a huge file under the game's names: it starts, plays and saves without
# blocking on a pipe, never appends through a hard link to a file outside, keeps the huge settings
# file aside instead of reading it whole, and a log under a pipe is simply not kept.
hostile="$work/hostile"
seed_folder "$hostile"
for name in log.txt game_config.tmp onprogress_1_2.tmp world_1.tmp.AbCdEf; do
  rm -f "$hostile/$name"
  mkfifo "$hostile/$name"
done
mkfifo "$work/pipe_outside"
ln -s "$work/pipe_outside" "$hostile/settings.json.tmp"
echo "not ours" > "$outside/hard"
rm -f "$hostile/events.log"
ln "$outside/hard" "$hostile/events.log"
truncate -s 1G "$hostile/settings.json"
play_all hostile "$hostile"
[ "$(cat "$outside/hard")" = "not ours" ] || { echo "hostile: a hard link carried lines out"; status=1; }
[ -p "$hostile/log.txt" ] || { echo "hostile: the pipe under log.txt was replaced"; status=1; }
[ -f "$hostile/settings.json.damaged" ] && [ "$(stat -c %s "$hostile/settings.json")" -lt 4096 ] ||
  { echo "hostile: the huge settings file was not kept aside"; status=1; }
grep -q "cannot save" "$work/hostile.log" && { echo "hostile: a save failed"; status=1; }

# The player's default folder cannot even be made (a file where its parent should be): the game
# still starts and plays, from memory.
echo "not a folder" > "$work/xdg_file"
if ! XDG_DATA_HOME="$work/xdg_file" "$game" --headless --seed 3 --script "$work/menu.txt" \
    > "$work/nofolder.log" 2>&1; then
  echo "nofolder: the game did not start without a data folder:"
  tail -n 5 "$work/nofolder.log"
  status=1
fi
[ "$(cat "$work/xdg_file")" = "not a folder" ] || { echo "nofolder: the file in the way changed"; status=1; }

exit $status
