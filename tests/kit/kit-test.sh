#!/usr/bin/env bash
# The kit as an author gets it, under 64-bit Wine (run it inside scripts/in-wine --bits 64): unpacked into
# a folder whose path has blanks and letters beyond ASCII, mkpackage.exe builds the example without --stub
# from Windows paths (drive letter, backslashes, a CRLF manifest); the host's mkpackage and the kit's Linux
# mkpackage give the same bytes from the same manifest; the setup program runs through every page of the
# wizard to Finish and installs everything as its package promises.
# Usage: kit-test.sh <kit.zip> <host mkpackage> <64-bit build folder> <work folder>
set -euo pipefail
zip=$1 host_mkpackage=$2 win64=$3 work=$4
here=$(cd "$(dirname "$0")/../.." && pwd)
source "$here/scripts/lib/machine.sh"
[ "${SS_WINE_BITS:-}" = 64 ] || { echo "kit-test: run it inside scripts/in-wine --bits 64" >&2; exit 2; }
version=$(head -n 1 "$here/VERSION")
name=screensaver-setup-$version

# Keys added to the example's manifest for this run, one a line.
extra_keys=(
  "SetupProductName = Demo Saver Deluxe"
  "SetupDescription = Demo Saver Deluxe Setup"
  "SetupCopyright = (c) 2026 The Demo Saver authors"
  "SetupFileName = DemoSaverSetup.exe"
)

check() { # check <what> <command...>: runs the command, says ok or stops the test
  if "${@:2}"; then echo "  ok    $1"; else echo "  WRONG $1" >&2; exit 1; fi
}
wine() { "$here/scripts/wine-run" "$@"; }

rm -rf "$work" && mkdir -p "$work"
folder="$work/Ann Lée 作者/My Kits"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
kit=$folder/$name
echo "== the kit, unpacked into $folder"
listing=$(cd "$kit" && find . -mindepth 1 -maxdepth 1 | sort | tr '\n' ' ')
check "its top folder: $listing" [ "$listing" = "./Install-x64.exe ./Install-x86.exe ./LICENSE.txt ./README.txt ./THIRD-PARTY-NOTICES.txt ./example ./mkpackage ./mkpackage.exe ./saver-source " ]
example=$(cd "$kit/example" && ls | tr '\n' '|')
check "example/: $example" [ "$example" = "After.txt|Background.jpg|Before.txt|Demo Saver.ico|Demo Saver.scr|DemoSaver.dat|License.txt|demo.manifest|" ]
check "saver-source/ builds on its own (CMakeLists.txt, BUILDING.txt, the saver's sources)" \
  test -f "$kit/saver-source/CMakeLists.txt" -a -f "$kit/saver-source/BUILDING.txt" -a -f "$kit/saver-source/examples/saver/SaverMain.cpp"
check "saver-source/ builds DemoSaver.scr with the cross-compiling line of its BUILDING.txt" bash -c '
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres >"$3" 2>&1 &&
    cmake --build "$2" >>"$3" 2>&1 && [ -f "$2/DemoSaver.scr" ]' _ "$kit/saver-source" "$work/saver-build" \
  "$work/saver-build.log"
check "README.txt has CRLF line ends and every manifest key" \
  bash -c '! grep -qv $'"'"'\r$'"'"' "$1" && grep -q "^  BackgroundImageFile " "$1" && grep -q "^  File = <path>" "$1"' _ "$kit/README.txt"
check "the Linux mkpackage is static and says its version" \
  bash -c 'file "$1" | grep -q "statically linked" && [ "$("$1" --version)" = "mkpackage $2" ]' _ "$kit/mkpackage" "$version"
for stub in Install-x64.exe Install-x86.exe; do
  check "$stub's version resource says $version.0 (wrestool)" bash -c 'wrestool -x --raw -t16 "$1" |
    iconv -f UTF-16LE -t UTF-8 -c | tr -c "[:print:]" "\n" | grep -A2 -x FileVersion | grep -qx "$2.0"' _ \
    "$kit/$stub" "$version"
done
check "mkpackage.exe says its version" \
  bash -c '[ "$("$1" "$2" --version | tr -d "\r")" = "mkpackage $3" ]' _ "$here/scripts/wine-run" "$kit/mkpackage.exe" "$version"

manifest="$kit/example/My Saver Setup.manifest"
{
  cat "$kit/example/demo.manifest"
  for key in "${extra_keys[@]}"; do printf '%s\r\n' "$key"; done
} >"$manifest"
mkdir -p "$kit/Setup Programs"
setup="$kit/Setup Programs/DemoSetup.exe"

