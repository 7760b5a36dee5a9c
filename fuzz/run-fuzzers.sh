#!/usr/bin/env bash
# Runs every libFuzzer target of the given build folder for FUZZ_SECONDS each, growing
# the saved corpus in fuzz/corpus/<name>/ and keeping any crash in fuzz/artifacts/.
set -euo pipefail
build_dir=${1:?build folder}
seconds=${FUZZ_SECONDS:-60}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$here/artifacts"
export QT_QPA_PLATFORM=offscreen
status=0
for fuzzer in "$build_dir"/fuzz/*_fuzzer; do
  name=$(basename "$fuzzer" _fuzzer)
  mkdir -p "$here/corpus/$name"
  echo "== $name for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$here/artifacts/$name-" "$here/corpus/$name" || status=1
done
exit $status
