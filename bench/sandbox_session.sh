# Sourced by the benchmarks that talk to the sandbox: builds the plug-in and
# the sandbox in Release, starts the sandbox in a fresh home, logs in, and
# stops and removes it all when the script exits. Sets root, build, tc and
# baseline, and defines preload_zone. The sandbox never compresses, so the server's share of each run
# is small and the same for every client measured.
# QM_BENCH_BASELINE=/path/to/another/quillmere adds that binary to each
# comparison (e.g. the build before a change).
root="$(pwd)"
build="${BUILD_DIR:-build-bench}"
# An existing build folder (BUILD_DIR=build) is used as it is configured.
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQM_TESTS=OFF >/dev/null
cmake --build "$build" --target quillmere quillmere-sandbox -j2 >/dev/null

export QM_BUILD_DIR="$root/$build"
export QM_SANDBOX_HOME="$(mktemp -d)"
tc="$root/sandbox/tarvelcloud"
baseline="${QM_BENCH_BASELINE:-}"
cleanup() { "$tc" sandbox stop >/dev/null 2>&1 || true; rm -rf "$QM_SANDBOX_HOME"; }
trap cleanup EXIT

# QM_SANDBOX_START_FLAGS=--memory keeps the state in memory, for benchmarks
# of many changes that would otherwise time the writing of the state file.
"$tc" sandbox start --no-compression ${QM_SANDBOX_START_FLAGS:-} >/dev/null
"$tc" login >/dev/null
"$tc" plugin install "$root/$build/quillmere" >/dev/null

# preload_zone RECORDS: a zone "bench-zone" of RECORDS records for an instance
# "bench", and the plug-in pointed at the sandbox. Sets url, cert, token,
# guid, pid (the sandbox's) and bin.
preload_zone() {
  read -r url cert token guid pid < <(python3 bench/preload_zone.py "$QM_SANDBOX_HOME" "$1")
  export TARVELCLOUD_CONFIG_HOME="$QM_SANDBOX_HOME" TARVELCLOUD_CLI=tarvelcloud
  export PELNAR_API_ENDPOINT="$url" PELNAR_RC_ENDPOINT="$url" PELNAR_VPC_ENDPOINT="$url" IAM_ENDPOINT="$url"
  export SSL_CERT_FILE="$cert"
  bin="$root/$build/quillmere"
}
