#!/usr/bin/env bash
# Runs the Windows release file under Wine against the sandbox on 127.0.0.1:
# the metadata, an instance and a zone made and listed over HTTPS, and a
# certificate failure. Wine runs headless in a prefix of its own, removed at
# the end with its server. Run by scripts/release.
#
#   tests/release/wine_test.sh EXE SANDBOX_BINARY
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -eq 2 ] || { echo "usage: $0 EXE SANDBOX_BINARY" >&2; exit 2; }
exe="$(realpath "$1")"
sandbox_bin="$(realpath "$2")"
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"

work="$(mktemp -d /tmp/qm-wine-release-XXXXXX)"
export QM_SANDBOX_HOME="$work/host" QM_SANDBOX_BIN="$sandbox_bin"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
unset DISPLAY WAYLAND_DISPLAY
tc="$(pwd)/sandbox/tarvelcloud"
cleanup() {
  "$tc" sandbox stop >/dev/null 2>&1 || true
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

"$tc" sandbox start >/dev/null
"$tc" login >/dev/null
read -r url cert < <(python3 - "$QM_SANDBOX_HOME" <<'PY'
import json, os, sys
info = json.load(open(os.path.join(sys.argv[1], "server", "server.json")))
print(info["url"], info["certificate"])
PY
)
"$wine" wineboot --init >/dev/null 2>&1
# A trust file without the sandbox's certificate.
cp /etc/ssl/certs/ca-certificates.crt "$work/other-ca.pem"

failures=0
# check NAME STATUS PATTERN TRUST ARGS...: the run ends with STATUS and its
# standard output (or, when it fails, its standard error) matches PATTERN.
check() {
  local name="$1" want="$2" pattern="$3" trust="$4" status=0
  shift 4
  env -i WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="$WINEDLLOVERRIDES" HOME="$work" \
    TARVELCLOUD_CLI=tarvelcloud TARVELCLOUD_CONFIG_HOME="$QM_SANDBOX_HOME" TARVELCLOUD_PLUGIN_NAMESPACE=dns \
    PELNAR_API_ENDPOINT="$url" PELNAR_RC_ENDPOINT="$url" PELNAR_VPC_ENDPOINT="$url" IAM_ENDPOINT="$url" \
    SSL_CERT_FILE="$trust" "$wine" "$exe" "$@" >"$work/out" 2>"$work/err" || status=$?
  local shown="$work/out"
  [ "$want" -eq 0 ] || shown="$work/err"
  if [ "$status" -eq "$want" ] && grep -Eq -- "$pattern" "$shown"; then
    echo "ok   $name"
  else
    echo "FAIL $name (exit $status, wanted $want)"
    sed 's/^/     out: /' "$work/out"
    sed 's/^/     err: /' "$work/err"
    failures=$((failures + 1))
  fi
}

check "metadata" 0 '"Namespaces"' "$cert" SendMetadata
check "instance" 0 'release-dns' "$cert" instance-create release-dns standard-dns
check "target" 0 'release-dns' "$cert" instance-target release-dns
check "zone" 0 'wine.example' "$cert" zone-create wine.example
check "zones" 0 '"name": *"wine.example"' "$cert" zones --output json
check "certificate failure" 1 'certificate' "$work/other-ca.pem" zones

if [ "$failures" -ne 0 ]; then
  echo "wine: $failures check(s) failed for $exe" >&2
  exit 1
fi
echo "wine: all checks passed for $exe"
