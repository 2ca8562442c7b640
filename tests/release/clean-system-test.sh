#!/usr/bin/env bash
# Strovia ZR4172 — the release in a clean Debian 12 system (debootstrap --variant=minbase: no
# compiler, no -dev package, nothing of ours): the Debian package installs with only what its
# dependencies bring; a console LV2 host lists and plays the LV2 through a dummy JACK server;
# the VST3 and the VST2, loaded by the console host built the portable way, render the
# renderer's cases bit for bit as the renderer built here does; the app shows the window of the
# app built here; a new user's preset folder gets the factory presets; removing the package
# leaves none of its files and touches none of the user's. Then the tarball, as a user without
# root: install.sh puts every file where its README says, the hosts load the plug-ins, a second
# run changes nothing, uninstall.sh keeps a saved and a changed preset.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage: clean-system-test.sh SOURCE_ROOT BUILD RELEASE_FOLDER WINDOW_TEST
#   (SOURCE_ROOT is not read: the test looks only at what was built and released)
#
# Runs as root (debootstrap, chroot, mounts), in a mount namespace of its own: every mount ends
# with the test, whichever way it ends. The bare system is made once and kept, with the
# packages it downloads, in ${XDG_CACHE_HOME:-~/.cache}/strovia-zr4172/clean-system (made
# again when absent). Needs an X display (DISPLAY) for the app's window.

set -uo pipefail
source_dir="$(cd "$1" && pwd)" build="$(cd "$2" && pwd)" release="$(cd "$3" && pwd)" window_test="$4"
[ "$(id -u)" -eq 0 ] || { echo "FAILED: needs root, for debootstrap, chroot and mounts"; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "FAILED: needs an X display (DISPLAY is not set)"; exit 1; }
if [ -z "${ZR4172_OWN_MOUNTS:-}" ]; then
    export ZR4172_OWN_MOUNTS=1
    exec unshare --mount --propagation private -- bash "$0" "$@"
fi

cache="${XDG_CACHE_HOME:-$HOME/.cache}/strovia-zr4172/clean-system"
# shellcheck source=cmake/identity.sh.in
source "$build/identity.sh"
version="$ZR4172_VERSION"
deb="$release/strovia-zr4172_${version}_amd64.deb"
tarball="$release/StroviaZR4172-$version-linux-x86_64.tar.xz"
uri="$ZR4172_LV2_URI"
host="$build/tools/host/zr4172-host"
renderer="$build/tools/render/zr4172-render"
app_here="$build/StroviaZR4172_artefacts/Release/Standalone/Strovia ZR4172"
for needed in "$deb" "$tarball" "$host" "$renderer" "$app_here" "$window_test"; do
    [ -e "$needed" ] || { echo "FAILED: missing $needed"; exit 1; }
done

# shellcheck source=tests/common/checks.sh
. "$(dirname "$0")/../common/checks.sh"

work="$(mktemp -d)"
system="$work/system"
export HOME="$work/home"
mkdir -p "$HOME" "$work/out"
pids=()
# The processes started inside the clean system, found by their root folder: none outlives the
# test.
inside_processes() {
    local process
    for process in /proc/[0-9]*; do
        [ "$(readlink "$process/root" 2> /dev/null)" = "$system" ] && echo "${process#/proc/}"
    done
}
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null; done
    local left
    left="$(inside_processes)"
    if [ -n "$left" ]; then
        # shellcheck disable=SC2086 # one process a word
        kill -9 $left 2> /dev/null
        sleep 1
    fi
    # Nothing of the system may be mounted when it is removed; the namespace's mounts go with
    # it anyway.
    for mount in tmp/.X11-unix var/cache/apt/archives dev/shm proc; do
        umount "$system/$mount" 2> /dev/null
    done
    if findmnt -rno TARGET | grep -qF "$system"; then
        echo "left $work in place: something of it is still mounted"
    else
        rm -rf --one-file-system "$work"
    fi
}
trap finish EXIT
trap 'exit 1' INT TERM

