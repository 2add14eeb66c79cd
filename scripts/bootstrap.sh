#!/usr/bin/env bash
# Installs everything the build and the tests need, idempotently: each step
# checks before it acts, so a warm machine passes through in well under a second.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/.cache"
mkdir -p "$cache"

native_pkgs=(cmake ninja-build g++ pkg-config zlib1g-dev libminizip-dev libpugixml-dev
             liblua5.1-0-dev lua5.1 googletest libgtest-dev python3 zip unzip)
win_pkgs=(g++-mingw-w64-i686-posix libz-mingw-w64-dev dpkg-dev wine wine32:i386 fonts-wine
          libgnutls30:i386 libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386
          libxcomposite1:i386 libxinerama1:i386 xvfb xauth x11-apps imagemagick
          python3-pyftpdlib openssl ca-certificates
          wine64 g++-mingw-w64-x86-64-posix)

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

missing_pkgs() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
    done
}

# 1. Debian packages (native and Windows cross build, Wine, Xvfb, test servers).
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
    rm -f "$cache/.apt-updated"
fi
need=$(missing_pkgs "${native_pkgs[@]}" "${win_pkgs[@]}")
if [ -n "$need" ]; then
    echo "bootstrap: installing packages: $(echo $need | tr '\n' ' ')"
    as_root apt-get update -qq
    touch "$cache/.apt-updated"
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends $need >"$cache/apt.log" 2>&1 \
        || { tail -n 40 "$cache/apt.log"; exit 1; }
fi

# 2. Third-party sources for the Windows build, from Debian's source packages.
srclist=/etc/apt/sources.list.d/novabridge-src.sources
if [ ! -f "$srclist" ]; then
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$suite" | as_root tee "$srclist" >/dev/null
    as_root apt-get update -qq
fi
src="$cache/src"
mkdir -p "$src"
fetch_source() { # package=version, unpacked folder
    local spec=$1 dir=$2
    [ -d "$src/$dir" ] && return 0
    (cd "$src" && apt-get source -qq --download-only "$spec" >/dev/null \
        && dpkg-source -x --skip-patches "$(ls "${spec%%=*}"_*.dsc | head -n 1)" "$dir" >/dev/null)
}
fetch_source lua5.1=5.1.5-9 'lua5.1-5.1.5'
fetch_source pugixml=1.13-0.2 'pugixml-1.13'
fetch_source zlib=1:1.2.13.dfsg-1 'zlib-1.2.13'

# 3. The Wine prefix inside the cache: 32-bit where the kernel runs 32-bit
#    programs, otherwise a 64-bit one for the x86_64 test build (see wine-env.sh).
. "$root/scripts/wine-env.sh"
if [ ! -f "$WINEPREFIX/.novabridge-ready" ]; then
    echo "bootstrap: creating the $NB_WINE_ARCH Wine prefix"
    DISPLAY= "$NB_WINE" wineboot -i >/dev/null 2>&1 || true
    "$WINESERVER" -w
    DISPLAY= "$NB_WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    "$WINESERVER" -w
    touch "$WINEPREFIX/.novabridge-ready"
fi
