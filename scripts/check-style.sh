#!/usr/bin/env bash
# Cheap checks of the sources: clang-format with the repository's style, and no
# trailing white space or carriage returns in what we write by hand. Test
# fixtures and fuzz corpora are data and are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
mapfile -t cxx < <(git ls-files '*.cpp' '*.h')
if command -v clang-format >/dev/null && [ ${#cxx[@]} -gt 0 ]; then
  if ! clang-format --dry-run --Werror "${cxx[@]}"; then
    status=1
  fi
fi

mapfile -t text < <(git ls-files '*.cpp' '*.h' '*.cmake' '*CMakeLists.txt' '*.sh' '*.py' '*.md' \
  ':!tests/fixtures/*' ':!tests/fuzz/corpus/*')
if [ ${#text[@]} -gt 0 ]; then
  if grep -nE '[[:space:]]$' "${text[@]}"; then
    echo "trailing white space or carriage return in the lines above" >&2
    status=1
  fi
fi
exit $status
