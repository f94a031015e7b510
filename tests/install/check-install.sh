#!/usr/bin/env bash
# Installs the build the way a user or a package does and looks at the result as the desktop
# would: check-install.sh (prefix | file-types | package) BUILD_DIR
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The icons installed, each as SVG and as a PNG of every size.
icons=(apps/jigsaw mimetypes/application-x-jigsaw-project mimetypes/application-x-jigsaw-saved-game)
icon_sizes=(16 22 24 32 48 64 128 256)

# Every file the programs, the demo and the desktop files install, relative to the prefix.
expected_files() {
    printf '%s\n' bin/jigsaw bin/jigsaw-demo bin/jigsaw-project share/jigsaw/demo.prj share/jigsaw/puzzles.html \
        share/jigsaw/translations/jigsaw_de.qm share/jigsaw/translations/jigsaw-project_de.qm \
        share/applications/jigsaw.desktop share/mime/packages/jigsaw.xml \
        share/metainfo/io.github.jigsawplayer.Jigsaw.metainfo.xml \
        share/man/man1/jigsaw-project.1.gz share/man/man6/jigsaw.6.gz share/man/man6/jigsaw-demo.6.gz
    for icon in "${icons[@]}"; do
        echo "share/icons/hicolor/scalable/$icon.svg"
        for size in "${icon_sizes[@]}"; do
            echo "share/icons/hicolor/${size}x${size}/$icon.png"
        done
    done
}

