#!/usr/bin/env bash
# Formats the C++ sources with the clang-format that scripts/setup.sh installs
# (Debian 12's clang-format, version 14), or with --check lists the files that
# differ from it and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
[[ "${1:-}" == "--check" ]] && check=1
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!:src/common/sjis_table.inc')
if ((check)); then
  bad=()
  for f in "${files[@]}"; do
    [[ -f "$f" ]] || continue
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done
  if ((${#bad[@]})); then
    echo "format: ${#bad[@]} file(s) not formatted (run scripts/format.sh):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files formatted"
else
  clang-format -i "${files[@]}"
fi
