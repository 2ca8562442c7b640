#!/usr/bin/env bash
# Strovia ZR4172 — the Linux release from a build folder: the portable binaries checked against
# tools/release/portable-binaries.txt, then the tarball StroviaZR4172-VERSION-linux-x86_64.tar.xz
# (everything with install.sh and uninstall.sh for a per-user install) and the Debian package
# strovia-zr4172_VERSION_amd64.deb (built with dpkg's tools, its dependencies computed from the
# binaries, checked with lintian), written into OUT; prints where each file went.
# SPDX-License-Identifier: GPL-3.0-or-later

#   make-release.sh BUILD OUT
#
# Reproducible: the time stamps are the commit's (SOURCE_DATE_EPOCH, unless set), the archives
# sorted with fixed owners, so the same commit gives the same bytes. Needs dpkg-dev, lintian,
# binutils and xz-utils (tools/setup-debian.sh --release).

set -euo pipefail
[ $# -eq 2 ] || { sed -n '/^# SPDX-License-Identifier/,/^set -/{/^#/p}' "$0" | sed '1d; s/^# \{0,1\}//' >&2; exit 2; }
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
release="$root/tools/release"

# shellcheck source=cmake/identity.sh.in
source "$build/identity.sh"
# shellcheck source=tools/pinned-sources.sh
source "$root/tools/pinned-sources.sh"
version="$ZR4172_VERSION"
artefacts="$build/StroviaZR4172_artefacts/Release"
manual="$build/docs/StroviaZR4172 Manual.pdf"
libraries="$(cat "$build/linux-libraries-folder")"
glibc="$(awk '$1 == "glibc" { print $2 }' "$release/portable-binaries.txt")"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    # The commit's time; outside a clone, the identity file's (which a new version changes).
    SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2> /dev/null || stat -c %Y "$root/cmake/Identity.cmake")"
fi
export SOURCE_DATE_EPOCH
# Everything made here is readable by all, whatever the caller's umask.
umask 022
export LC_ALL=C.UTF-8 TZ=UTC

vst3="$artefacts/VST3/Strovia ZR4172.vst3"
lv2="$artefacts/LV2/Strovia ZR4172.lv2"
vst="$artefacts/VST/libStrovia ZR4172.so"
app="$artefacts/Standalone/Strovia ZR4172"
for needed in "$vst3" "$lv2" "$vst" "$app" "$manual"; do
    [ -e "$needed" ] || { echo "make-release.sh: not built: $needed" >&2; exit 1; }
done

echo "== the binaries"
bash "$release/check-binaries.sh" "VST3=$vst3/Contents/x86_64-linux/Strovia ZR4172.so" "LV2=$lv2/libStrovia ZR4172.so" \
    "VST=$vst" "program=$app"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The binaries as shipped: without their symbol tables (the dynamic ones stay as checked).
stripped="$work/stripped"
mkdir -p "$stripped"
cp -R "$vst3" "$lv2" "$vst" "$app" "$stripped/"
for binary in "$stripped/Strovia ZR4172.vst3/Contents/x86_64-linux/Strovia ZR4172.so" \
              "$stripped/Strovia ZR4172.lv2/libStrovia ZR4172.so" "$stripped/libStrovia ZR4172.so" \
              "$stripped/Strovia ZR4172"; do
    strip --strip-unneeded --remove-section=.comment "$binary"
done

