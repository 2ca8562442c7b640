#!/usr/bin/env bash
# Strovia ZR4172 — holds built Linux binaries to tools/release/portable-binaries.txt: each needs
# only the shared libraries listed there, no symbol of the system's C++ runtime, no glibc symbol
# version newer than the one named there, and exports only its plug-in format's entry points
# (a program: none of its own). Prints what each binary needs; exits non-zero on any breach.
# SPDX-License-Identifier: GPL-3.0-or-later

#   check-binaries.sh KIND=FILE...      KIND: VST3, LV2, VST (a plug-in format) or program

set -euo pipefail
[ $# -gt 0 ] || { sed -n '/^# SPDX-License-Identifier/,/^set -/{/^#/p}' "$0" | sed '1d; s/^# \{0,1\}//' >&2; exit 2; }
rules="$(dirname "${BASH_SOURCE[0]}")/portable-binaries.txt"
allowed=() baseline=""
declare -A exports
while read -r keyword first rest; do
    case "$keyword" in
        needed) allowed+=("$first") ;;
        glibc) baseline="$first" ;;
        exports) exports[$first]="$(tr ' ' '\n' <<< "$rest" | sort | tr '\n' ' ')" ;;
    esac
done < "$rules"
if [ -z "$baseline" ] || [ "${#allowed[@]}" -eq 0 ]; then
    echo "FAILED: no rules read from $rules"
    exit 1
fi

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
newer() { # version, than: true when version is later than than
    [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$1" ]
}

for argument in "$@"; do
    kind="${argument%%=*}" file="${argument#*=}"
    if [ "$kind" = "$argument" ] || { [ "$kind" != program ] && [ -z "${exports[$kind]:-}" ]; }; then
        fail "$argument: not KIND=FILE with KIND one of ${!exports[*]} program"
        continue
    fi
    if [ ! -f "$file" ] || ! objdump -p "$file" > /dev/null 2>&1; then
        fail "$file: not a binary"
        continue
    fi

    needed="$(objdump -p "$file" | awk '$1 == "NEEDED" { print $2 }')"
    for library in $needed; do
        printf '%s\n' "${allowed[@]}" | grep -qxF "$library" || fail "$file needs $library, which is not in $rules"
    done

    symbols="$(objdump -T "$file")"
    runtime="$(grep -oE '\b(GLIBCXX|CXXABI)_[0-9.]+' <<< "$symbols" | sort -uV | tr '\n' ' ' || true)"
    [ -z "$runtime" ] || fail "$file uses the system's C++ runtime: $runtime"

    # The versions the dynamic loader will ask of glibc, from the binary's version needs.
    newest="$(objdump -p "$file" | grep -oE '\bGLIBC_[0-9.]+' | sed 's/^GLIBC_//' | sort -uV | tail -n 1)"
    if [ -n "$newest" ] && newer "$newest" "$baseline"; then
        late="$(grep -E "\(GLIBC_[0-9.]+\)" <<< "$symbols" | awk '{ print $(NF - 1), $NF }' \
                | while read -r version name; do
                      version="${version#(GLIBC_}"; version="${version%)}"
                      if newer "$version" "$baseline"; then printf '%s@GLIBC_%s ' "$name" "$version"; fi
                  done)"
        fail "$file needs glibc $newest, newer than $baseline: $late"
    fi

    exported="$(nm -D --defined-only "$file" | awk '{ print $NF }' | sort)"
    if [ "$kind" = program ]; then
        # The linker's own markers, and data of a library the program reads (copied into it,
        # named with the library's version), are not the program's exports.
        extra="$(grep -vxE '__bss_start|_edata|_end|.+@.+' <<< "$exported" || true)"
    else
        extra="$(comm -23 <(echo "$exported") <(tr ' ' '\n' <<< "${exports[$kind]}" | sed '/^$/d'))"
        missing="$(comm -13 <(echo "$exported") <(tr ' ' '\n' <<< "${exports[$kind]}" | sed '/^$/d'))"
        [ -z "$missing" ] || fail "$file does not export $(tr '\n' ' ' <<< "$missing")"
    fi
    if [ -n "$extra" ]; then
        fail "$file exports $(wc -l <<< "$extra") symbols more than it may, among them: $(head -n 5 <<< "$extra" | tr '\n' ' ')"
    fi

    printf 'checked %-7s %s\n        needs %s; glibc %s at most\n' "$kind" "$file" "$(tr '\n' ' ' <<< "$needed")" "$newest"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures breaches of $rules"
    exit 1
fi
echo "every binary within $rules (glibc $baseline at most)"
