#!/usr/bin/env bash
# Builds the libFuzzer binaries of tests/fuzz with clang (ASan and UBSan) and
# runs every target for the given seconds, several at a time, then prints
# the executions and crashes of each. Not part of CI (the seeds and kept
# reproducers run there as plain tests).
#   scripts/fuzz.sh [SECONDS]          (default 60 per target)
# Build folder: $ZORVO_FUZZ_BUILD_DIR, else build-fuzz/ in the repository.
# Corpora grow in <build>/fuzz/corpus/<target>; crashing inputs are written
# to <build>/fuzz/artifacts/<target>/ (keep one as a reproducer under
# tests/fuzz/reproducers/<target>/ once it is fixed).
# $ZORVO_FUZZ_JOBS targets run at once (default: the cores, at most 6);
# $ZORVO_FUZZ_TARGETS limits the run to some targets ("image mesh").
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZORVO_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
jobs="${ZORVO_FUZZ_JOBS:-$(nproc)}"
((jobs > 6)) && jobs=6

if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "fuzz.sh needs clang with libFuzzer (Debian packages clang and libclang-rt-14-dev)" >&2
  exit 1
fi

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export EGL_PLATFORM="${EGL_PLATFORM:-surfaceless}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

echo "== Fuzz build ($build)"
ZORVO_BUILD_DIR="$build" bash "$root/scripts/build.sh" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZORVO_FUZZ=ON -DZORVO_ASAN=OFF -DZORVO_TSAN=OFF -DZORVO_BUILD_TESTS=ON -DZORVO_BUILD_BENCH=OFF \
  zorvo_fuzzers

fuzz_dir="$build/fuzz"
seeds="$build/tests/fuzz/seeds"
mkdir -p "$fuzz_dir"
if [ -n "${ZORVO_FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$ZORVO_FUZZ_TARGETS"
else
  mapfile -t targets < <(find "$build/tests/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' ! -name '*_seeds' \
    -printf '%f\n' | sed 's/^fuzz_//' | sort)
fi
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets were built" >&2
  exit 1
fi

# run_target NAME: one target for the given time; its log in <build>/fuzz/NAME.log.
run_target() {
  local name="$1" log="$fuzz_dir/$1.log"
  local corpus="$fuzz_dir/corpus/$name" artifacts="$fuzz_dir/artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  touch "$log.start"
  # Mesa keeps caches of its own for the process: no leak checks where GL runs.
  local leaks=1
  [ "$name" = texture_pvr ] || [ "$name" = hud_layout_draw ] && leaks=0
  ASAN_OPTIONS="detect_leaks=$leaks allocator_may_return_null=1 ${ASAN_OPTIONS:-}" \
    LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp" UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1" \
    "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$artifacts" \
    "$corpus" "$seeds/$name" >"$log" 2>&1 || true
}

echo "== Fuzzing ${#targets[@]} targets for ${seconds} s each, $jobs at a time"
running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

echo "== Summary"
printf '%-16s %14s %8s\n' target executions crashes
total_crashes=0
for name in "${targets[@]}"; do
  log="$fuzz_dir/$name.log"
  executions="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)"
  if [ -z "$executions" ]; then
    executions="$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)"
  fi
  crashes="$(find "$fuzz_dir/artifacts/$name" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) -newer "$log.start" 2>/dev/null | wc -l)"
  total_crashes=$((total_crashes + crashes))
  printf '%-16s %14s %8s\n' "$name" "${executions:-?}" "$crashes"
done
echo "${#targets[@]} targets fuzzed for ${seconds} s each: $total_crashes crashes"
((total_crashes == 0))