# What an install made, without the caches the desktop's tools write beside it and without
# loadable modules of the player (lib*/jigsaw/), which are checked where they are made.
installed_files() {
    (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||') |
        grep -Ev '^share/mime/[^p/][^/]*$|^share/mime/application/|^share/applications/mimeinfo\.cache$|^lib[^/]*/jigsaw/' |
        sort
}

install_prefix() {
    cmake --install "$build" --prefix "$1" >"$scratch/install.log" 2>&1 ||
        { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
}

check_prefix() {
    # A folder name with a space, as in many a home folder: the launcher must quote it.
    local prefix="$scratch/my games"
    install_prefix "$prefix"
    diff <(expected_files | sort) <(installed_files "$prefix") >&2 ||
        fail "the installed files differ from the expected ones (< expected, > installed)"
    for program in jigsaw jigsaw-demo jigsaw-project; do
        [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
    done
    for icon in "${icons[@]}"; do
        for size in "${icon_sizes[@]}"; do
            local png=$prefix/share/icons/hicolor/${size}x${size}/$icon.png
            file -b "$png" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
                fail "$png is not a $size x $size PNG with alpha: $(file -b "$png")"
        done
    done

    local entry=$prefix/share/applications/jigsaw.desktop
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects the launcher"
    grep -qxF "Exec=\"$prefix/bin/jigsaw-demo\" --data-dir %f" "$entry" ||
        fail "the launcher does not start the installed demo command: $(grep ^Exec= "$entry")"
    grep -qx "MimeType=application/x-jigsaw-project;" "$entry" || fail "the launcher opens no projects"

    # What software centres read: valid, naming this release, opening what the launcher opens.
    local metainfo=$prefix/share/metainfo/io.github.jigsawplayer.Jigsaw.metainfo.xml
    appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
        { cat "$scratch/appstream.log" >&2; fail "appstreamcli rejects the metainfo"; }
    local release
    release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
    [ "jigsaw $release" = "$("$prefix/bin/jigsaw" --version)" ] ||
        fail "the metainfo's newest release $release is not the player's version"
    local launcher_types metainfo_types
    launcher_types=$(grep '^MimeType=' "$entry" | cut -d= -f2 | tr ';' '\n' | grep -v '^$' | sort)
    metainfo_types=$(grep -o '<mediatype>[^<]*' "$metainfo" | cut -d'>' -f2 | sort)
    [ -n "$metainfo_types" ] && [ "$launcher_types" = "$metainfo_types" ] ||
        fail "the metainfo opens '$metainfo_types', the launcher '$launcher_types'"

    # The installed player finds its translation in share/jigsaw/translations, and its English
    # stays where no translation matches.
    local answer
    answer=$(LANG=de_DE.UTF-8 LANGUAGE=de LC_ALL=de_DE.UTF-8 "$prefix/bin/jigsaw" --no-such-option 2>&1 || true)
    [[ $answer == "jigsaw: unbekannte Option '--no-such-option'"* ]] ||
        fail "the installed player does not answer in German: $answer"
    answer=$(LANG=C LANGUAGE= LC_ALL=C "$prefix/bin/jigsaw" --no-such-option 2>&1 || true)
    [[ $answer == "jigsaw: unknown option '--no-such-option'"* ]] ||
        fail "the installed player does not answer in English in the C locale: $answer"
    # So does the tool, beside it.
    answer=$(LANG=de_DE.UTF-8 LANGUAGE=de LC_ALL=de_DE.UTF-8 "$prefix/bin/jigsaw-project" inspect "$scratch/missing.prj" 2>&1 || true)
    [ "$answer" = "Datei kann nicht geöffnet werden: $scratch/missing.prj" ] ||
        fail "the installed tool does not answer in German: $answer"

    for page in man1/jigsaw-project.1 man6/jigsaw.6 man6/jigsaw-demo.6; do
        local warnings
        warnings=$(zcat "$prefix/share/man/$page.gz" | LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 2>&1)
        [ -z "$warnings" ] || fail "$page: $warnings"
    done

    # The tool's page names every picture format `new` reads.
    local text
    text=$(zcat "$prefix/share/man/man1/jigsaw-project.1.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 2>/dev/null | col -b | tr -s ' \n' ' ')
    for format in JPEG PNG BMP GIF WebP TIFF; do
        grep -q "common format (.*$format.*)" <<<"$text" || fail "the tool's manual page does not name $format"
    done

    # The demo's banners open its page where it was installed.
    local urls
    urls=$("$build/jigsaw-project" inspect "$prefix/share/jigsaw/demo.prj" | grep '"URL"' | sort -u)
    [ "$urls" = "      \"URL\": \"$prefix/share/jigsaw/puzzles.html\"," ] ||
        fail "the installed demo's banners open: $urls"
    [ -f "$prefix/share/jigsaw/puzzles.html" ] && [ ! -x "$prefix/share/jigsaw/puzzles.html" ] ||
        fail "the demo's page is not installed as a document"

    # The programs run from the prefix; help needs no display.
    "$prefix/bin/jigsaw" --version | grep -qx "jigsaw [0-9.]*" || fail "jigsaw --version"
    "$prefix/bin/jigsaw-demo" --help | grep -q "^Usage: jigsaw " || fail "jigsaw-demo --help"
    # The demo command hands the player its words and then the demo project beside it, wherever
    # the prefix has gone; a stand-in player shows what it is given.
    mv "$prefix" "$scratch/moved"
    printf '#!/bin/sh\nprintf "%%s\\n" "$@"\n' >"$scratch/moved/bin/jigsaw"
    local words
    words=$("$scratch/moved/bin/jigsaw-demo" --data-dir "a b.prj")
    [ "$(sed -n 1,3p <<<"$words")" = $'--data-dir\na b.prj\n--' ] || fail "jigsaw-demo passes on: $words"
    [ -f "$(sed -n 4p <<<"$words")" ] || fail "a moved jigsaw-demo names $(sed -n 4p <<<"$words"), which does not exist"
}

check_file_types() {
    local prefix=$scratch/prefix
    install_prefix "$prefix"
    update-mime-database "$prefix/share/mime"
    export XDG_DATA_HOME=$prefix/share XDG_DATA_DIRS=$prefix/share:/usr/share
    unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
    local files=$scratch/files
    mkdir "$files"
    cp "$build/demo/demo.prj" "$files/game.prj"
    cp "$build/demo/demo.prj" "$files/game"
    # A saved game of one piece: magic, version 4, 1 x 1 pieces, difficulty 4.0, 0 seconds, an
    # empty application path, picture 1, then the piece's 40 bytes.
    printf '\x79\x28\x1f\x00\x04\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x80\x40' >"$files/mine.jsw"
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00' >>"$files/mine.jsw"
    head -c 40 /dev/zero >>"$files/mine.jsw"
    "$build/jigsaw-project" jsw "$files/mine.jsw" >/dev/null || fail "the saved game made here is no saved game"
    cp "$files/mine.jsw" "$files/mine"
    cp "$prefix/share/icons/hicolor/16x16/apps/jigsaw.png" "$files/picture"
    local name type
    while read -r name type; do
        local got
        got=$(xdg-mime query filetype "$files/$name")
        [ "$got" = "$type" ] || fail "$name is $got, not $type"
    done <<'CASES'
game.prj application/x-jigsaw-project
game application/x-jigsaw-project
mine.jsw application/x-jigsaw-saved-game
mine application/x-jigsaw-saved-game
picture image/png
CASES
    # Each type shows its own icon.
    grep -qx "application/x-jigsaw-project:application-x-jigsaw-project" "$prefix/share/mime/icons" ||
        fail "projects have no icon of their own"
    grep -qx "application/x-jigsaw-saved-game:application-x-jigsaw-saved-game" "$prefix/share/mime/icons" ||
        fail "saved games have no icon of their own"
}

check_package() {
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
        { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
    local deb
    deb=$(ls "$scratch"/out/jigsaw_*.deb)
    dpkg-deb -f "$deb" Package | grep -qx jigsaw || fail "the package is not named jigsaw"
    dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" ||
        fail "the package does not depend on the libraries the programs link"
    # WebP and TIFF pictures for `jigsaw-project new` come through Qt's further format plugins.
    dpkg-deb -f "$deb" Depends | grep -q "qt6-image-formats-plugins" ||
        fail "the package does not depend on the picture format plugins"

    # The package holds what an install into /usr holds, nothing more or less.
    diff <(expected_files | sort) \
        <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' |
            grep -Ev '^lib[^/]*/jigsaw/' | sort) >&2 ||
        fail "the package's files differ from the expected ones (< expected, > packaged)"
    dpkg-deb -x "$deb" "$scratch/extracted"
    grep -qx "Exec=/usr/bin/jigsaw-demo --data-dir %f" "$scratch/extracted/usr/share/applications/jigsaw.desktop" ||
        fail "the packaged launcher does not start /usr/bin/jigsaw-demo"
    file -b "$scratch/extracted/usr/bin/jigsaw" | grep -q ", stripped" || fail "the packaged player is not stripped"
    "$build/jigsaw-project" inspect "$scratch/extracted/usr/share/jigsaw/demo.prj" |
        grep -q '"URL": "/usr/share/jigsaw/puzzles.html"' || fail "the packaged demo's banners do not open its page"

    # Installed into a root of its own and removed again, it leaves nothing behind.
    local root=$scratch/root
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
    touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
    dpkg --root="$root" --force-not-root --force-depends -i "$deb" >"$scratch/dpkg.log" 2>&1 ||
        { cat "$scratch/dpkg.log" >&2; fail "dpkg -i failed"; }
    [ -x "$root/usr/bin/jigsaw" ] || fail "dpkg -i installed no player"
    dpkg --root="$root" --force-not-root --force-depends --purge jigsaw >"$scratch/dpkg.log" 2>&1 ||
        { cat "$scratch/dpkg.log" >&2; fail "dpkg --purge failed"; }
    local left
    left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')
    [ -z "$left" ] || fail "removing the package left: $left"
}

case $mode in
    prefix) check_prefix ;;
    file-types) check_file_types ;;
    package) check_package ;;
    *) fail "unknown mode $mode" ;;
esac
echo "ok: $mode"
