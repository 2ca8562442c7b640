#!/usr/bin/env bash
# Strovia ZR4172 — writes or refreshes one of the patches to the framework's sources in
# patches/juce/ (how they are applied: patches/juce/README.md).
# SPDX-License-Identifier: GPL-3.0-or-later

#   tools/juce-patch.sh edit NAME.patch [MODULE...]
#       Prepares build-juce-patch/NAME/ with two copies of the modules NAME touches (and any
#       MODULE named, for a new patch): a/ is Debian's JUCE with every patch that sorts before
#       NAME applied, b/ is the same with NAME applied on top. Hunks of NAME that no longer
#       apply are left as .rej files in b/ to be merged by hand. Edit b/.
#   tools/juce-patch.sh save NAME.patch
#       Writes patches/juce/NAME.patch: its explanatory header (kept from the existing file, or
#       a stub to fill in for a new one) followed by the differences from a/ to b/.

set -euo pipefail
cd "$(dirname "$0")/.."

packaged=/usr/share/juce/modules
patches=patches/juce
# The usage is the comment block under the file header, printed without its "#".
usage() { sed -n '/^# SPDX-License-Identifier/,/^set -/{/^#/p}' "$0" | sed '1d; s/^# \{0,1\}//' >&2; exit 2; }
[ $# -ge 2 ] || usage
command="$1" name="$2"; shift 2
case "$name" in *.patch) ;; *) name="$name.patch" ;; esac
work="build-juce-patch/${name%.patch}"

modules_of() { # the modules a patch file touches
    sed -nE 's@^(---|\+\+\+) [^/ 	]+/(juce_[a-z0-9_]+)/.*@\2@p' "$1" | sort -u
}

case "$command" in
edit)
    modules=("$@")
    [ -f "$patches/$name" ] && mapfile -t -O "${#modules[@]}" modules < <(modules_of "$patches/$name")
    [ "${#modules[@]}" -gt 0 ] || { echo "juce-patch.sh: name the modules a new patch changes" >&2; exit 2; }
    rm -rf "$work"
    mkdir -p "$work/a"
    for module in $(printf '%s\n' "${modules[@]}" | sort -u); do
        [ -d "$packaged/$module" ] || { echo "juce-patch.sh: no module $module in $packaged" >&2; exit 2; }
        cp -r "$packaged/$module" "$work/a/"
    done
    for earlier in "$patches"/*.patch; do
        [ -f "$earlier" ] || continue
        [[ "$(basename "$earlier")" < "$name" ]] || continue
        # Only the earlier patches that touch these modules matter here.
        if modules_of "$earlier" | grep -qxFf <(ls "$work/a"); then
            patch -d "$work/a" -p1 --batch --forward --fuzz=0 --no-backup-if-mismatch -s -i "$PWD/$earlier"
        fi
    done
    cp -r "$work/a" "$work/b"
    if [ -f "$patches/$name" ]; then
        patch -d "$work/b" -p1 --batch --forward --no-backup-if-mismatch -i "$PWD/$patches/$name" \
            || echo "Some hunks did not apply: merge the .rej files in $work/b by hand, then delete them."
    fi
    echo "Edit the files in $work/b, then: tools/juce-patch.sh save $name"
    ;;
save)
    if [ ! -d "$work/a" ] || [ ! -d "$work/b" ]; then
        echo "juce-patch.sh: run 'edit $name' first" >&2
        exit 2
    fi
    if find "$work/b" -name '*.rej' -o -name '*.orig' | grep -q .; then
        echo "juce-patch.sh: $work/b still holds .rej or .orig files" >&2
        exit 1
    fi
    header="$(mktemp)"
    trap 'rm -f "$header"' EXIT
    if [ -f "$patches/$name" ]; then
        sed -n '/^diff \|^--- /q;p' "$patches/$name" > "$header"
    else
        printf '%s\n' "What this changes in the framework, and why we need it (a few lines; the" \
                      "patches/juce/README.md section for it says the same in more words)." "" > "$header"
    fi
    # Timestamps left out, so that a refresh changes only what changed.
    { cat "$header"; (cd "$work" && { diff -ruN a b || true; }) | sed -E 's/^((---|\+\+\+) [^\t]+)\t.*$/\1/'; } \
        > "$patches/$name"
    echo "Wrote $patches/$name; re-run cmake on a build folder to apply it."
    ;;
*) usage ;;
esac
