#!/usr/bin/env bash
# Checks every C++ file of the project against .clang-format (clang-format 14).
#   scripts/check-format.sh        report the files that differ; non-zero if any
#   scripts/check-format.sh --fix  reformat them in place
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
format=clang-format-14
command -v "$format" >/dev/null || format=clang-format
mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if [[ "${1:-}" == "--fix" ]]; then
  "$format" -i "${files[@]}"
  exit 0
fi

differ=()
for f in "${files[@]}"; do
  if ! "$format" --dry-run -Werror "$f" >/dev/null 2>&1; then
    differ+=("$f")
  fi
done
if [[ ${#differ[@]} -gt 0 ]]; then
  echo "These files differ from .clang-format:" >&2
  printf '  %s\n' "${differ[@]}" >&2
  echo "Fix them with:  $format -i ${differ[*]}" >&2
  echo "(or scripts/check-format.sh --fix for every file)" >&2
  exit 1
fi
