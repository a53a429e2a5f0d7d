# What the Windows and browser packaging scripts both do (sourced by them): one-line failures,
# the fonts' licences, and the zip itself, the same bytes from the same files.

fail() {
  echo "quarnix: $*" >&2
  exit 1
}

# The fonts' licences for a zip that carries Debian's font files: each font's licence is the
# copyright file of the Debian package that holds it (Liberation 2 is fonts-liberation2 on
# Debian 12 and fonts-liberation on Debian 13).
# Usage: copy_font_licences BUILD CACHE_ENTRY WHAT AGAIN INTO
#   the fonts are the list in BUILD's CMakeCache.txt entry CACHE_ENTRY; WHAT names them and AGAIN
#   is the command that configures BUILD afresh, for the message when the entry is empty; the
#   licences go into the folder INTO.
copy_font_licences() {
  local build=$1 entry=$2 what=$3 again=$4 into=$5 font licence owner
  local -a fonts
  IFS=';' read -r -a fonts <<<"$(sed -n "s/^$entry:INTERNAL=//p" "$build/CMakeCache.txt")"
  [ ${#fonts[@]} -gt 0 ] || fail "$build names no $what; configure it again ($again)"
  for font in "${fonts[@]}"; do
    case ${font##*/} in
    Liberation*) licence=Liberation-fonts.txt ;;
    DejaVu*) licence=DejaVu-fonts.txt ;;
    *) fail "no licence name for the font $font" ;;
    esac
    owner=$(dpkg-query -S "$font" 2>/dev/null | sed -n '1s/[:,].*//p')
    [ -n "$owner" ] && [ -f "/usr/share/doc/$owner/copyright" ] ||
      fail "no Debian package's copyright file for $font; reinstall the package that holds it"
    cp "/usr/share/doc/$owner/copyright" "$into/$licence"
  done
}

# Zips the folder WORK/NAME into OUT/NAME.zip and prints the zip's path: every file dated
# SOURCE_DATE_EPOCH and put in in one order, so that the same files give the same zip. With
# --crlf the text files get Windows line ends, for any editor there.
# Usage: write_zip [--crlf] WORK NAME OUT
write_zip() {
  local crlf=no
  if [ "$1" = --crlf ]; then
    crlf=yes
    shift
  fi
  local work=$1 name=$2 out=$3 zip_file
  find "$work/$name" -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
  mkdir -p "$out"
  zip_file=$(cd "$out" && pwd)/$name.zip
  rm -f "$zip_file"
  (
    cd "$work"
    if [ $crlf = yes ]; then
      find "$name" -type f -name '*.txt' | LC_ALL=C sort | zip -X -D -q -l "$zip_file" -@
      find "$name" -type f ! -name '*.txt' | LC_ALL=C sort | zip -X -D -q "$zip_file" -@
    else
      find "$name" -type f | LC_ALL=C sort | zip -X -D -q "$zip_file" -@
    fi
  ) || fail "cannot write $zip_file"
  echo "$zip_file"
}
