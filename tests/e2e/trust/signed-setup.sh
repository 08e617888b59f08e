#!/usr/bin/env bash
# The signed-setup end-to-end test: writes the sound setup program, signs a copy with osslsigncode and a
# self-signed certificate made here, checks the signature, and has trust_e2e_test run both under Wine.
# Usage: signed-setup.sh <Install.exe> <trust_make_setup.exe> <trust_e2e_test.exe> <work folder>
set -euo pipefail
install=$1 make_setup=$2 test=$3 work=$4
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$here/scripts/lib/machine.sh"
rm -rf "$work" && mkdir -p "$work"

"$here/scripts/wine-run" "$make_setup" "$(ss_winpath "$install")" "$(ss_winpath "$work/setup.exe")"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Screensaver Setup Test" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
osslsigncode sign -certs "$work/cert.pem" -key "$work/key.pem" -n "Trust Saver Setup" -h sha256 \
  -in "$work/setup.exe" -out "$work/setup-signed.exe" >/dev/null
# The signature closes the file: the package trailer is no longer at its end.
[ "$(tail -c 4 "$work/setup-signed.exe" | od -An -tx1 | tr -d ' ')" != "eeffeeff" ]
osslsigncode verify -CAfile "$work/cert.pem" -in "$work/setup-signed.exe" | grep -E '^Signature verification'
echo "unsigned $(stat -c %s "$work/setup.exe") bytes, signed $(stat -c %s "$work/setup-signed.exe") bytes"

# The output goes through a file: the shell's helpers that the shortcuts wake up outlive the test and
# would hold CTest's pipe open.
status=0
SS_SIGNED_SETUPS=$(ss_winpath "$work") "$here/scripts/wine-run" "$test" --gtest_brief=1 \
  --gtest_filter='TrustRun.SignedSetup*' >"$work/test.log" 2>&1 </dev/null || status=$?
cat "$work/test.log"
exit $status
