# shellcheck shell=bash
# Running the libFuzzer targets of the linux-fuzz preset from their seed corpora in
# tests/fuzz/corpus; sourced by scripts/test and scripts/fuzz (after setup.sh).

QUELLIX_FUZZ_TARGETS=(list_file_fuzz number_text_fuzz wildcard_fuzz wildcard_time_fuzz pass_fuzz program_file_fuzz)
QUELLIX_PACKAGES_FUZZ=(cmake clang-14 libclang-rt-14-dev)

# The options of one target: its longest input, the time that one input may take, and its
# dictionary. wildcard_time_fuzz turns each input into a 128 KiB title: its timeout lies far
# above what a matcher linear in the title takes (about a second, sanitized) and far below a
# quadratic one (see the target).
_quellix_fuzz_options() {
  local dir=$QUELLIX_ROOT/tests/fuzz
  case $1 in
    list_file_fuzz) echo "-max_len=8192 -timeout=10 -dict=$dir/list_file.dict" ;;
    number_text_fuzz) echo "-max_len=2048 -timeout=10 -dict=$dir/number_text.dict" ;;
    wildcard_fuzz) echo "-max_len=512 -timeout=10 -dict=$dir/wildcard.dict" ;;
    wildcard_time_fuzz) echo "-max_len=40 -timeout=30 -dict=$dir/wildcard.dict" ;;
    pass_fuzz) echo "-max_len=4096 -timeout=10 -dict=$dir/wildcard.dict" ;;
    program_file_fuzz) echo "-max_len=4096 -timeout=10 -dict=$dir/program_file.dict" ;;
  esac
}

quellix_fuzz_binary() { printf '%s\n' "$QUELLIX_ROOT/build/linux-fuzz/tests/fuzz/$1"; }

# quellix_fuzz_run TARGET SECONDS LOG [keep] : runs one target for SECONDS from its corpus
# in the tree, which it only reads. The inputs that it finds new go to
# build/fuzz/TARGET/corpus (emptied first unless "keep"), a finding to
# build/fuzz/TARGET/findings. Gives libFuzzer's status: 0 when nothing was found.
quellix_fuzz_run() {
  local target=$1 seconds=$2 log=$3 keep=${4:-}
  local work=$QUELLIX_ROOT/build/fuzz/$target
  [[ $keep == keep ]] || rm -rf "$work/corpus"
  rm -rf "$work/findings"
  mkdir -p "$work/corpus" "$work/findings"
  local options
  read -r -a options <<<"$(_quellix_fuzz_options "$target")"
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$(quellix_fuzz_binary "$target")" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$work/findings/" "$work/corpus" "$QUELLIX_ROOT/tests/fuzz/corpus/$target" >"$log" 2>&1
}

# quellix_fuzz_runs LOG : how many inputs a run tried.
quellix_fuzz_runs() { sed -n 's/^stat::number_of_executed_units: *//p' "$1" | tail -n 1; }

# quellix_fuzz_report TARGET LOG : what a run that failed found, and how to run it again.
quellix_fuzz_report() {
  local target=$1 log=$2
  {
    grep -aE -A2 '^RULE BROKEN' "$log"
    grep -aE -A6 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log"
    grep -aE '^SUMMARY:|ALARM:' "$log"
  } | head -n 24
  local finding
  finding=$(sed -n "s/.*Test unit written to //p" "$log" | tail -n 1)
  if [[ -n $finding && -f $finding ]]; then
    printf 'The input: %s (%d bytes)\n' "$finding" "$(stat -c %s "$finding")"
    printf 'Run it again: %s %s\n' "$(quellix_fuzz_binary "$target")" "$finding"
    if (($(stat -c %s "$finding") <= 4096)); then
      printf 'As base64 (for a log that outlives the build tree):\n'
      base64 -w 100 "$finding"
    fi
  else
    printf 'No input was written; the end of %s:\n' "$log"
    tail -n 15 "$log"
  fi
}
