#!/usr/bin/env bash
# The game server under load, not part of the tests (ctest runs 3 seconds):
# builds zorvo-server and the load program, then 64 client threads, each with
# a guest account of its own, do a front login and a back login with the new
# token for 60 seconds (or the seconds given) against a child server on a
# fresh folder. Prints the counts, requests per second, p50 and p99; fails
# unless every request was answered, without an HTTP error, a foreign uid or
# a refused token, and the server stopped cleanly.
#   scripts/server-load.sh [SECONDS] [CLIENTS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZORVO_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" -DZORVO_BUILD_TESTS=ON zorvo_server_load zorvo-server zorvo_content
exec "$build/tests/zorvo_server_load" --program "$build/server/zorvo-server" --content "$build/content" \
  --seconds "${1:-60}" --clients "${2:-64}"
