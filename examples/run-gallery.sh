#!/usr/bin/env bash
# The screenshot gallery: nbpack makes a project that shows one sample screen
# of every screen type (nbpack new --screen-gallery), the engine shows them
# under Wine, and the dialog watcher walks them with Next, photographing
# each. The pictures go to the folder given, named by screen type.
set -euo pipefail
build=${1:?usage: examples/run-gallery.sh <Windows build folder> <folder for the screenshots>}
shots=${2:?usage: examples/run-gallery.sh <Windows build folder> <folder for the screenshots>}
root=$(cd "$(dirname "$0")/.." && pwd)
nbpack="$root/build/native/tools/nbpack/nbpack"
work="$root/.cache/gallery"
rm -rf "$work"
mkdir -p "$work/run/screens"

"$nbpack" new "$work/project" --name "Sample" --screen-gallery >/dev/null
"$nbpack" build "$work/project" -o "$work/run/novabridge.dat"
cp "$build/bin/novabridge.exe" "$work/run/novabridge.exe"
status=0
"$root/scripts/wine-run" "$build/tests/tools/nbwatch.exe" --timeout 120000 \
    --screens "Z:${work//\//\\}\\run\\screens" -- "Z:${work//\//\\}\\run\\novabridge.exe" >"$work/watch.log" || status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/watch.log"
    echo "the gallery's engine returned $status" >&2
    exit 1
fi

# The screens come in the list's order: one of each type.
types=(100-static-text 105-scrolling-text 110-install-folder 115-shortcut-folder 120-edit-fields
       125-license-agreement 130-progress-bars 135-radio-buttons 140-combo-boxes 150-check-boxes
       155-scrolling-text-progress 160-list-box 165-buttons 170-custom)
mkdir -p "$shots"
count=0
for i in "${!types[@]}"; do
    shot="$work/run/screens/screen-$((i + 1)).bmp"
    [ -f "$shot" ] || continue
    "$root/scripts/bmp-to-png.py" "$shot" "$shots/${types[$i]}.png"
    count=$((count + 1))
done
echo "== gallery: $count of ${#types[@]} screen types photographed into $shots"
[ "$count" -eq "${#types[@]}" ]