# Who made what is inside the binaries, with the licences of the libraries linked in.
copyright="$work/copyright"
{
    cat <<TEXT
Strovia ZR4172 $version
Varnok <support@varnok.example>, https://varnok.example

Copyright: 2026 Varnok
License: GPL-3.0-or-later

TEXT
    cat "$root/LICENSE.md"
    cat <<TEXT

On Debian systems the full text of the GNU General Public License version 3 is in
/usr/share/common-licenses/GPL-3; the release tarball has it as COPYING.

The binaries contain, linked in statically:

- JUCE 7.0.5 as Debian's juce-modules-source ships it, Copyright 2015-2022 Raw Material
  Software Ltd, under the GPL version 3; with it the VST3 SDK (Steinberg Media Technologies
  GmbH, GPL version 3, its base library under the BSD 3-clause licence) and the LV2 headers
  (Steve Harris, David Robillard, ISC licence).
- The fst headers, Copyright 2019-2022 IOhannes m zmoelnig, IEM, GPL version 3 or later.
- The GNU C++ library of GCC 12, GPL version 3 or later with the GCC Runtime Library Exception.
- zlib ${zlib_version#*:}, libpng ${png_version} and libjpeg-turbo ${jpeg_version#*:}, built from
  Debian's source packages of those versions, under the licences that follow.

==== zlib ====

TEXT
    sed -n '/^Copyright notice:/,$p' "$libraries/src/$zlib_package/README"
    printf '\n==== libpng ====\n\n'
    cat "$libraries/src/$png_package/LICENSE"
    printf '\n==== libjpeg-turbo ====\n\n'
    cat "$libraries/src/$jpeg_package/LICENSE.md"
    printf '\n'
    awk '/^LEGAL ISSUES$/ { n++ } n == 2 && /^REFERENCES$/ { exit } n == 2' "$libraries/src/$jpeg_package/README.ijg"
} > "$copyright"

# Every folder and file of a tree: folders and programs rwxr-xr-x, the rest rw-r--r--.
normalise() { # folder
    find "$1" -type d -exec chmod 755 {} +
    find "$1" -type f -exec chmod 644 {} +
}

echo "== the tarball"
top="StroviaZR4172-$version-linux-x86_64"
tree="$work/tarball/$top"
mkdir -p "$tree/VST3" "$tree/LV2" "$tree/VST" "$tree/Standalone"
cp -R "$stripped/Strovia ZR4172.vst3" "$tree/VST3/"
cp -R "$stripped/Strovia ZR4172.lv2" "$tree/LV2/"
cp "$stripped/libStrovia ZR4172.so" "$tree/VST/"
cp "$stripped/Strovia ZR4172" "$tree/Standalone/"
cp -R "$root/factory-presets" "$tree/Presets"
find "$tree/Presets" -type f ! -name '*.szrp' -delete
cp "$manual" "$tree/"
cp "$root/desktop/strovia-zr4172.desktop" "$root/desktop/strovia-zr4172.png" "$tree/"
cp "$root/tools/install.sh" "$root/tools/uninstall.sh" "$root/tools/install-common.sh" "$tree/"
cp "$root/LICENSE.md" "$tree/"
cp /usr/share/common-licenses/GPL-3 "$tree/COPYING"
cp "$copyright" "$tree/COPYRIGHT.txt"
# Where install.sh puts things, as install-common.sh says (so a place changed there is changed
# here too), for a home folder written ~ and the documents folder written DOCUMENTS.
places="$(
    # shellcheck source=tools/install-common.sh
    HOME=/home-of-the-user XDG_DATA_HOME="" source "$root/tools/install-common.sh"
    label() {
        case "$1" in
            vst3_target) echo "VST3 plug-in" ;; lv2_target) echo "LV2 plug-in" ;; vst_target) echo "VST2 plug-in" ;;
            app_target) echo "standalone app" ;; desktop_target) echo "its menu entry" ;; icon_target) echo "its icon" ;;
            manual_target) echo "user manual" ;; *) echo "${1%_target}" ;;
        esac
    }
    # The usual order first, then any place install-common.sh has gained since.
    ordered=(vst3_target lv2_target vst_target app_target desktop_target icon_target)
    for variable in "${ordered[@]}" $(compgen -v | grep '_target$' | grep -vxF -f <(printf '%s\n' "${ordered[@]}")); do
        printf '%s\t%s\n' "${!variable}" "$(label "$variable")"
    done
    printf '%s/\t%s\n' "$preset_folder" "factory presets"
    printf '%s\t%s\n' "$manifest" "what was installed, for uninstall.sh"
)"
places="$(sed -e 's|^/home-of-the-user/Documents/|DOCUMENTS/|' -e 's|^/home-of-the-user/|~/|' <<< "$places" \
          | awk -F '\t' '{ printf "    %-64s %s\n", $1, $2 }')"
awk -v places="$places" '$0 == "@PLACES@" { print places; next } { print }' "$release/README.txt" \
    | sed -e "s/@VERSION@/$version/" -e "s/@GLIBC@/$glibc/" > "$tree/README.txt"
normalise "$tree"
chmod 755 "$tree/Standalone/Strovia ZR4172" "$tree/install.sh" "$tree/uninstall.sh"
tarball="$out/$top.tar.xz"
tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
    -C "$work/tarball" -cf - "$top" | xz -9 --threads=1 > "$tarball.part"
mv "$tarball.part" "$tarball"

echo "== the Debian package"
package="strovia-zr4172"
staging="$work/deb"
root_dir="$staging/debian/$package"
mkdir -p "$staging/debian" "$root_dir/usr/lib/vst3" "$root_dir/usr/lib/lv2" "$root_dir/usr/lib/vst" "$root_dir/usr/bin" \
         "$root_dir/usr/share/applications" "$root_dir/usr/share/icons/hicolor/256x256/apps" \
         "$root_dir/usr/share/doc/$package" "$root_dir/usr/share/$package" "$root_dir/usr/share/man/man1" \
         "$root_dir/usr/share/lintian/overrides"
