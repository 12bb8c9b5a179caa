#!/usr/bin/env bash
# install_into_host.sh BUILD_DIR SANDBOX_BINARY
# Installs the plug-in of BUILD_DIR with `cmake --install` into a temporary
# configuration home and drives the stand-in host over it: plugin show, a
# command against the sandbox, the install errors, uninstall.
set -euo pipefail
build="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
tc="$root/sandbox/tarvelcloud"
tmp="$(mktemp -d)"
export QM_SANDBOX_HOME="$tmp/home" QM_SANDBOX_BIN="$2"
unset QM_QUILLMERE_BIN QM_SANDBOX_HOST_VERSION TARVELCLOUD_CONFIG_HOME
cleanup() { "$tc" sandbox stop >/dev/null 2>&1 || true; rm -rf "$tmp"; }
trap cleanup EXIT

failures=0
check() {  # check DESCRIPTION EXPECTED_STATUS EXPECTED_TEXT COMMAND...
  local what="$1" want_status="$2" want_text="$3" status=0
  shift 3
  "$@" >"$tmp/out" 2>&1 || status=$?
  if [ "$status" != "$want_status" ] || { [ -n "$want_text" ] && ! grep -qF -- "$want_text" "$tmp/out"; }; then
    echo "FAIL: $what: status $status (want $want_status), output:" >&2
    sed 's/^/    /' "$tmp/out" >&2
    echo "    (wanted the text: $want_text)" >&2
    failures=$((failures + 1))
  fi
}

cmake --install "$build" --prefix "$QM_SANDBOX_HOME" >/dev/null
installed="$QM_SANDBOX_HOME/plugins/quillmere/quillmere"
check "installed executable" 0 "" test -x "$installed"
check "plugin show lists it" 0 "Location:              $installed" "$tc" plugin show

"$tc" sandbox start >/dev/null
"$tc" login >/dev/null
check "the host runs the installed plug-in" 0 "[]" "$tc" dns instances --output json

printf '#!/bin/sh\necho hello\n' >"$tmp/not-a-plugin"
chmod +x "$tmp/not-a-plugin"
check "not a plug-in" 1 "is not a tarvelcloud plug-in" "$tc" plugin install "$tmp/not-a-plugin"
check "not executable" 1 "is not executable" "$tc" plugin install "$root/README.md"
check "host too old" 1 "needs tarvelcloud 0.6.5 or later; this is tarvelcloud 0.6.4" \
  env QM_SANDBOX_HOST_VERSION=0.6.4 "$tc" plugin install "$build/quillmere"
check "unknown name" 1 "plug-in 'nosuch' is not installed" "$tc" plugin uninstall nosuch
check "unsafe name" 1 "plug-in '..' is not installed" "$tc" plugin uninstall ..
check "install over the installed copy" 0 "Installed plug-in 'quillmere' 0.3.5" "$tc" plugin install "$build/quillmere"
check "installed copy is executable" 0 "" test -x "$installed"

check "uninstall" 0 "Uninstalled plug-in 'quillmere'" "$tc" plugin uninstall quillmere
check "directory gone" 1 "" test -e "$QM_SANDBOX_HOME/plugins/quillmere"
check "namespace gone" 2 "no installed plug-in provides it" "$tc" dns instances
check "nothing listed" 0 "No plug-in is installed" "$tc" plugin show

[ "$failures" = 0 ]