echo "== mkpackage.exe, the kit's stub (no --stub), Windows paths"
start=$(date +%s.%N)
output=$(wine "$kit/mkpackage.exe" "$(ss_winpath "$manifest")" -o "$(ss_winpath "$setup")" 2>&1 | tr -d '\r')
seconds=$(echo "$(date +%s.%N) - $start" | bc)
echo "$output" | sed 's/^/  /'
check "it names the output as given, letters beyond ASCII included" \
  grep -qF "mkpackage: wrote $(ss_winpath "$setup") (" <<<"$output"
check "the setup program is the kit's 64-bit stub, with the author's identity, and the package" bash -c '
  listing=$("$1" --list "$2") && grep -q "^stub .*PE32+ x86-64" <<<"$listing" &&
    grep -qx "identity (written by mkpackage)" <<<"$listing"' _ "$host_mkpackage" "$setup"
printf '  mkpackage.exe took %.2f s under Wine\n' "$seconds"
check "the author's name, version and company in its version resource (wrestool)" bash -c '
  strings=$(wrestool -x --raw -t16 "$1" | iconv -f UTF-16LE -t UTF-8 -c | tr -c "[:print:]" "\n")
  for pair in "ProductName|Demo Saver Deluxe" "FileVersion|1.2" "CompanyName|The Demo Saver authors" \
    "OriginalFilename|DemoSaverSetup.exe"; do
    grep -A2 -x "${pair%%|*}" <<<"$strings" | grep -qx "${pair#*|}" || exit 1
  done' _ "$setup"
check "the author's icon as the program's icon (wrestool)" bash -c '
  [ "$(wrestool -l -t14 "$1" | wc -l)" -eq 1 ] && [ "$(wrestool -l -t3 "$1" | wc -l)" -eq "$2" ]' _ "$setup" \
  "$(icotool -l "$kit/example/Demo Saver.ico" | wc -l)"

echo "== the same manifest through the host's mkpackage and the kit's Linux mkpackage"
"$host_mkpackage" --stub "$kit/Install-x64.exe" -o "$work/host.exe" "$manifest" >/dev/null
"$kit/mkpackage" -o "$work/linux-kit.exe" "$manifest" >/dev/null
check "host mkpackage: the same bytes" cmp "$setup" "$work/host.exe"
check "the kit's Linux mkpackage, its stub beside it: the same bytes" cmp "$setup" "$work/linux-kit.exe"

echo "== a name the Windows-1252 form of a package cannot hold is refused, naming the file"
printf 'Title = Demo Saver\r\nPackageEncoding = windows-1252\r\nFile = Demo Saver.scr\r\nFile = 日本.dat\r\n' >"$kit/example/bad.manifest"
: >"$kit/example/日本.dat"
status=0
output=$(wine "$kit/mkpackage.exe" "$(ss_winpath "$kit/example/bad.manifest")" -o "$(ss_winpath "$work/bad.exe")" 2>&1 |
  tr -d '\r') || status=$?
echo "  $output"
check "exit code 2, the file named, nothing written" \
  bash -c '[ "$1" -eq 2 ] && grep -qF "File '"'"'日本.dat'"'"'" <<<"$2" && [ ! -e "$3" ]' _ "$status" "$output" "$work/bad.exe"

echo "== the setup program under Wine, through every page of the wizard"
# From a folder that the ANSI code page cannot name, as a user's Downloads folder may be.
downloads="$work/Загрузки データ of Ann"
mkdir -p "$downloads"
cp "$setup" "$downloads/"
setup=$downloads/$(basename "$setup")
title="Demo Saver"
# The walk through the wizard (tests/driver/Walkthrough.h), each page told by its document.
wine "$win64/tests/driver/uidriver.exe" --wizard "$title" --license "$title - Licence Agreement" \
  --before "$title - Read me" --after "$title is installed." "start \"$(ss_winpath "$setup")\"" \
  "page ready" "timeout 60000" "page after" "timeout 10000" "page finished" >"$work/driver.log" 2>&1 || { tail -n 20 "$work/driver.log" >&2; check "the wizard to Finish" false; }
echo "  ok    the wizard to Finish, Setup ended with exit code 0"
check "installed as the package promises (installcheck)" \
  bash -c '"$1" "$2" "$3" >"$4" 2>&1 || { tr -d "\r" <"$4" | grep -v "^ *ok" >&2; false; }' _ \
  "$here/scripts/wine-run" "$win64/tests/e2e/acceptance/installcheck.exe" "$(ss_winpath "$setup")" "$work/installcheck.log"
echo "kit OK: $name unpacked, the example built by mkpackage.exe in $(printf '%.2f' "$seconds") s without --stub, the same bytes from Linux, installed through the wizard"
