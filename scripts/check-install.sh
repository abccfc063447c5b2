#!/usr/bin/env bash
# Builds the game as a package would (no tests, GoogleTest not even looked for), installs
# it into a prefix, removes the copied sources and the build, and has the installed
# program draw a game frame offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="${JOBS:-$(nproc)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$work/src"
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNHOLLOW_WERROR=ON \
  -DBUILD_TESTING=OFF -DTARNHOLLOW_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
cmake --build "$work/build" -j "$jobs"
cmake --install "$work/build" --prefix "$work/prefix"
rm -rf "$work/src" "$work/build"

prefix="$work/prefix"
for f in bin/tarnhollow share/applications/tarnhollow.desktop share/icons/hicolor/scalable/apps/tarnhollow.svg \
         share/metainfo/tarnhollow.metainfo.xml share/tarnhollow/sprites; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
grep -q '^Categories=Game;StrategyGame;$' "$prefix/share/applications/tarnhollow.desktop"
if [ -e "$prefix/share/tarnhollow/sprites/Demo" ]; then echo "development sprites installed" >&2; exit 1; fi

# The main menu, then a new game: a frame with the map drawn is far bigger as a PNG.
unset TARNHOLLOW_ASSETS
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNHOLLOW_DATA_DIR="$work/data"
for check in MainMenu:10000 GameScene:100000; do
  scene="${check%%:*}" least="${check##*:}" shot="$work/${check%%:*}.png"
  "$prefix/bin/tarnhollow" --offscreen --frames 5 --scene "$scene" --screenshot "$shot"
  size=$(stat -c %s "$shot")
  [ "$size" -gt "$least" ] || { echo "$scene: screenshot too small ($size bytes)" >&2; exit 1; }
done
if "$prefix/bin/tarnhollow" --offscreen --frames 1 --scene Demo 2>/dev/null; then
  echo "the development scene is in the installed program" >&2
  exit 1
fi
echo "installed program ran from $prefix"
