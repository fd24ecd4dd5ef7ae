#!/usr/bin/env bash
# The game server's kill test at length, not part of the tests (ctest runs
# 20 trials): builds zorvo-server and its tests, then kills a child server
# with SIGKILL at random moments 1,000 times (or the number given) while a
# client registers and logs in; after each kill the database must pass its
# integrity check and hold every account whose reply arrived with the last
# token received. Prints the kills, answered requests and accounts checked.
#   scripts/server-kill.sh [TRIALS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZORVO_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" server_tests zorvo-server
ZORVO_SERVER_KILL_TRIALS="${1:-1000}" exec "$build/tests/server_tests" \
  --gtest_filter='KillTest.*' --gtest_brief=1
