#!/usr/bin/env bash
# Builds everything and runs every test, headless, in two builds:
#  1. a build under AddressSanitizer and UndefinedBehaviorSanitizer (clang) in
#     $ZORVO_ASAN_BUILD_DIR (default build-asan/) of the program, the tools,
#     the content, the tests and the benches: runs every test (the program's
#     headless runs among them, label `headless`) and each bench once,
#     briefly, so that none of them rots (their figures mean nothing under
#     the sanitizers: measure with an optimised build, scripts/build.sh);
#     ZORVO_SKIP_ASAN=1 skips it;
#  2. a ThreadSanitizer build (clang) in $ZORVO_TSAN_BUILD_DIR (default build-tsan/)
#     of the tests of threaded code (label `threads`) and their libraries;
#     ZORVO_SKIP_TSAN=1 skips it.
# The ThreadSanitizer build runs beside the tests without GL at the lowest
# priority, and its tests beside the tests with GL once it has ended.
# Each test suite runs in one process, but for the long ones, which CTest
# starts first (cmake/ZorvoSuiteTestsDefine.cmake, tests/ctest-costs.txt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tsan_build="${ZORVO_TSAN_BUILD_DIR:-$root/build-tsan}"
asan_build="${ZORVO_ASAN_BUILD_DIR:-$root/build-asan}"
jobs="$(nproc)"

# Never open windows or sound devices: SDL renders offscreen, EGL without a
# window system (Mesa's llvmpipe), OpenAL into nothing.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export EGL_PLATFORM="${EGL_PLATFORM:-surfaceless}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
# llvmpipe draws the tests' small frames faster than its rasterizer threads
# hand them round, and the tests already run side by side on every core.
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"

runner=()  # a command prefix for ctest
ctest_run() {  # ctest_run BUILD_DIR LOG [ctest options...]
  local dir="$1" log="$2"
  shift 2
  (cd "$dir" && ${runner[@]+"${runner[@]}"} ctest --output-on-failure --no-tests=error \
    --timeout 300 -j"$jobs" "$@") 2>&1 | tee "$log"
}
summary() { grep -E '^[0-9]+% tests passed' "$1" | tail -1 || true; }

# Each phase's wall time and CPU time (user+sys of this shell and every
# process it waited for), printed as the phase ends and again at the close.
tick="$(getconf CLK_TCK)"
cpu_ticks() {  # this shell's utime+stime+cutime+cstime, without a fork
  local stat
  read -r stat </proc/$$/stat
  stat="${stat##*) }"  # the fields after the command name
  local -a f
  read -r -a f <<<"$stat"
  echo $((f[11] + f[12] + f[13] + f[14]))
}
phase_name=""
phase_times=()
phase_end() {
  [ -n "$phase_name" ] || return 0
  local wall=$((SECONDS - phase_wall)) cpu
  cpu=$((($(cpu_ticks) - phase_cpu) / tick))
  phase_times+=("$(printf '%6d s wall %6d s CPU  %s' "$wall" "$cpu" "$phase_name")")
  echo "== ${phase_name}: ${wall} s wall, ${cpu} s CPU"
  phase_name=""
}
phase() {
  phase_end
  phase_name="$*"
  phase_wall=$SECONDS
  phase_cpu="$(cpu_ticks)"
  echo "== $* ($(date +%T))"
}

# Every build compiles each folder in batches (ZORVO_UNITY): the shared
# headers are read once per batch instead of once per file.

# The ThreadSanitizer build (its phase below). Unoptimised, with line tables
# only: the build takes under half of an -O2 -g one's CPU time, and the
# threaded tests still run in a minute on two cores. Clang builds it in four
# fifths of GCC's CPU time; its runtime brings the global operator new and
# delete (ZORVO_SANITIZER_OWNS_NEW). The content the AddressSanitizer build
# made serves these tests too.
tsan_build_run() {
  local content=""
  if [ -f "$asan_build/content/GameRes.bundle/resource.bar" ] && [ "${ZORVO_SKIP_ASAN:-0}" != "1" ]; then
    content="$asan_build/content"
  fi
  ZORVO_BUILD_DIR="$tsan_build" bash "$root/scripts/build.sh" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" \
    "-DZORVO_PREBUILT_CONTENT=$content" \
    -DZORVO_UNITY=ON -DZORVO_TSAN=ON -DZORVO_ASAN=OFF -DZORVO_BUILD_TESTS=ON -DZORVO_BUILD_BENCH=OFF zorvo_tests
}
tsan_pid=""
tsan_log="$tsan_build/build.log"
gl_pid=""
# A build or tests left running in the background go with the script.
stop_background() {
  local pid
  for pid in "$tsan_pid" "$gl_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -- "-$pid" 2>/dev/null || true; fi
  done
}
trap stop_background EXIT