cp -R "$stripped/Strovia ZR4172.vst3" "$root_dir/usr/lib/vst3/"
cp -R "$stripped/Strovia ZR4172.lv2" "$root_dir/usr/lib/lv2/"
cp "$stripped/libStrovia ZR4172.so" "$root_dir/usr/lib/vst/"
cp "$stripped/Strovia ZR4172" "$root_dir/usr/bin/strovia-zr4172"
cp "$root/desktop/strovia-zr4172.desktop" "$root_dir/usr/share/applications/"
cp "$root/desktop/strovia-zr4172.png" "$root_dir/usr/share/icons/hicolor/256x256/apps/"
cp "$manual" "$copyright" "$root_dir/usr/share/doc/$package/"
cp -R "$root/factory-presets" "$root_dir/usr/share/$package/presets"
find "$root_dir/usr/share/$package/presets" -type f ! -name '*.szrp' -delete
gzip -9n < "$release/strovia-zr4172.1" > "$root_dir/usr/share/man/man1/strovia-zr4172.1.gz"
grep -v '^#' "$release/debian/lintian-overrides" > "$root_dir/usr/share/lintian/overrides/$package"
cp "$release/debian/control" "$staging/debian/control"
cat > "$staging/debian/changelog" <<TEXT
$package ($version) unstable; urgency=medium

  * Strovia ZR4172 $version for Linux.

 -- Varnok <support@varnok.example>  $(date -u -R -d "@$SOURCE_DATE_EPOCH")
TEXT
gzip -9n < "$staging/debian/changelog" > "$root_dir/usr/share/doc/$package/changelog.gz"
normalise "$root_dir"
chmod 755 "$root_dir/usr/bin/strovia-zr4172"
(
    cd "$staging"
    # dpkg-shlibdeps finds the package's tree by its DEBIAN folder.
    mkdir -p "debian/$package/DEBIAN"
    # The dependencies from what the binaries need, with the versions their symbols ask for.
    dpkg-shlibdeps -T"debian/$package.substvars" \
        -e"debian/$package/usr/bin/strovia-zr4172" \
        -e"debian/$package/usr/lib/vst3/Strovia ZR4172.vst3/Contents/x86_64-linux/Strovia ZR4172.so" \
        -e"debian/$package/usr/lib/lv2/Strovia ZR4172.lv2/libStrovia ZR4172.so" \
        -e"debian/$package/usr/lib/vst/libStrovia ZR4172.so"
    dpkg-gencontrol -p"$package" -P"debian/$package" -T"debian/$package.substvars"
    (cd "debian/$package" && find usr -type f -print0 | sort -z | xargs -0 md5sum > DEBIAN/md5sums)
    chmod 644 "debian/$package/DEBIAN/control" "debian/$package/DEBIAN/md5sums"
)
deb="$out/${package}_${version}_amd64.deb"
dpkg-deb --root-owner-group -Zxz -z9 --build "$root_dir" "$deb.part" > /dev/null
mv "$deb.part" "$deb"
echo "depends on: $(dpkg-deb -f "$deb" Depends)"

echo "== lintian"
# Every tag of warning level or above fails the release unless the package's override file
# names it with its reason.
lintian --fail-on error,warning --tag-display-limit 0 "$deb"
echo "lintian: no error, no warning that is not overridden"

echo "Strovia ZR4172 $version for Linux, in $out:"
say() { printf '  %-22s %s\n' "$1" "$2"; }
say "Tarball" "$tarball"
for entry in "VST3/Strovia ZR4172.vst3" "LV2/Strovia ZR4172.lv2" "VST/libStrovia ZR4172.so" "Standalone/Strovia ZR4172" \
             Presets "StroviaZR4172 Manual.pdf" strovia-zr4172.desktop strovia-zr4172.png install.sh uninstall.sh \
             README.txt LICENSE.md COPYRIGHT.txt; do
    say "" "$top/$entry"
done
say "Debian package" "$deb"
contents="$(dpkg-deb -c "$deb")"
for entry in "VST3:/usr/lib/vst3/Strovia ZR4172.vst3" "LV2:/usr/lib/lv2/Strovia ZR4172.lv2" \
             "VST2:/usr/lib/vst/libStrovia ZR4172.so" "App:/usr/bin/strovia-zr4172" \
             "Menu entry:/usr/share/applications/strovia-zr4172.desktop" \
             "Icon:/usr/share/icons/hicolor/256x256/apps/strovia-zr4172.png" \
             "Factory presets:/usr/share/$package/presets" "Manual:/usr/share/doc/$package/StroviaZR4172 Manual.pdf" \
             "Copyright:/usr/share/doc/$package/copyright"; do
    grep -qF " .${entry#*:}" <<< "$contents" || { echo "make-release.sh: the package lacks ${entry#*:}" >&2; exit 1; }
    say "  ${entry%%:*}" "${entry#*:}"
done
