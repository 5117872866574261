#!/usr/bin/env bash
# The issue's tables and blocks come out byte for byte the same whichever compiler builds the
# tools: builds them again with the other compiler and compares what they write with the build's.
# Usage: any_compiler.sh <compiler id> <source root> <build folder> <picgen of the build>
# Exit 77 (skipped) when the other compiler is not installed.
set -u
id=$1 root=$2 build=$3 picgen=$4
if [ "$id" = GNU ]; then other=clang++; else other=g++; fi
command -v "$other" >/dev/null 2>&1 || { echo "$other not found: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }

sources() { ls "$root/tools/$1"/*.cpp | grep -v -e '_test\.cpp$' -e '_fuzz\.cpp$' -e "$2"; }
manifest="$root/tools/manifest/manifest.cpp $root/tools/manifest/tables.cpp"
# The packer's core, without the parts that play pictures through the platform.
picpack=$(sources picpack '/\(main\|play\|picshow\)\.cpp$')
build() {
    local name=$1
    shift
    # shellcheck disable=SC2086 # lists of files
    "$other" -std=c++20 -O2 -I"$root" "$@" -o "$work/$name" 2>"$work/$name.log" ||
        { cat "$work/$name.log"; return 1; }
}
# shellcheck disable=SC2086
{
    build issuetables $manifest "$root/tools/manifest/gentables.cpp" &
    build picpack $manifest $picpack "$root/tools/picpack/main.cpp" &
    build artpack $manifest $(sources artpack '^$') &
    build picgen $manifest $picpack $(sources picgen '^$') &
}
for job in $(jobs -p); do wait "$job" || fail "the tools do not build with $other"; done

"$work/issuetables" "$root/issue" "$work/tables" || fail "issuetables built with $other failed"
for f in reader/contents_layout.h reader/contents_table.cpp viewer/pictures_layout.h \
    viewer/pictures_table.cpp; do
    cmp "$work/tables/$f" "$build/generated/$f" || fail "$f differs when built with $other"
done
"$work/picpack" "$root/issue" "$work/pictures.blk" || fail "picpack built with $other failed"
cmp "$work/pictures.blk" "$build/issue/pictures.blk" || fail "the picture block differs with $other"
"$work/artpack" "$root/issue" "$work/articles.blk" || fail "artpack built with $other failed"
cmp "$work/articles.blk" "$build/issue/articles.blk" || fail "the article block differs with $other"
# The drafting tool's drawings, from both builds.
mkdir "$work/drafts" "$work/drafts-other"
"$picgen" "$root/issue" "$work/drafts" || fail "picgen failed"
"$work/picgen" "$root/issue" "$work/drafts-other" || fail "picgen built with $other failed"
diff -r "$work/drafts" "$work/drafts-other" >/dev/null ||
    fail "picgen built with $other draws differently: $(diff -rq "$work/drafts" "$work/drafts-other" | head -3)"
echo "PASS"
