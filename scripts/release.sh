#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the files of a release in dist/, from the commit checked out:
#   NAME-VERSION.tar.gz              the source
#   NAME_VERSION_ARCH.deb            the Debian package
#   NAME-dbgsym_VERSION_ARCH.deb     its debugging symbols
#   NAME-VERSION-win64.zip           the Windows programs
#   NAME-VERSION-site.zip            the web page, to unpack and open
#   release-note.md                  what the release is, and which file is whose
#   SHA256SUMS                       the checksums of the others
# The web page is also left unpacked in build/release/site/, for a host.
#
# Everything is built from the source tarball, unpacked under
# build/release/, so that only what the commit holds goes in. The files
# are reproducible: the same commit gives the same bytes in any folder, at
# any time. Every date in them is the commit's (SOURCE_DATE_EPOCH), the
# build folder is mapped away from every path the compilers write
# (-ffile-prefix-map), and the archives list their members in order, with
# fixed owners, modes and times. The version is debian/changelog's.
#
# Usage: scripts/release.sh [--tag TAG]
#   --tag TAG   fail unless TAG is vVERSION (a release made from a tag)
# JOBS=N builds with N parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022
tag=""
case ${1:-} in
  --tag)
    [ $# -eq 2 ] || { echo "usage: scripts/release.sh [--tag TAG]" >&2; exit 2; }
    tag=$2
    ;;
  '') ;;
  *)
    echo "usage: scripts/release.sh [--tag TAG]" >&2
    exit 2
    ;;
esac
jobs=$(scripts/jobs.sh)
scripts/setup.sh release

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: the work tree has changes that are not committed; a release is made of a commit" >&2
  git status --short --untracked-files=no >&2
  exit 1
fi
name=$(sed -n 's/^Source: //p' debian/control)
version=$(dpkg-parsechangelog -S Version)
commit=$(git rev-parse HEAD)
if [ -n "$tag" ] && [ "$tag" != "v$version" ]; then
  echo "release.sh: the tag $tag is not v$version, the version of debian/changelog" >&2
  exit 1
fi
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8

work=$PWD/build/release
dist=$PWD/dist
rm -rf "$work" "$dist"
mkdir -p "$work" "$dist"
log=$work/release.log
# Each step's output goes to the log, shown when the step fails.
step() {
  local what=$1
  shift
  echo "release: $what"
  if ! "$@" >>"$log" 2>&1; then
    tail -n 80 "$log" >&2
    echo "release.sh: $what failed (the whole log: $log)" >&2
    exit 1
  fi
}

# The source: the commit's files, as git archive gives them (its members
# in order, owned by root, with the commit's time).
source_tarball=$dist/$name-$version.tar.gz
git archive --format=tar --prefix="$name-$version/" "$commit" | gzip -9 -n >"$source_tarball"
source=$work/source/$name-$version
mkdir -p "$work/source"
tar -xzf "$source_tarball" -C "$work/source"

# Every compiler maps the folder of the source away: the files name it ".".
export CXXFLAGS="-ffile-prefix-map=$work=."

# The Debian package, as verify.sh's package stage builds it, in a copy of
# the source; dpkg-buildflags maps the copy's folder away. Its tests ran in
# the checks of the commit; here they would only take time.
debian_build() {
  cp -a "$source" "$work/debian"
  (cd "$work/debian" && env -u CXXFLAGS DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
    dpkg-buildpackage -us -uc -b -Pnocheck)
}
step "the Debian package" debian_build
cp "$work"/"$name"_"$version"_*.deb "$work"/"$name"-dbgsym_"$version"_*.deb "$dist/"

# The Windows programs: what cpack's zip holds, packed again in order,
# since cpack lists the files as the file system gives them, with the
# builder's user and mode. The linker dates the programs by
# SOURCE_DATE_EPOCH.
windows_build() {
  cmake -S "$source" -B "$work/windows" --toolchain "$source/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=ON &&
    cmake --build "$work/windows" --parallel "$jobs" &&
    (cd "$work/windows" && cpack -G ZIP) &&
    mkdir "$work/windows/zip" &&
    (cd "$work/windows/zip" && unzip -q "../$name-$version-win64.zip") &&
    python3 "$source/scripts/zip_folder.py" "$work/windows/zip" "$dist/$name-$version-win64.zip"
}
step "the Windows zip" windows_build

# The web page, built by the source's own scripts/web.sh, and zipped with
# index.html at the top.
site_build() {
  (cd "$source" && scripts/web.sh) &&
    python3 "$source/scripts/zip_folder.py" "$source/build/web" "$dist/$name-$version-site.zip"
}
step "the web page" site_build
mkdir -p "$work/site"
(cd "$work/site" && unzip -q "$dist/$name-$version-site.zip")

deb=$(cd "$dist" && ls "$name"_"$version"_*.deb)
{
  echo "# $name $version"
  echo
  echo "Made from commit $commit ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d'))."
  echo
  echo "Which file to take:"
  echo
  echo "- Windows: \`$name-$version-win64.zip\`. \"Extract all\", then README.txt in the folder it makes."
  echo "- Only a browser: the published page, or \`$name-$version-site.zip\`, unpacked, then \`index.html\` opened."
  echo "- Debian on $(dpkg --print-architecture): \`$deb\` (\`sudo apt install ./$deb\`);" \
    "\`$name-dbgsym_${deb#"$name"_}\` holds its debugging symbols."
  echo "- Everyone else: the source, \`$name-$version.tar.gz\` (docs/building.md in it)."
  echo
  echo "\`sha256sum -c SHA256SUMS\` checks them."
  echo
  echo "What changed:"
  echo
  dpkg-parsechangelog -l "$source/debian/changelog" -S Changes | sed -n '/^  \*/,$p' | sed 's/^  //'
} >"$dist/release-note.md"

(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | sort | xargs sha256sum >SHA256SUMS)
echo "release: $name $version of commit ${commit:0:12} in dist/:"
find "$dist" -maxdepth 1 -type f -printf '  %-48f %10s bytes\n' | sort
