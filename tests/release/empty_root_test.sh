#!/usr/bin/env bash
# Runs a release file where no library of this machine can help: inside an
# empty root holding only the binary, a CA bundle (where Alpine keeps it),
# /etc/hosts, /etc/resolv.conf and a config home, against the sandbox on
# 127.0.0.1. Checks the metadata, `zones` by host name and by address, and a
# certificate failure. Run by scripts/release.
#
#   tests/release/empty_root_test.sh BINARY SANDBOX_BINARY [EMULATOR]
#
# EMULATOR (e.g. /usr/bin/qemu-aarch64-static, itself static) is copied into
# the root and runs the binary there. As root the root is entered with
# chroot, otherwise through an unprivileged user namespace.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -ge 2 ] || { echo "usage: $0 BINARY SANDBOX_BINARY [EMULATOR]" >&2; exit 2; }
binary="$(realpath "$1")"
sandbox_bin="$(realpath "$2")"
emulator="${3:-}"

work="$(mktemp -d /tmp/qm-empty-root-XXXXXX)"
export QM_SANDBOX_HOME="$work/host" QM_SANDBOX_BIN="$sandbox_bin"
tc="$(pwd)/sandbox/tarvelcloud"
cleanup() { "$tc" sandbox stop >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT

"$tc" sandbox start >/dev/null
"$tc" login >/dev/null
read -r url cert < <(python3 - "$QM_SANDBOX_HOME" <<'PY'
import json, os, sys
info = json.load(open(os.path.join(sys.argv[1], "server", "server.json")))
print(info["url"], info["certificate"])
PY
)
port="${url##*:}"

root="$work/root"
mkdir -p "$root/etc/ssl" "$root/home"
cp "$binary" "$root/quillmere"
runner=(/quillmere)
if [ -n "$emulator" ]; then
  cp "$emulator" "$root/emulator"
  runner=(/emulator /quillmere)
fi
cat /etc/ssl/certs/ca-certificates.crt "$cert" > "$root/etc/ssl/cert.pem"
printf '127.0.0.1 localhost\n::1 localhost\n127.0.0.1 elsewhere.test\n' > "$root/etc/hosts"
# No server answers here: every name the test uses is in the hosts file.
printf 'nameserver 127.0.0.1\noptions timeout:1 attempts:1\n' > "$root/etc/resolv.conf"
cp "$QM_SANDBOX_HOME/config.json" "$root/home/config.json"

enter=("$(command -v chroot)")
[ "$(id -u)" -eq 0 ] || enter=("$(command -v unshare)" --map-root-user "${enter[@]}")

failures=0
# in_root ENDPOINT ARGS...: runs the binary in the root with every service at ENDPOINT.
in_root() {
  local endpoint="$1"
  shift
  env -i TARVELCLOUD_CLI=tarvelcloud TARVELCLOUD_CONFIG_HOME=/home TARVELCLOUD_PLUGIN_NAMESPACE=dns HOME=/home \
    PELNAR_API_ENDPOINT="$endpoint" PELNAR_RC_ENDPOINT="$endpoint" PELNAR_VPC_ENDPOINT="$endpoint" \
    IAM_ENDPOINT="$endpoint" "${enter[@]}" "$root" "${runner[@]}" "$@"
}
# check NAME STATUS PATTERN -- ENDPOINT ARGS...: the run ends with STATUS and
# its standard output (or, when it fails, its standard error) matches PATTERN.
check() {
  local name="$1" want="$2" pattern="$3" status=0
  shift 4
  in_root "$@" >"$work/out" 2>"$work/err" || status=$?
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

by_name="https://localhost:$port"
by_address="https://127.0.0.1:$port"
check "metadata" 0 '"Namespaces"' -- "$by_name" SendMetadata
check "instance by host name" 0 'release-dns' -- "$by_name" instance-create release-dns standard-dns
check "target" 0 'release-dns' -- "$by_name" instance-target release-dns
check "zone by host name" 0 'empty-root.example' -- "$by_name" zone-create empty-root.example
check "zones by host name" 0 '"name": *"empty-root.example"' -- "$by_name" zones --output json
check "zones by address" 0 '"name": *"empty-root.example"' -- "$by_address" zones --output json
check "certificate failure" 1 "no alternative certificate subject name matches target host name 'elsewhere.test'" \
  -- "https://elsewhere.test:$port" zones
check "unknown host" 1 'Could not resolve host: nowhere.test' -- "https://nowhere.test:$port" zones

if [ "$failures" -ne 0 ]; then
  echo "empty root: $failures check(s) failed for $binary" >&2
  exit 1
fi
echo "empty root: all checks passed for $binary"