benches=()
asan_summary=""
if [ "${ZORVO_SKIP_ASAN:-0}" != "1" ]; then
  phase "AddressSanitizer build ($asan_build)"
  # Unoptimised but for the engine and the 2D framework, where the tests
  # spend their time: -O1 everywhere took 1.7 times the build's CPU time
  # for tests a sixth quicker, -O0 everywhere tests half as slow again.
  # -g1 gives stack traces their lines. Clang compiles the instrumented code
  # in about two thirds of GCC's time, and its AddressSanitizer sees uses
  # after scope that GCC's does not.
  ZORVO_BUILD_DIR="$asan_build" bash "$root/scripts/build.sh" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" \
    "-DZORVO_OPTIMISED_TARGETS=zorvo_voengine;zorvo_cocos2d;zorvo_actor" \
    -DZORVO_UNITY=ON -DZORVO_ASAN=ON -DZORVO_TSAN=OFF -DZORVO_BUILD_TESTS=ON -DZORVO_BUILD_BENCH=ON
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
  # The tests below leave a fifth of the cores idle (they wait on sockets,
  # servers and child programs): the ThreadSanitizer build takes that time,
  # at the lowest priority, from here on.
  if [ "${ZORVO_SKIP_TSAN:-0}" != "1" ]; then
    mkdir -p "$tsan_build"
    export asan_build tsan_build root
    export -f tsan_build_run
    # A session of its own, so that its compilers go with it when stopped.
    # Where the kernel groups the CPU by session, the new session's group is
    # lowered too: a nice value only counts inside its group.
    setsid -w nice -n 19 bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null; tsan_build_run' \
      >"$tsan_log" 2>&1 </dev/null &
    tsan_pid=$!
  fi
  phase "Benches (one short run each)"
  if [ -d "$asan_build/bench" ]; then
    mapfile -t benches < <(find "$asan_build/bench" -maxdepth 1 -type f -executable | sort)
  fi
  if ((${#benches[@]} == 0)); then
    echo "no benches"
  fi
  # Each bench is one process on one core: they run side by side, each
  # into its own log, shown in order once all have ended.
  bench_logs="$asan_build/bench-logs"
  rm -rf "$bench_logs"
  mkdir -p "$bench_logs"
  if ((${#benches[@]})); then
    printf '%s\0' "${benches[@]}" |
      ASAN_OPTIONS="detect_leaks=0 allocator_may_return_null=1" xargs -0 -P "$jobs" -I{} \
        sh -c 'b="$1"; "$b" --benchmark_min_time=0.01 >"$2/$(basename "$b").log" 2>&1 || echo "$b" >>"$2/failed"' \
        sh {} "$bench_logs"
  fi
  for bench in ${benches[@]+"${benches[@]}"}; do
    echo "-- $(basename "$bench")"
    cat "$bench_logs/$(basename "$bench").log"
  done
  if [ -s "$bench_logs/failed" ]; then
    echo "benches that failed:" >&2
    cat "$bench_logs/failed" >&2
    exit 1
  fi
  phase "Tests under AddressSanitizer without GL (leak checks on our own tests)"
  ASAN_OPTIONS="detect_leaks=1 allocator_may_return_null=1" ctest_run "$asan_build" "$asan_build/ctest.log" -LE gl
fi

# The ThreadSanitizer build's end: its log, and a stop on its failure. Its CPU
# time counts in the phase in which it ended: the shell collects a finished
# child's times when it ends.
tsan_build_end() {
  local status=0
  wait "$tsan_pid" || status=$?
  tsan_pid=""
  cat "$tsan_log"
  if [ "$status" != 0 ]; then
    echo "the ThreadSanitizer build failed ($status)" >&2
    exit "$status"
  fi
}
tsan_summary=""
tsan_tests() {
  # Tests of exhausted memory ask for huge blocks: the sanitizers must answer
  # null as the C library does rather than abort.
  # Races inside uninstrumented libraries (their own threads) are listed in
  # tests/tsan.supp.
  export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1 allocator_may_return_null=1 suppressions=$root/tests/tsan.supp}"
  # TSan's shadow memory needs a fixed layout; kernels with wide address
  # randomisation break it, so run without randomisation where allowed.
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    runner=(setarch "$(uname -m)" -R)
  fi
  ctest_run "$tsan_build" "$tsan_build/ctest.log" -L threads
  runner=()
  tsan_summary="$(summary "$tsan_build/ctest.log")"
}

if [ "${ZORVO_SKIP_ASAN:-0}" != "1" ]; then
  gl_tests() {
    ASAN_OPTIONS="detect_leaks=0 allocator_may_return_null=1" ctest_run "$asan_build" "$asan_build/ctest-gl.log" -L gl
  }
  if [ -n "$tsan_pid" ]; then
    # The threaded tests wait on sockets and child programs for half their
    # time: they run as soon as their build ends, beside the tests with GL,
    # which go into their log and are shown once they have ended.
    phase "Tests under AddressSanitizer with GL (Mesa keeps its own caches), the ThreadSanitizer build's end and the tests under ThreadSanitizer beside them"
    # A session of its own, so that its tests go with it when stopped.
    export jobs
    export -f ctest_run gl_tests
    setsid bash -c gl_tests >/dev/null 2>&1 </dev/null &
    gl_pid=$!
    tsan_build_end
    tsan_tests
    gl_status=0
    wait "$gl_pid" || gl_status=$?
    gl_pid=""
    cat "$asan_build/ctest-gl.log"
    if [ "$gl_status" != 0 ]; then exit "$gl_status"; fi
  else
    phase "Tests under AddressSanitizer with GL (Mesa keeps its own caches)"
    gl_tests
  fi
  asan_summary="$(summary "$asan_build/ctest.log"; summary "$asan_build/ctest-gl.log")"
fi

if [ "${ZORVO_SKIP_TSAN:-0}" != "1" ] && [ -z "$tsan_summary" ]; then
  phase "ThreadSanitizer build of the tests of threaded code ($tsan_build)"
  if [ -n "$tsan_pid" ]; then
    tsan_build_end
  else
    tsan_build_run
  fi
  phase "Tests under ThreadSanitizer"
  tsan_tests
fi

phase_end
echo "== Time by phase"
printf '%s\n' "${phase_times[@]}"
echo "== Summary: ${#benches[@]} benches ran"
if [ -n "$asan_summary" ]; then
  echo "every test under AddressSanitizer (without and with GL):"
  echo "$asan_summary"
fi
if [ -n "$tsan_summary" ]; then
  echo "tests of threaded code under ThreadSanitizer:"
  echo "$tsan_summary"
fi
