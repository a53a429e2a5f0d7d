# Fetches Debian's source packages of the libraries that the Linux build has installed, for the
# builds that compile the same library code for another system (tools/windows/deps.sh and
# tools/web/deps.sh source this file).

# 2.32.4+dfsg-1 is 2.32.4: no epoch, Debian revision or repacking suffix.
quarnix_upstream_of() {
  local v=${1#*:}
  v=${v%-*}
  echo "${v%%+*}"
}

# Versions read one a line, printed newest first.
quarnix_newest_first() {
  local -a versions
  mapfile -t versions
  local i j swap
  for ((i = 1; i < ${#versions[@]}; i++)); do
    for ((j = i; j > 0; j--)); do
      dpkg --compare-versions "${versions[j]}" gt "${versions[j - 1]}" || break
      swap=${versions[j]}
      versions[j]=${versions[j - 1]}
      versions[j - 1]=$swap
    done
  done
  [ ${#versions[@]} -eq 0 ] || printf '%s\n' "${versions[@]}"
}

# quarnix_fetch_sources WORK LOG SOURCE=VERSION...
# Unpacks each source package into WORK/src with apt-get source, through a source list of its
# own in WORK that names the archives the machine already uses (apt's own configuration stays as
# it is), apt's output going to LOG. Where the archive does not serve the version asked for (an
# update installed before its source reached the mirror, or one since replaced), it takes the
# newest revision of the same upstream version that it does serve, and says so. Sets
# quarnix_fetched[SOURCE] to the version unpacked and quarnix_source_dir[SOURCE] to its folder;
# returns 1 with a line on stderr when a source cannot be had.
declare -A quarnix_fetched quarnix_source_dir
quarnix_fetch_sources() {
  local work=$1 log=$2
  shift 2
  mkdir -p "$work"/{lists/partial,parts,src}
  apt-get indextargets --format 'deb-src $(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Identifier: Packages' | sort -u >"$work/sources.list"
  if [ ! -s "$work/sources.list" ]; then
    echo "quarnix: this machine's apt sources name no archive to fetch source packages from" >&2
    return 1
  fi
  local apt_options=(-o "Dir::Etc::sourcelist=$work/sources.list"
    -o "Dir::Etc::sourceparts=$work/parts" -o "Dir::State::Lists=$work/lists")
  if ! apt-get "${apt_options[@]}" update >>"$log" 2>&1; then
    echo "quarnix: apt-get update of the source lists failed; the log is $log" >&2
    return 1
  fi
  local wanted pkg asked upstream version
  for wanted in "$@"; do
    pkg=${wanted%%=*}
    asked=${wanted#*=}
    upstream=$(quarnix_upstream_of "$asked")
    local candidates=("$asked")
    while read -r version; do
      [ "$version" = "$asked" ] || [ "$(quarnix_upstream_of "$version")" != "$upstream" ] ||
        candidates+=("$version")
    done < <(apt-cache "${apt_options[@]}" showsrc "$pkg" 2>>"$log" | sed -n 's/^Version: //p' |
      sort -u | quarnix_newest_first)
    quarnix_fetched[$pkg]=""
    for version in "${candidates[@]}"; do
      if (cd "$work/src" && apt-get "${apt_options[@]}" source "$pkg=$version" >>"$log" 2>&1); then
        quarnix_fetched[$pkg]=$version
        break
      fi
    done
    if [ -z "${quarnix_fetched[$pkg]}" ]; then
      echo "quarnix: the archive serves no source of $pkg $upstream (the Linux build has $asked); check the machine's apt sources, and the log $log" >&2
      return 1
    fi
    [ "${quarnix_fetched[$pkg]}" = "$asked" ] ||
      echo "quarnix: the archive serves no source of $pkg $asked, the Linux build's; building ${quarnix_fetched[$pkg]}, of the same upstream version" >&2
    version=${quarnix_fetched[$pkg]#*:}
    quarnix_source_dir[$pkg]=$work/src/$pkg-${version%-*}
  done
}
