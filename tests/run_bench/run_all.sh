#!/bin/sh
# bench/run-all over fake benchmarks that print ratio lines: the lines pass through unchanged,
# every benchmark runs, and the run's status and closing list say which goals were missed.
#   run_all.sh RUN_ALL DIR
set -u
run_all=$1
dir=$2
problems=0
problem() { echo "FAIL: $*"; problems=$((problems + 1)); }

# A build whose benchmarks print the given lines and exit with the given status:
#   fake NAME STATUS LINE...
fake() {
  name=$1 status=$2
  shift 2
  { echo '#!/bin/sh'; for l in "$@"; do printf "echo '%s'\n" "$l"; done; echo "exit $status"; } >"$dir/bench/$name"
  chmod +x "$dir/bench/$name"
}

# Runs run-all over the fake build; its output in $dir/out, its status in $status.
play() {
  MF_WEB_BENCH=0 "$run_all" "$dir" >"$dir/out" 2>&1
  status=$?
}

expect_lines() {  # the output holds these lines, in this order
  awk -v want="$(printf '%s\n' "$@")" 'BEGIN { n = split(want, w, "\n"); k = 1 } $0 == w[k] { k++ } END { exit k <= n ? 1 : 0 }' "$dir/out" ||
    problem "the output lacks, in this order: $(printf '[%s] ' "$@")"
}

# Every goal met, one of them exactly, and a figure shown with no goal: status 0 and no list.
rm -rf "$dir" && mkdir -p "$dir/bench"
fake bench_a 0 "first line" "ratio a_met 0.950 goal <= 1.10" "ratio a_at_goal 1.100 goal <= 1.10"
fake bench_b 0 "ratio b_met 0.500 goal <= 2.00" "ratio b_figure 3.000 (no goal)"
play
[ "$status" = 0 ] || problem "every goal met, yet the run exited with $status"
grep -q '^== missed' "$dir/out" && problem "every goal met, yet the run lists misses"
expect_lines "== bench_a" "first line" "ratio a_met 0.950 goal <= 1.10" "ratio a_at_goal 1.100 goal <= 1.10" \
             "== bench_b" "ratio b_met 0.500 goal <= 2.00" "ratio b_figure 3.000 (no goal)"

# A miss in the first benchmark and a figure that is no number: the rest still run, the run
# fails and ends by naming both.
rm -rf "$dir" && mkdir -p "$dir/bench"
fake bench_a 0 "ratio a_missed 1.300 goal <= 1.10" "ratio a_met 1.000 goal <= 1.10"
fake bench_b 0 "ratio b_nan nan goal <= 1.20" "ratio b_met 0.900 goal <= 1.20"
play
[ "$status" = 1 ] || problem "with goals missed the run exited with $status, not 1"
expect_lines "== bench_a" "ratio a_missed 1.300 goal <= 1.10" "ratio a_met 1.000 goal <= 1.10" \
             "== bench_b" "ratio b_nan nan goal <= 1.20" "ratio b_met 0.900 goal <= 1.20" \
             "== missed" "ratio a_missed 1.300 missed its goal <= 1.10" "ratio b_nan nan missed its goal <= 1.20"
[ "$(sed -n '/^== missed/,$p' "$dir/out" | wc -l)" = 3 ] || problem "the list of misses is not the two"

# A benchmark that fails (a ratio it could not measure): the next one still runs, and the list
# names the failure.
rm -rf "$dir" && mkdir -p "$dir/bench"
fake bench_a 3 "ratio a_skipped skipped (A did not run)"
fake bench_b 0 "ratio b_met 0.900 goal <= 1.20"
play
[ "$status" = 1 ] || problem "with a benchmark failed the run exited with $status, not 1"
expect_lines "== bench_a" "ratio a_skipped skipped (A did not run)" "== bench_b" "ratio b_met 0.900 goal <= 1.20" \
             "== missed" "bench_a failed (status 3)"

[ $problems = 0 ] || { echo "--- the last run's output:"; cat "$dir/out"; exit 1; }
echo "run-all: misses fail the run and are named, every benchmark runs"
