#!/usr/bin/env bash
# The bash completion of tornesk-export, run as bash runs it on Tab: every
# option --help lists is offered, a point file completes to .pts and .ply
# files (and folders), a FILE.png value to .png files, a number to nothing.
# Usage: completion_test.sh COMPLETION_SCRIPT TORNESK_EXPORT
set -euo pipefail
completion=$1
program=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The completion asks the command itself for its options: the one under test.
mkdir "$scratch/bin" "$scratch/work"
ln -s "$program" "$scratch/bin/tornesk-export"
PATH=$scratch/bin:$PATH
cd "$scratch/work"
mkdir scans
touch a.pts b.ply c.png d.txt

# shellcheck source=/dev/null
source "$completion"

status=0
# complete WORD...: what Tab offers for the last word of "tornesk-export WORD...".
complete_words() {
  COMP_WORDS=(tornesk-export "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _tornesk_export
  if [ ${#COMPREPLY[@]} -gt 0 ]; then
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
  fi
}
expect() {
  local what=$1 expected=$2 got=$3
  if [ "$got" != "$expected" ]; then
    echo "$what: expected [$expected], got [$got]"
    status=1
  fi
}

options=$(tornesk-export --help | awk '/^  --[a-z]/ { print $1 }' | sort | tr '\n' ' ')
check_all() {
  expect "options" "$options" "$(complete_words --)"
  expect "options starting --rh" "--rhino-faces --rhino-points " "$(complete_words --rh)"
  expect "point file" "a.pts b.ply scans " "$(complete_words --info '')"
  expect "second point file" "a.pts b.ply scans " "$(complete_words --second '')"
  expect "snapshot picture" "c.png scans " "$(complete_words --snapshot '')"
  expect "any file" "a.pts b.ply c.png d.txt scans " "$(complete_words --vrml '')"
  expect "a number" "" "$(complete_words --shininess '')"
}
# On its own, and with bash-completion's helpers, which it uses when loaded.
check_all
if [ -f /usr/share/bash-completion/bash_completion ]; then
  # shellcheck source=/dev/null
  source /usr/share/bash-completion/bash_completion
  check_all
fi
[ $status -eq 0 ] && echo "completion offers $(wc -w <<<"$options") options and the right files"
exit $status