inside() { # user, command...: a command in the clean system, as root or as a user of its own
    local user="$1"
    shift
    local home=/root
    [ "$user" = root ] || home="/home/$user"
    chroot --userspec="$user:$user" "$system" /usr/bin/env -i HOME="$home" PATH=/usr/bin:/bin:/usr/sbin:/sbin \
        LANG=C.UTF-8 DISPLAY="$DISPLAY" DEBIAN_FRONTEND=noninteractive JACK_NO_AUDIO_RESERVATION=1 "$@"
}
started="" # the process started_inside started last
started_inside() { # user, input, output, command...: in the background, its process id in $started
    local user="$1" input="$2" output="$3"
    shift 3
    # exec all the way down (chroot and env exec too), so that the id is the command's own.
    (exec chroot --userspec="$user:$user" "$system" /usr/bin/env -i HOME="/home/$user" PATH=/usr/bin:/bin \
        LANG=C.UTF-8 JACK_NO_AUDIO_RESERVATION=1 JACK_DEFAULT_SERVER="$server" "$@" < "$input" > "$output" 2>&1) &
    started=$!
    pids+=("$started")
}

echo "== the clean system"
mkdir -p "$cache/archives/partial"
if [ ! -f "$cache/minbase.tar" ]; then
    # From the Debian mirror this machine's apt uses.
    # shellcheck disable=SC2016 # apt's own placeholders
    mirror="$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' | awk '$2 == "bookworm" { print $1; exit }')"
    echo "debootstrap --variant=minbase bookworm from ${mirror:=http://deb.debian.org/debian/}"
    start=$(date +%s)
    debootstrap --variant=minbase --cache-dir="$cache/archives" bookworm "$work/bootstrap" "$mirror" \
        > "$work/out/debootstrap.log" 2>&1 || { tail -20 "$work/out/debootstrap.log"; fail "debootstrap"; exit 1; }
    tar -C "$work/bootstrap" -cf "$cache/minbase.tar.part" . && mv "$cache/minbase.tar.part" "$cache/minbase.tar"
    rm -rf --one-file-system "$work/bootstrap"
    echo "made in $(($(date +%s) - start)) s, kept in $cache"
fi
mkdir -p "$system"
tar -C "$system" -xf "$cache/minbase.tar"
mount -t proc proc "$system/proc"
mount -t tmpfs -o mode=1777 shm "$system/dev/shm"
mount --bind "$cache/archives" "$system/var/cache/apt/archives"
mkdir -p "$system/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$system/tmp/.X11-unix"
cp /etc/resolv.conf "$system/etc/resolv.conf"
# The downloaded packages stay in the cache for the next run.
echo 'APT::Keep-Downloaded-Packages "true";' > "$system/etc/apt/apt.conf.d/90keep"
inside root apt-get -qq update > "$work/out/apt-update.log" 2>&1 || fail "apt-get update in the clean system"

# shellcheck disable=SC2016 # dpkg's own placeholders
installed() { inside root dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort; }
no_build_tools() {
    local found
    found="$(installed | grep -E '^(gcc|g\+\+|cpp|clang|binutils)(-[0-9.]+)?$|-dev$' || true)"
    [ -z "$found" ] || { echo "  found: $found"; return 1; }
}
check "no compiler and no -dev package in the clean system" no_build_tools

echo "== the Debian package"
cp "$deb" "$system/tmp/"
before="$(installed)"
inside root apt-get install -y -q "/tmp/$(basename "$deb")" > "$work/out/install.log" 2>&1 || fail "apt-get install ./$(basename "$deb")"
brought="$(comm -13 <(echo "$before") <(installed))"
echo "apt-get brought in: $(tr '\n' ' ' <<< "$brought")"
# What the package's dependencies bring with them, as apt resolves them in this system.
depends="$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g')"
# shellcheck disable=SC2086 # one argument a package
closure="$(inside root apt-cache depends --recurse --no-suggests --no-conflicts --no-breaks --no-replaces --no-enhances \
           $depends | grep -vE '^ |^<' | sort -u)"
