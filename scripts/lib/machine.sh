# Sourced by the scripts: what this machine can run, which Windows builds there are, and how Wine runs
# each of them.
#   SS_WIN_BUILDS   the Windows builds to run ("32 64", "64", "32"); default: every build this machine
#                   can run. Both builds are always built. "64" tries on any machine what a machine
#                   without 32-bit support gets (setup then installs no 32-bit Wine either).
#   SSETUP_CACHE    where setup keeps the cross-built libjpeg-turbo and the Wine prefixes
SS_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SS_CACHE=${SSETUP_CACHE:-/var/cache/ssetup}
SS_ALL_WIN_BUILDS=(32 64)

# Whether the kernel runs 32-bit x86 programs: a 96-byte static i386 program that exits with code 42.
# Without the kernel's 32-bit support it fails with "Exec format error"; 32-bit Wine cannot start there.
ss_machine_runs_32bit() {
  if [ -z "${SS_MACHINE_32BIT:-}" ]; then
    local probe
    probe=$(mktemp "${TMPDIR:-/tmp}/ss-i386-probe.XXXXXX")
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\x31\xdb\xb3\x2a\x31\xc0\x40\xcd\x80\x00\x00\x00' >"$probe"
    chmod +x "$probe"
    local status=0
    "$probe" 2>/dev/null || status=$?
    rm -f "$probe"
    if [ "$status" -eq 42 ]; then SS_MACHINE_32BIT=yes; else SS_MACHINE_32BIT=no; fi
    export SS_MACHINE_32BIT
  fi
  [ "$SS_MACHINE_32BIT" = yes ]
}

# Why a build does not run here, or nothing when it does.
ss_why_not_run() {
  local bits=$1 wanted=" ${SS_WIN_BUILDS:-32 64} "
  if [[ "$wanted" != *" $bits "* ]]; then
    echo "left out by SS_WIN_BUILDS=\"${SS_WIN_BUILDS}\""
  elif [ "$bits" = 32 ] && ! ss_machine_runs_32bit; then
    echo "this machine cannot run 32-bit programs"
  fi
}

# The builds this machine runs, 64-bit first: that is what people run today.
ss_runnable_builds() {
  local bits
  for bits in 64 32; do
    [ -z "$(ss_why_not_run "$bits")" ] && printf '%s ' "$bits"
  done
  echo
}

# The stub's libjpeg-turbo (scripts/setup). The name changes with what it is built with, so that work
# trees of an older configuration on the same machine keep their own instead of building it back and forth.
ss_jpeg_prefix() { [ "$1" = 32 ] && echo "$SS_CACHE/libjpeg-turbo-decoder-i686" || echo "$SS_CACHE/libjpeg-turbo-decoder-x86_64"; }
# The host libjpeg-turbo that scripts/fuzz links: instrumented for libFuzzer, built by scripts/setup.
ss_fuzz_jpeg_prefix() { echo "$SS_CACHE/libjpeg-turbo-fuzz"; }
ss_toolchain() { [ "$1" = 32 ] && echo "$SS_HERE/cmake/mingw-i686.cmake" || echo "$SS_HERE/cmake/mingw-x86_64.cmake"; }
ss_wine_template() { echo "$SS_CACHE/wineprefix-win$1"; }

# Wine's own loader and server for a build, called directly: the `wine` command prefers the 32-bit
# loader whenever it is installed, even where it cannot run.
ss_wine_use() {
  local bits=$1
  if [ "$bits" = 32 ]; then
    export WINELOADER=/usr/lib/wine/wine WINESERVER=/usr/lib/wine/wineserver32 WINEARCH=win32
  else
    export WINELOADER=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64 WINEARCH=win64
  fi
  export SS_WINE_BITS=$bits
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
}

# The Windows name of a Linux path under Wine.
ss_winpath() { printf 'Z:%s' "${1//\//\\}"; }
