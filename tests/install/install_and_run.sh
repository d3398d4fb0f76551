#!/usr/bin/env bash
# Installs the build into a temporary prefix and moves the prefix elsewhere (an installed tree
# must not point back into the build or the source tree), then runs the installed game
# headless for a level and validates its desktop entry and AppStream metadata.
#   install_and_run.sh CMAKE BUILD_DIR APP_ID SOURCE_DIR
set -euo pipefail
cmake="$1"
build="$2"
id="$3"
source_dir="$4"
fail() { echo "FAILED: $*"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$cmake" --install "$build" --prefix "$work/installed" >"$work/install.log"
mv "$work/installed" "$work/moved"
prefix="$work/moved"

for file in bin/scrapdash share/scrapdash/Scenes/BuildList.json \
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  share/man/man6/scrapdash.6.gz share/doc/scrapdash/copyright \
  share/scrapdash/Licences/ScrapDash.txt share/scrapdash/Licences/Fonts.txt; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -e "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}px icon"
done
# The licence a credits screen shows is LICENSE's.
sed -n '/^MIT License/,$p' "$source_dir/LICENSE" | cmp -s - "$prefix/share/scrapdash/Licences/ScrapDash.txt" ||
  fail "content/Licences/ScrapDash.txt is not the licence in LICENSE"
if find "$prefix/share" -name '*.ttf' | grep -q .; then fail "fonts come from fonts-dejavu-core, not the tree"; fi

# With no --content, the game reads the content of the prefix it runs from.
"$prefix/bin/scrapdash" --headless --frames 60 --data-dir "$work/data" --log >"$work/run.log" 2>&1 ||
  { cat "$work/run.log"; fail "the installed game did not run"; }
grep -qF "Content from $prefix/share/scrapdash" "$work/run.log" ||
  { cat "$work/run.log"; fail "the installed game did not read $prefix/share/scrapdash"; }

# The manual is written by hand: every option --help lists has its entry.
manual="$(zcat "$prefix/share/man/man6/scrapdash.6.gz" | sed 's/\\-/-/g')"
for option in $("$prefix/bin/scrapdash" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "^\.[A-Z]* $option\( \|\$\)" <<<"$manual" || fail "the manual has no entry for $option"
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml"
echo "installed, moved, ran and validated"