outside="$(comm -23 <(echo "$brought" | grep -vx strovia-zr4172) <(echo "$closure"))"
check "the package brought in only what its dependencies name" test -z "$outside"
[ -z "$outside" ] || echo "  not named by them: $outside"
check "and itself" grep -qx strovia-zr4172 <<< "$brought"
check "still no compiler and no -dev package" no_build_tools
shipped="$(inside root dpkg -L strovia-zr4172)"

echo "== a new user's first use"
inside root useradd --create-home --shell /bin/bash musician
mkdir -p "$system/opt/zr4172-test"
cp "$host" "$system/opt/zr4172-test/"
inside musician /opt/zr4172-test/zr4172-host state "/usr/lib/vst3/Strovia ZR4172.vst3" > "$work/out/first-use.txt" 2>&1 \
    || fail "the console host loads the installed VST3: $(tail -3 "$work/out/first-use.txt")"
presets="$system/home/musician/Documents/Varnok/Presets/StroviaZR4172"
check "the factory presets are in the new user's preset folder" diff -r "$system/usr/share/strovia-zr4172/presets" "$presets"
check "owned by the user" test "$(stat -c %u "$presets/Subtle")" = "$(inside root id -u musician)"
rm "$presets/Subtle/Bass Motion.szrp"
inside musician /opt/zr4172-test/zr4172-host state "/usr/lib/vst3/Strovia ZR4172.vst3" > /dev/null 2>&1
check "and are not copied again once the folder is there" test ! -e "$presets/Subtle/Bass Motion.szrp"

echo "== the renderer's cases through the installed VST3 and VST2"
printf '0.25,phaserType,1\n0.5,onBypass,0\n0.8,onBypass,1\n1.0,stereo,1\n1.2,phaserType,0.5\n1.5,feedback,0.9\n' \
    > "$system/tmp/automation.txt"
