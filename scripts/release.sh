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
# All or nothing: dist/ is emptied first, the files are made in
# build/release/dist/ and moved into dist/ only once every one of them is
# there, so that a failed release leaves dist/ empty, never a set that
# looks complete. A second release.sh in the same tree while one runs says
# so and stops (build/release.lock).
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
# The lock comes before anything else, so that a second run changes
# nothing of the first's: flock holds it until this script and every
# command it started have ended.
mkdir -p build
exec 9>build/release.lock
if ! flock --nonblock 9; then
  echo "release.sh: another release is being made in this tree (it holds build/release.lock); wait until it ends" >&2
  exit 1
fi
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
made=$work/dist
rm -rf "$work" "$dist"
mkdir -p "$work" "$dist" "$made"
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
source_tarball=$made/$name-$version.tar.gz
git archive --format=tar --prefix="$name-$version/" "$commit" | gzip -9 -n >"$source_tarball"
source=$work/source/$name-$version
mkdir -p "$work/source"
tar -xzf "$source_tarball" -C "$work/source"

# Every compiler maps the folder of the source away: the files name it ".".
# The build runs the compilers through the shell, which takes the quotes
# off: the folder may hold a space.
export CXXFLAGS="'-ffile-prefix-map=$work=.'"

# The web page, built by the source's own scripts/web.sh, and zipped with
# index.html at the top. It comes first: it needs the most tools besides
# the compilers (Emscripten, node, npm), so a missing one stops the release
# at once.
site_build() {
  (cd "$source" && scripts/web.sh) &&
    python3 "$source/scripts/zip_folder.py" "$source/build/web" "$made/$name-$version-site.zip"
}
step "the web page" site_build
mkdir -p "$work/site"
(cd "$work/site" && unzip -q "$made/$name-$version-site.zip")

# The Debian package, as verify.sh's package stage builds it, in a copy of
# the source (unpacked afresh: the web page's build is in the first), with
# the distribution's flags. dpkg-buildflags maps the
# copy's folder away only when its name has no space or other letter than
# ASCII's, so the map is given here too, for any folder. Its tests ran in
# the checks of the commit; here they would only take time.
debian_build() {
  mkdir "$work/debian"
  tar -xzf "$source_tarball" --strip-components=1 -C "$work/debian"
  (cd "$work/debian" && env -u CXXFLAGS DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
    DEB_CXXFLAGS_APPEND="'-ffile-prefix-map=$work/debian=.'" dpkg-buildpackage -us -uc -b -Pnocheck)
}
step "the Debian package" debian_build
cp "$work"/"$name"_"$version"_*.deb "$work"/"$name"-dbgsym_"$version"_*.deb "$made/"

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
    python3 "$source/scripts/zip_folder.py" "$work/windows/zip" "$made/$name-$version-win64.zip"
}
step "the Windows zip" windows_build

deb=$(cd "$made" && ls "$name"_"$version"_*.deb)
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
} >"$made/release-note.md"

(cd "$made" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | sort | xargs sha256sum >SHA256SUMS)
# Every file made, or none goes to dist/.
arch=$(dpkg --print-architecture)
for file in "$name-$version.tar.gz" "${name}_${version}_$arch.deb" "$name-dbgsym_${version}_$arch.deb" \
    "$name-$version-win64.zip" "$name-$version-site.zip" release-note.md SHA256SUMS; do
  [ -s "$made/$file" ] || { echo "release.sh: $file was not made; dist/ stays empty" >&2; exit 1; }
done
rmdir "$dist"
mv "$made" "$dist"
echo "release: $name $version of commit ${commit:0:12} in dist/:"
find "$dist" -maxdepth 1 -type f -printf '  %-48f %10s bytes\n' | sort
