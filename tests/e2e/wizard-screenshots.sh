#!/usr/bin/env bash
# Screenshots of every wizard page of the real setup program under Xvfb, in the stored theme (MetalLuna)
# and two others, written to docs/screenshots/wizard-<theme>-<step>.png.
#   tests/e2e/wizard-screenshots.sh        (SS_BUILD_ROOT picks the build folder, as for scripts/build)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
root=${SS_BUILD_ROOT:-$here/build}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

"$here/scripts/build" host --target mkpackage >/dev/null
"$here/scripts/build" win --target Install uidriver >/dev/null

work=$(mktemp -d /tmp/wizard-shots.XXXXXX)
trap 'rm -rf "$work"' EXIT
out=$here/docs/screenshots
mkdir -p "$out"

printf 'LICENSE AGREEMENT\r\n\r\nMy Saver is free to use and to give away, as it is.\r\nIt comes without any warranty: use it at your own risk.\r\n\r\nInstalling it means that you accept these terms.\r\n' >"$work/License.txt"
printf 'Before you install My Saver\r\n\r\nClose every other program first. My Saver needs about 20 MB in the system folder.\r\n' >"$work/Before.txt"
printf 'Thank you for installing My Saver.\r\n\r\nYou find it in the Display control panel, under Screen Saver.\r\n' >"$work/After.txt"
# Large enough that the copy takes a few seconds, so the progress bar can be seen moving.
size=48000000
head -c $size /dev/zero >"$work/My Saver.scr"

winpath() { printf 'Z:%s' "${1//\//\\}"; }

source "$here/scripts/winenv"
ss_wine_start
trap 'ss_wine_stop; rm -rf "$work"' EXIT

for theme in MetalLuna Luna Highlight; do
  slug=$(echo "$theme" | tr 'A-Z ' 'a-z-')
  cat >"$work/setup.manifest" <<MANIFEST
Title = My Saver
ThemeName = $theme
LicenseFile = License.txt
BeforeFile = Before.txt
AfterFile = After.txt
CreateDesktopIcon = on
DesktopLinkName = My Saver
File = My Saver.scr
MANIFEST
  "$root/host/tools/mkpackage/mkpackage" --stub "$root/win/install/Install.exe" -o "$work/setup.exe" \
    "$work/setup.manifest" >/dev/null
  # "list" reads every control once more before each shot, which gives the program a moment to paint.
  shot() { printf 'list\nshot %s\n' "$(winpath "$work/$slug-$1.bmp")"; }
  {
    echo "start $(winpath "$work/setup.exe")"
    echo "wait Information"; echo "expect &No"; shot 0-question; echo "click Yes"
    echo "wait Setup - My Saver"; echo "expect &Next >"; shot 1-welcome
    echo "click Next >"; echo "expect-part Installing it means"; shot 2-license
    echo "click No"; echo "wait Confirm"; echo "expect &No"; shot 3-exit-question; echo "click No"
    echo "wait Setup - My Saver"; echo "click Yes"; echo "expect-part Close every other program"; shot 4-before
    echo "click Next >"; echo "expect-part Destination directory:"; shot 5-ready
    echo "click Install"
    echo "expect-part You find it in the Display"; shot 7-after
    echo "click Next >"; echo "expect &Finish"; shot 8-finish
    echo "click Set as Windows default Screen Saver."; echo "click Finish"; echo "exit 0"
  } >"$work/steps.txt"
  # While the copy runs the driver waits for nothing it can see, so the wizard is taken from here (by its
  # X window) once the copy is under way.
  copied="$WINEPREFIX/drive_c/windows/system32/My Saver.scr"
  rm -f "$copied"
  (
    while [ "$(stat -c %s "$copied" 2>/dev/null || echo 0)" -lt $((size * 2 / 5)) ]; do sleep 0.02; done
    import -window "$(xwininfo -name 'Setup - My Saver' | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')" \
      "$work/$slug-6-installing.png"
  ) &
  watcher=$!
  if ! wine "$root/win/tests/driver/uidriver.exe" --shot-on-failure "$(winpath "$work/failure.bmp")" \
    --script "$(winpath "$work/steps.txt")" >"$work/driver.log" 2>&1; then
    kill $watcher 2>/dev/null || true
    cat "$work/driver.log" >&2
    convert "$work/failure.bmp" "$out/wizard-failure.png" 2>/dev/null && echo "see $out/wizard-failure.png" >&2
    exit 1
  fi
  wait $watcher
  for picture in "$work/$slug"-*.bmp "$work/$slug"-*.png; do
    convert "$picture" +repage "$out/wizard-$(basename "${picture%.*}").png"
  done
  echo "wizard-$slug: $(cd "$out" && ls wizard-"$slug"-*.png | wc -l) screenshots"
done