cases=(
    "--type 1 --set feedback=0.7 --set stereo=1"
    "--type 2 --set depth=0.9 --set stereo=1"
    "--type 3 --set feedback=0.8 --set stereo=1 --set rate=0.7"
    "--type 1 --set stereo=0"
    "--type 2 --set stereo=0 --set mix=0.3"
    "--type 3 --set stereo=0 --set level=0.8"
    "--type 2 --set sync=1 --set rateSync=0.6 --tempo 97"
    "--type 1 --set stereo=0 --block 300 --automation /tmp/automation.txt"
)
n=0
for options in "${cases[@]}"; do
    n=$((n + 1))
    # shellcheck disable=SC2086 # the case's options, one word each
    "$renderer" "$work/out/reference-$n.wav" ${options//\/tmp/$system/tmp} > /dev/null 2>&1 || fail "the renderer: $options"
    for plugin in "/usr/lib/vst3/Strovia ZR4172.vst3" "/usr/lib/vst/libStrovia ZR4172.so"; do
        # shellcheck disable=SC2086
        inside musician /opt/zr4172-test/zr4172-host render "$plugin" "/tmp/hosted.wav" $options > /dev/null 2>&1
        check "case $n through $plugin: $options" cmp -s "$work/out/reference-$n.wav" "$system/tmp/hosted.wav"
        rm -f "$system/tmp/hosted.wav"
    done
done

echo "== the hosts"
inside root apt-get install -y -q --no-install-recommends jalv jackd2 lilv-utils > "$work/out/hosts.log" 2>&1 \
    || fail "apt-get install jalv jackd2 lilv-utils: $(tail -3 "$work/out/hosts.log")"

# Plays the LV2 in jalv on a dummy JACK server of its own, as a user: a click track in, the
# output recorded beside it.
server="zr4172-clean-$$"
play_lv2() { # user, recording
    local user="$1" recording="$2" fifo="$system/tmp/jalv-input"
    local run=(inside "$user" env JACK_DEFAULT_SERVER="$server")
    started_inside "$user" /dev/null "$work/out/jackd-$user.log" jackd --no-realtime -d dummy -r 48000 -p 256
    "${run[@]}" jack_wait -w -t 10 > /dev/null 2>&1 || { fail "the JACK server did not start"; return; }
    # jalv reads commands from its input until it ends: one kept open, with nothing said.
    rm -f "$fifo" && mkfifo -m 666 "$fifo"
    exec 7<> "$fifo"
    started_inside "$user" "$fifo" "$work/out/jalv-$user.log" jalv -n zr4172 "$uri"
    local ports=""
    for _ in $(seq 100); do
        ports="$("${run[@]}" jack_lsp 2> /dev/null | grep '^zr4172:' || true)"
        [ "$(grep -c ':audio_' <<< "$ports")" -ge 4 ] && break
        sleep 0.1
    done
    started_inside "$user" /dev/null /dev/null jack_metro -n click -b 240 -f 1000 -a 0.5 -d 40
    for _ in $(seq 50); do "${run[@]}" jack_lsp 2> /dev/null | grep -q '^click:' && break; sleep 0.1; done
    local click input output
    click="$("${run[@]}" jack_lsp 2> /dev/null | grep '^click:' | head -n 1)"
    input="$(grep -m 1 ':audio_in_1$' <<< "$ports" || true)"
    output="$(grep -m 1 ':audio_out_1$' <<< "$ports" || true)"
    echo "jalv's ports: $(tr '\n' ' ' <<< "$ports")"
    if [ -n "$click" ] && [ -n "$input" ] && [ -n "$output" ]; then
        "${run[@]}" jack_connect "$click" "$input" 2> /dev/null
        "${run[@]}" jack_connect "$click" "${input%1}2" 2> /dev/null
        # A server of a loaded machine may refuse a client now and then: three tries.
        local try
        for try in 1 2 3; do
            "${run[@]}" jack_rec -f "$recording" -d 3 -b 16 "$click" "$output" > "$work/out/jack_rec-$user.log" 2>&1 && break
            echo "jack_rec, try $try: $(tail -n 3 "$work/out/jack_rec-$user.log" | tr '\n' ' ')"
            [ "$try" -lt 3 ] || fail "jack_rec"
        done
    else
        fail "jalv shows no audio ports for the plug-in: $(tail -5 "$work/out/jalv-$user.log")"
    fi
    exec 7>&-
    stop_inside
}
stop_inside() { # ends what started_inside started, by force after ten seconds
    kill "${pids[@]}" 2> /dev/null
    for _ in $(seq 50); do
        [ -z "$(inside_processes)" ] && break
        sleep 0.2
    done
    local left
    left="$(inside_processes)"
    # shellcheck disable=SC2086 # one process a word
    [ -z "$left" ] || kill -9 $left 2> /dev/null
    wait "${pids[@]}" 2> /dev/null
    pids=()
}
heard() { # recording: channel 1 what was sent, channel 2 what came back
    python3 "$source_dir/tests/plugins/played-through.py" "$1"
}
check "the LV2 is listed" grep -qxF "$uri" <<< "$(inside musician lv2ls)"
play_lv2 musician /tmp/lv2-played.wav
check "jalv plays the LV2: its output not silent and not the input" heard "$system/tmp/lv2-played.wav"

echo "== the app's window"
ZR4172_REFERENCE_APP="\"$app_here\"" \
ZR4172_CLEAN_SYSTEM_APP="chroot --userspec=musician:musician \"$system\" /usr/bin/env -i HOME=/home/musician DISPLAY=$DISPLAY /usr/bin/strovia-zr4172" \
ZR4172_SCREENSHOTS="$(dirname "$window_test")/clean-system-screenshots" \
    "$window_test" || fail "the installed app's window against the one built here"

echo "== removing the package"
snapshot() { (cd "$system/home" && find . -printf '%p %m %s %T@ %u\n' | sort); }
home_before="$(snapshot)"
inside root apt-get purge -y -q strovia-zr4172 > "$work/out/purge.log" 2>&1 || fail "apt-get purge strovia-zr4172"
left=""
while IFS= read -r path; do
    if [ -f "$system$path" ] || [ -L "$system$path" ]; then left+="$path "; fi
    case "$path" in
        */strovia-zr4172 | */Strovia\ ZR4172.vst3 | */Strovia\ ZR4172.lv2) [ ! -e "$system$path" ] || left+="$path " ;;
    esac
