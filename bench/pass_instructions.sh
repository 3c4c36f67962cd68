#!/usr/bin/env bash
# The instructions of one pass and of its decisions, counted by valgrind's callgrind in the
# benchmarks of bench/pass_bench.cpp, and of one tick of automatic mode that finds nothing
# new beside the walk alone (bench/idle_pass_bench.cpp: the whole program, the record and
# the panel in, on the headless toolkit): a count does not change with the other load on
# the machine, so two builds, or the pass with the record of close requests and without,
# can be compared to within a fraction of a percent where their times cannot.
# Each benchmark runs one iteration (--benchmark_min_time=0); the count is of the
# instructions inside the function named, callees included.
#
#   bench/pass_instructions.sh [BENCH [DECISION]]
# BENCH: the benchmark program, build/linux/bench/quellix_bench by default (built first),
# or that of another checkout, to set the figures of two builds side by side; DECISION: the
# function that a pass asks about each title there, quellix::RuleIndex::Decide by default
# (quellix::RuleIndex::Condemns before the decision named its rule).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${1:-}
decision=${2:-quellix::RuleIndex::Decide}
if [[ -z $bench ]]; then
  # shellcheck source=SCRIPTDIR/../scripts/lib/setup.sh
  source "$root/scripts/lib/setup.sh"
  quellix_install_linux
  quellix_build_preset linux quellix_bench
  bench=$root/build/linux/bench/quellix_bench
fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT

# count BENCHMARK FUNCTION : the instructions inside FUNCTION during one iteration; "-"
# where the program has no such benchmark.
count() {
  rm -f "$out"
  valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=$2" --callgrind-out-file="$out" \
    "$bench" --benchmark_filter="^$1\$" --benchmark_min_time=0 >/dev/null 2>&1 || true
  local n
  n=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { print $1 }')
  [[ $n == . ]] && n=
  echo "${n:--}"
}

printf '%-48s %16s\n' "benchmark (titles/entries a list)" "instructions"
for size in 200/100 1000/1000; do
  for b in BM_PassNothingToCloseWithoutRecord BM_PassNothingToCloseWithRecord; do
    printf '%-48s %16s\n' "$b/$size" "$(count "$b/$size" 'quellix::RunPass*')"
  done
done
# A pass beside the rules by program (bench/program_rules_bench.cpp): as before, with no
# rule in use, with 1,000 and with 10,000 rules, the programs known.
for rules in -1 0 1000 10000; do
  b=BM_PassProgramRules/1000/1000/$rules
  printf '%-48s %16s\n' "$b" "$(count "$b" 'quellix::RunPass*')"
done
# A pass at 200 windows by 100 rules that press and minimise, 20 of them on the windows'
# text over "*" (bench/program_rules_bench.cpp): the texts known, one window hung (its text
# asked again at each pass), and the texts read anew.
for args in 200/0/0 200/1/0 200/0/1; do
  b=BM_PassAnsweringRules/$args
  printf '%-48s %16s\n' "$b" "$(count "$b" 'quellix::RunPass*')"
done
# The decisions alone: what a pass asks the rule index, once for each title.
for size in 200/100 1000/1000; do
  for b in BM_PassDecisionsNothingToClose BM_PassDecisionsIndexed; do
    printf '%-48s %16s\n' "$b/$size" "$(count "$b/$size" "$decision*")"
  done
done
# The program cache once every program is known: what a pass asks of it at each window and
# the forgetting after the walk; beside it the part of that which is the simulated desktop's
# process id of each window (a search through its windows), which Windows answers from
# memory that it shares with the program.
for size in 200 1000; do
  printf '%-48s %16s\n' "BM_ProgramsKnown/$size" "$(count "BM_ProgramsKnown/$size" 'quellix::*AskEveryProgram*')"
  printf '%-48s %16s\n' "  of which SimDesktop::WindowProcessId" \
    "$(callgrind_annotate --inclusive=yes "$out" 2>/dev/null |
      awk 'index($0, "quellix::SimDesktop::WindowProcessId(") { print $1; exit }')"
done
# A tick of automatic mode while no window matches, and the walk that any such program
# makes (the windows enumerated, each title read into one buffer): the difference is what
# the program does beyond the walk.
for windows in 50 200; do
  printf '%-48s %16s\n' "BM_IdleTick/$windows" "$(count "BM_IdleTick/$windows" 'quellix::(anonymous namespace)::WaitingTick*')"
  printf '%-48s %16s\n' "BM_IdleWalkAlone/$windows" \
    "$(count "BM_IdleWalkAlone/$windows" 'quellix::(anonymous namespace)::WalkAlone*')"
done
