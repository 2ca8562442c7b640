# Strovia ZR4172 — the libraries built from Debian's own source packages, at the versions pinned
# here, for both builds: libpng, libjpeg-turbo and zlib linked statically into the Linux
# plug-ins (tools/build-linux-libraries.sh), libpng, libjpeg-turbo and Google Benchmark for the
# Windows build (tools/windows/build-deps.sh). Sourced, not run.
# SPDX-License-Identifier: GPL-3.0-or-later

# What this file sets is read by the scripts that source it.
# shellcheck shell=bash disable=SC2034

# The one place the versions are pinned.
png_package="libpng1.6" png_version="1.6.39-2+deb12u5"
jpeg_package="libjpeg-turbo" jpeg_version="1:2.1.5-2"
zlib_package="zlib" zlib_version="1:1.2.13.dfsg-1"
benchmark_package="benchmark" benchmark_version="1.7.1-1"

# A private apt configuration below DIR reading Debian's source index: the system's apt
# configuration is not touched, and apt checks every file against Debian's signed index.
pinned_apt_setup() { # DIR; sets pinned_apt_options
    local apt_dir="$1/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    cat > "$apt_dir/sources.list" <<'LIST'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST
    pinned_apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/none"
                        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
                        -o APT::Sandbox::User="$(id -un)")
    apt-get "${pinned_apt_options[@]}" -qq update
}

# Downloads one pinned source package into SOURCES and unpacks it as SOURCES/PACKAGE (after
# pinned_apt_setup).
pinned_source() { # package, version, sources folder
    local package="$1" version="$2" sources="$3"
    mkdir -p "$sources"
    rm -rf "${sources:?}/$package"
    (cd "$sources" && apt-get "${pinned_apt_options[@]}" -qq source --download-only "$package=$version")
    # apt has checked the files against Debian's signed index; the epoch is not in file names.
    dpkg-source --no-check -x "$sources/${package}_${version#*:}.dsc" "$sources/$package" > /dev/null
}