done <<< "$shipped"
check "no file of the package is left" test -z "$left"
[ -z "$left" ] || echo "  left: $left"
check "no file of the user's was touched" test "$home_before" = "$(snapshot)"

echo "== the tarball, as a user without root"
inside root useradd --create-home --shell /bin/bash tester
folder="/home/tester/Downloads/plug-ins to try"
mkdir -p "$system$folder"
tar -C "$system$folder" -xJf "$tarball"
inside root chown -R tester:tester /home/tester/Downloads
unpacked="$folder/StroviaZR4172-$version-linux-x86_64"
first="$(inside tester bash "$unpacked/install.sh")" || fail "install.sh exited with $?"
echo "$first"
check "no user-dirs.dirs, so ~/Documents" test ! -e "$system/home/tester/.config/user-dirs.dirs"
# Every place the README names, with its ~ and DOCUMENTS as this user has them.
places=0
while IFS= read -r place; do
    place="${place/#\~//home/tester}"
    place="${place/#DOCUMENTS//home/tester/Documents}"
    places=$((places + 1))
    check "where the README says: $place" test -e "$system$place"
done < <(sed -n 's/^    \([~D][^ ]*\( [^ ]\{1,\}\)*\) \{2,\}.*/\1/p' "$system$unpacked/README.txt")
check "the README names the nine places at least" test "$places" -ge 9
check "the manual is in the documents folder" test -f "$system/home/tester/Documents/Varnok/User Manuals/StroviaZR4172 Manual.pdf"
for plugin in "/home/tester/.vst3/Strovia ZR4172.vst3" "/home/tester/.vst/libStrovia ZR4172.so"; do
    check "the console host loads $plugin" inside tester /opt/zr4172-test/zr4172-host state "$plugin" > /dev/null 2>&1
done
check "the LV2 is listed from ~/.lv2" grep -qxF "$uri" <<< "$(inside tester env LV2_PATH=/home/tester/.lv2 lv2ls)"
play_lv2 tester /tmp/lv2-per-user.wav
check "jalv plays the per-user LV2" heard "$system/tmp/lv2-per-user.wav"

snapshot_tester() { (cd "$system/home/tester" && find . ! -path './Downloads*' ! -path './.config/jack*' ! -path './.jack*' -printf '%p %m %s %T@\n' | sort); }
before="$(snapshot_tester)"
second="$(inside tester bash "$unpacked/install.sh")" || fail "a second install.sh exited with $?"
check "a second run changes nothing" test "$before" = "$(snapshot_tester)"
check "and says so" test -z "$(grep -E '\((installed|updated)\)' <<< "$second")"

tester_presets="$system/home/tester/Documents/Varnok/Presets/StroviaZR4172"
cp "$tester_presets/Subtle/Bass Motion.szrp" "$tester_presets/My Bass.szrp"
printf 'changed\n' >> "$tester_presets/Extreme/Jet Sweep.szrp"
inside root chown tester:tester "/home/tester/Documents/Varnok/Presets/StroviaZR4172/My Bass.szrp"
removal="$(inside tester bash "$unpacked/uninstall.sh")" || fail "uninstall.sh exited with $?"
echo "$removal"
check "the saved preset stays" test -f "$tester_presets/My Bass.szrp"
check "the changed factory preset stays" grep -q changed "$tester_presets/Extreme/Jet Sweep.szrp"
for gone in ".vst3/Strovia ZR4172.vst3" ".lv2/Strovia ZR4172.lv2" ".vst/libStrovia ZR4172.so" .local/bin/strovia-zr4172 \
            .local/share/applications/strovia-zr4172.desktop .local/share/icons/hicolor/256x256/apps/strovia-zr4172.png \
            "Documents/Varnok/User Manuals" .local/share/strovia-zr4172 "Documents/Varnok/Presets/StroviaZR4172/Subtle"; do
    check "removed: ~/$gone" test ! -e "$system/home/tester/$gone"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
echo "the release installs, runs and leaves cleanly in a clean Debian 12"
