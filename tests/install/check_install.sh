#!/usr/bin/env bash
# Checks of the installed program, run by ctest (tests/install/CMakeLists.txt) on the build tree
# that was just built; each step is one ctest entry:
#
#   check_install.sh tree       installs the build into a staging folder (DESTDIR) under /usr
#                               and checks what lies where
#   check_install.sh desktop    the menu entry passes desktop-file-validate; its icon is there
#   check_install.sh metainfo   the software-centre data passes appstreamcli validate --no-net
#   check_install.sh filetypes  a file-type database built from the installed declarations
#                               names books, backups, reports and chart files by name and by
#                               their first bytes
#   check_install.sh program    starts the installed program from another folder as the menu
#                               entry's Exec line does, on a copy of the sample book, on a
#                               clean home folder: see run_program below
#   check_install.sh deb        makes the Debian package and checks its control file and files
#
# Environment: KV_ROOT (the checkout), KV_BUILD (the build folder), KV_STAGE (the staging folder of "tree"), KV_PROBE_DIR
# (the folder whose generic/ holds the test agent), KV_SHOTS (where the picture goes), KV_VERSION.
set -euo pipefail

step=${1:?step}
: "${KV_BUILD:?}" "${KV_STAGE:?}"
mkdir -p "$KV_STAGE"
root=$KV_STAGE/root
prefix=$root/usr
app_id=nl.kasvolo.Kasvolo

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The width and height in a PNG file's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }

stage_tree() {
  rm -rf "$root"
  DESTDIR=$root cmake --install "$KV_BUILD" --prefix /usr >"$KV_STAGE/install.log"
  [ -x "$prefix/bin/kasvolo" ] || fail "no program in bin/"
  # Every file the program ships, and only those, lies in share/kasvolo.
  local src=$KV_ROOT/share/kasvolo
  diff <(cd "$src" && find . -type f ! -name .gitkeep | sort) <(cd "$prefix/share/kasvolo" && find . -type f | sort) ||
    fail "share/kasvolo differs from the shipped files"
  for f in doc/kasvolo/README.md applications/$app_id.desktop metainfo/$app_id.metainfo.xml \
    mime/packages/$app_id.xml icons/hicolor/scalable/apps/$app_id.svg; do
    [ -f "$prefix/share/$f" ] || fail "missing share/$f"
  done
  for size in 48 64 128 256; do
    local png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$png" ] || fail "missing icon $png"
    [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png"), not ${size}x${size}"
  done
  # Nothing else: the prefix holds bin/kasvolo and share/ only.
  [ "$(cd "$prefix" && ls | tr '\n' ' ')" = "bin share " ] || fail "unexpected folders in the prefix: $(ls "$prefix")"
  echo "installed $(cd "$root" && find . -type f | wc -l) files under $prefix"
}

check_desktop() {
  local entry=$prefix/share/applications/$app_id.desktop
  desktop-file-validate "$entry"
  grep -qx 'Exec=kasvolo %f' "$entry" || fail "Exec line"
  grep -qx "Icon=$app_id" "$entry" || fail "Icon line"
  echo "desktop entry valid: $entry"
}

check_metainfo() {
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
}

check_filetypes() {
  local work=$KV_STAGE/filetypes
  rm -rf "$work"
  mkdir -p "$work/mime/packages" "$work/files"
  cp /usr/share/mime/packages/freedesktop.org.xml "$prefix/share/mime/packages/$app_id.xml" "$work/mime/packages/"
  update-mime-database "$work/mime"
  local share=$prefix/share/kasvolo
  # By name, whatever the case of the extension.
  cp "$share/data/KVVoorbeeld.KVD" "$work/files/Jansen.KVD"
  cp "$share/data/KVVoorbeeld.KVD" "$work/files/jansen_Backup1.kvu"
  # A report file starts with no mark of its own: it is known by its name.
  { printf '\004\000'; head -c 2000 /dev/zero; } >"$work/files/Nieuw.KRP"
  # By content: a book of the current and of the oldest format, a chart settings file.
  cp "$share/data/KVVoorbeeld.KVD" "$work/files/boek-zonder-naam"
  cp "$KV_ROOT/tests/data/storage/old-15.kvd" "$work/files/oud-boek-zonder-naam"
  cp "$share/weatherdemo.gof" "$work/files/grafiek-zonder-naam"
  local expected=(
    "Jansen.KVD application/x-kasvolo-book"
    "jansen_Backup1.kvu application/x-kasvolo-backup"
    "Nieuw.KRP application/x-kasvolo-report"
    "boek-zonder-naam application/x-kasvolo-book"
    "oud-boek-zonder-naam application/x-kasvolo-book"
    "grafiek-zonder-naam application/x-kasvolo-chart"
  )
  local line name type got
  for line in "${expected[@]}"; do
    read -r name type <<<"$line"
    got=$(XDG_DATA_HOME=$work XDG_DATA_DIRS=$work gio info -a standard::content-type "$work/files/$name" |
      sed -n 's/^ *standard::content-type: //p')
    [ "$got" = "$type" ] || fail "$name is $got, not $type"
    echo "$name: $got"
  done
}

# The installed program on a clean machine, as a user starts it from the file manager: the
# menu entry's Exec line with a copy of the sample book, from a folder that is neither the
# program's nor the book's. The test agent (InstallProbe.cpp) answers the first start's
# questions, waits for the worksheet, asks the help and closes the program. Then: the program
# ended well; its title names the book and the worksheet had buttons; the help page it opened
# is the installed page the installed help table names; the first installation copied the format table,
# the help table and the defaults file from the installed tree into the user's settings folder;
# no message said something was not found or went wrong; nothing was written into the prefix
# or the folder the program started from.
run_program() {
  local work=$KV_STAGE/program
  rm -rf "$work"
  local home=$work/home elsewhere=$work/elders fakebin=$work/bin log=$work/probe.log opened=$work/opened.log
  mkdir -p "$home/Documents" "$home/Ontvangen" "$elsewhere" "$fakebin" "$work/runtime"
  chmod 700 "$work/runtime"
  # The desktop's opener of web pages, standing in for the browser.
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$opened" >"$fakebin/xdg-open"
  chmod +x "$fakebin/xdg-open"
  local book=$home/Ontvangen/KVVoorbeeld.KVD
  cp "$prefix/share/kasvolo/data/KVVoorbeeld.KVD" "$book"
  mkdir -p "$KV_SHOTS"
  local stamp=$work/stamp
  touch "$stamp"
  sleep 1 # a file written from now on is newer than the stamp

  # The Exec line, its %f replaced by the book.
  local exec_line
  exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")
  local -a cmd=()
  local word
  for word in $exec_line; do
    if [ "$word" = "%f" ]; then cmd+=("$book"); else cmd+=("$word"); fi
  done
  echo "running: ${cmd[*]} (in $elsewhere)"

  local rc=0
  (cd "$elsewhere" && env -u XDG_DOCUMENTS_DIR -u DISPLAY -u WAYLAND_DISPLAY \
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_DIRS="$prefix/share:/usr/share" \
    PATH="$prefix/bin:$fakebin:/usr/bin:/bin" QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH="$KV_PROBE_DIR" QT_QPA_GENERIC_PLUGINS=kvinstallprobe \
    KV_PROBE_LOG="$log" KV_PROBE_FOLDER="$home/Documents" KV_PROBE_SHOT="$KV_SHOTS/installed_program.png" \
    timeout 120 "${cmd[@]}") || rc=$?
  echo "--- what the test agent saw"
  cat "$log" 2>/dev/null || true
  echo "--- pages opened"
  cat "$opened" 2>/dev/null || true
  echo "---"
  grep -qx "probe: loaded" "$log" || fail "the test agent was not loaded into the program"
  [ "$rc" -eq 0 ] || fail "the program ended with $rc"

  grep -qxF "title: Kasvolo - $book" "$log" || fail "the main window's title does not name the book"
  local buttons
  buttons=$(sed -n 's/^buttons: //p' "$log")
  [ "${buttons:-0}" -gt 0 ] || fail "no worksheet buttons"
  local page
  # The main window's help page is the installed program's own page, opened from the installed tree.
  local name
  name=$(tr -d '\r' <"$prefix/share/kasvolo/HelpIDs.txt" | sed -n 's/^3110\t//p')
  page="file://$prefix/share/kasvolo/help/$name.html"
  grep -qxF "$page" "$opened" || fail "the help did not open $page"
  grep -q "<h1>" "$prefix/share/kasvolo/help/$name.html" || fail "the help page $name.html is not there"
  if grep -E '^box: .*(niet gevonden|[Ff]out)' "$log"; then fail "a message said something was missing or wrong"; fi

  local data=$home/Documents/Kasvolo settings=$home/Documents/Kasvolo/KVData
  for f in bankformaten300.csv HelpIDs.txt KVDEFHC.SET; do
    cmp "$prefix/share/kasvolo/$f" "$settings/$f" || fail "$f was not copied from the installed tree"
  done
  cmp "$prefix/share/kasvolo/data/KVVoorbeeld.KVD" "$data/KVVoorbeeld.KVD" || fail "the sample book was not copied"
  grep -qF "$prefix/share/kasvolo/" "$settings/Installatie.log" || fail "the installation did not copy from $prefix/share/kasvolo/"
  [ "$(od -An -tu1 -j939 -N1 "$book" | tr -d ' ')" = 0 ] || fail "the book is still marked open"

  local written
  written=$(find "$root" -newer "$stamp" -print)
  [ -z "$written" ] || fail "written into the prefix at run time: $written"
  [ -z "$(ls -A "$elsewhere")" ] || fail "written into the folder the program started from: $(ls -A "$elsewhere")"
  echo "the installed program opened $book with $buttons worksheet buttons and the help page $page"
}

check_deb() {
  local out=$KV_STAGE/deb
  rm -rf "$out"
  (cd "$KV_BUILD" && cpack -G DEB -B "$out" >"$KV_STAGE/cpack.log") || {
    cat "$KV_STAGE/cpack.log"
    fail "cpack"
  }
  local deb
  deb=$(ls "$out"/kasvolo_*.deb)
  echo "package: $deb"
  dpkg-deb --field "$deb"
  [ "$(dpkg-deb --field "$deb" Version)" = "$KV_VERSION" ] || fail "the package's version is not $KV_VERSION"
  local depends
  depends=$(dpkg-deb --field "$deb" Depends)
  # The packages of the libraries the program links (dpkg-shlibdeps), and the platform plugins.
  local names
  names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
  for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -qxF "$p" <<<"$names" || fail "Depends lacks $p: $depends"
  done
  local files
  files=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
  for f in ./usr/bin/kasvolo ./usr/share/kasvolo/bankformaten300.csv ./usr/share/kasvolo/HelpIDs.txt \
    ./usr/share/kasvolo/data/KVVoorbeeld.KVD ./usr/share/doc/kasvolo/README.md \
    ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
    ./usr/share/mime/packages/$app_id.xml ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
    ./usr/share/icons/hicolor/256x256/apps/$app_id.png; do
    grep -qxF "$f" <<<"$files" || fail "the package lacks $f"
  done
  local outside
  outside=$(grep -v '^\./usr/' <<<"$files" | grep -vx '\./' || true)
  [ -z "$outside" ] || fail "the package installs outside /usr: $outside"
  echo "$(wc -l <<<"$files") entries; Depends: $depends"
}

case $step in
  tree) stage_tree ;;
  desktop) check_desktop ;;
  metainfo) check_metainfo ;;
  filetypes) check_filetypes ;;
  program) run_program ;;
  deb) check_deb ;;
  *) fail "unknown step $step" ;;
esac
