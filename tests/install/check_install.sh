#!/usr/bin/env bash
# Installs the build into a fresh temporary prefix and checks what a user's system gets:
# exactly the expected files, a desktop entry and AppStream file the desktop accepts,
# programs that run from there without a display, and the shell completion.
# Usage: check_install.sh BUILD_DIR EXPECTED_FILE_LIST
set -euo pipefail
build_dir=$1
expected_list=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# The file list, sorted the same way on both sides.
(cd "$prefix" && find . -type f | sed 's#^\./##' | LC_ALL=C sort) >"$work/installed.txt"
LC_ALL=C sort "$expected_list" >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/installed.txt" || fail "installed files differ from the list"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/com.kelmaro.Branchwise.desktop" ||
    fail "desktop-file-validate refused the desktop entry"
else
  echo "desktop-file-validate missing: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/com.kelmaro.Branchwise.metainfo.xml" >/dev/null ||
    fail "appstreamcli refused the metainfo file"
fi

# Moved after installing: everything must be found relative to the executables.
mv "$prefix" "$work/moved"
prefix="$work/moved"

# No display at all: --version and --help must answer before any window is made.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/branchwise" --version)
[[ "$version" =~ ^branchwise\ [0-9]+\.[0-9]+ ]] || fail "branchwise --version printed '$version'"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/branchwise" --help | grep -q -- "--version" ||
  fail "branchwise --help does not list --version"
"$prefix/bin/branchwise-cli" --version | grep -q "^branchwise-cli " || fail "branchwise-cli --version"

# A document's round trip through the installed tool.
printf 'Shopping\nmilk and bread\n' >"$work/Groceries.txt"
"$prefix/bin/branchwise-cli" import "$work/notes.bwn" "$work/Groceries.txt" >/dev/null
"$prefix/bin/branchwise-cli" convert "$work/notes.bwn" "$work/copy.bwn"
[ "$("$prefix/bin/branchwise-cli" tree "$work/copy.bwn")" = "$(printf '0\t0\tGroceries')" ] ||
  fail "tree of the converted document: $("$prefix/bin/branchwise-cli" tree "$work/copy.bwn")"
"$prefix/bin/branchwise-cli" show "$work/copy.bwn" 0 --text | grep -q "milk and bread" ||
  fail "the imported text did not survive the round trip"

# The completion offers the commands.
completions=$(bash -c 'source "$1"; COMP_WORDS=(branchwise-cli co); COMP_CWORD=1; _branchwise_cli; echo "${COMPREPLY[*]}"' \
  _ "$prefix/share/bash-completion/completions/branchwise-cli")
[ "$completions" = "convert" ] || fail "completion of 'co' gave '$completions'"

echo "installed and checked: $(wc -l <"$work/installed.txt") files"
