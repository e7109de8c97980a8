#!/usr/bin/env bash
# Builds the Debian package build/fudemaru_<version>_amd64.deb with Debian's
# hardening flags, and checks it, its desktop entry and its AppStream data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-package
rm -f build-package/fudemaru_*.deb
(cd build-package && cpack -G DEB >/dev/null)
mkdir -p build
rm -f build/fudemaru_*.deb
mv build-package/fudemaru_*.deb build/
deb=$(ls build/fudemaru_*.deb)
echo "Built $deb"

desktop-file-validate packaging/jp.fudemaru.Fudemaru.desktop
appstreamcli validate --no-net packaging/jp.fudemaru.Fudemaru.metainfo.xml
# Lintian's warnings and errors fail the build; what it only notes is shown.
lintian --fail-on error,warning --display-info "$deb"
