#!/usr/bin/env bash
# A setup program with its own identity, signed after mkpackage's work: e2e_identity writes it, osslsigncode
# signs it with a certificate made here and verifies the signature, and e2e_identity runs the signed one.
# Usage: signed-identity.sh <e2e_identity.exe> <work folder>
set -euo pipefail
test=$1 work=$2
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$here/scripts/lib/machine.sh"
rm -rf "$work" && mkdir -p "$work"

run() { # the test's cases matching $1, with the work folder named
  SS_IDENTITY_SETUPS=$(ss_winpath "$work") "$here/scripts/wine-run" "$test" --gtest_brief=1 \
    --gtest_filter="$1" >"$work/test.log" 2>&1 </dev/null || { cat "$work/test.log"; return 1; }
  cat "$work/test.log"
}
run 'IdentitySigning.WritesTheSetupProgram'
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Screensaver Setup Test" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
osslsigncode sign -certs "$work/cert.pem" -key "$work/key.pem" -n "Identity Saver Setup" -h sha256 \
  -in "$work/setup.exe" -out "$work/setup-signed.exe" >/dev/null
osslsigncode verify -CAfile "$work/cert.pem" -in "$work/setup-signed.exe" | grep -E '^Signature verification'
echo "unsigned $(stat -c %s "$work/setup.exe") bytes, signed $(stat -c %s "$work/setup-signed.exe") bytes"
run 'IdentitySigning.SignedSetupKeepsItsIdentityAndInstalls'
