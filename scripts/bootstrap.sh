#!/usr/bin/env bash
# Installs everything the build and the tests need, idempotently: each step
# checks before it acts, so a warm machine passes through in well under a second.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/.cache"
mkdir -p "$cache"

native_pkgs=(cmake ninja-build g++ pkg-config zlib1g-dev libminizip-dev libpugixml-dev libssl-dev
             liblua5.1-0-dev lua5.1 googletest libgtest-dev python3 zip unzip
             clang libclang-rt-dev)
win_pkgs=(g++-mingw-w64-i686-posix libz-mingw-w64-dev dpkg-dev wine wine32:i386 fonts-wine
          libgnutls30:i386 libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386
          libxcomposite1:i386 libxinerama1:i386 xvfb xauth x11-apps imagemagick
          python3-pyftpdlib openssl ca-certificates msitools wixl)

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
# Other builds on the machine may hold the package lock for a while: wait for it.
apt_get() { DEBIAN_FRONTEND=noninteractive as_root apt-get -o DPkg::Lock::Timeout=600 "$@"; }
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")

# One query for all of them: a query per package would cost most of a second.
missing_pkgs() {
    local -A have=()
    local name p
    while read -r name; do
        have[$name]=1
        have[${name%%:*}]=1
    done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture}\n' "$@" 2>/dev/null | awk '$1 == "ii" {print $2}')
    for p in "$@"; do
        [ -n "${have[$p]:-}" ] || echo "$p"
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
    apt_get update -qq
    touch "$cache/.apt-updated"
    apt_get install -y -qq --no-install-recommends $need >"$cache/apt.log" 2>&1 \
        || { tail -n 40 "$cache/apt.log"; exit 1; }
fi

# 2. 32-bit programs on kernels that refuse them (32-bit emulation switched off
#    at boot: "Exec format error"). There QEMU's user-mode emulation runs them,
#    registered for i386 programs with binfmt_misc. It must be QEMU 10 from the
#    backports suite: bookworm's 7.2 spends most of a minute starting each Wine
#    process. The registration is machine-wide and lost at reboot, so it is
#    checked on every run; flag F opens the emulator now, so it also serves
#    other mount namespaces. Where the kernel runs i386 programs itself,
#    nothing here is needed.
binfmt=/proc/sys/fs/binfmt_misc
i386_rule=':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:F'
qemu_current() {
    local v
    v=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null) || return 1
    dpkg --compare-versions "$v" ge 1:10
}
if ! grep -qx enabled "$binfmt/qemu-i386" 2>/dev/null && ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    if ! qemu_current; then
        backports=/etc/apt/sources.list.d/novabridge-backports.sources
        if [ ! -f "$backports" ]; then
            printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: %s-backports\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
                "$suite" | as_root tee "$backports" >/dev/null
        fi
        echo "bootstrap: installing qemu-user from $suite-backports for 32-bit programs"
        apt_get update -qq
        apt_get install -y -qq --no-install-recommends -t "$suite-backports" qemu-user >"$cache/apt.log" 2>&1 \
            || { tail -n 40 "$cache/apt.log"; exit 1; }
    fi
    mountpoint -q "$binfmt" || as_root mount -t binfmt_misc binfmt_misc "$binfmt"
    [ -e "$binfmt/qemu-i386" ] && echo -1 | as_root tee "$binfmt/qemu-i386" >/dev/null
    # A bootstrap in another worktree may register it at the same moment.
    echo "$i386_rule" | as_root tee "$binfmt/register" >/dev/null 2>&1 || true
    /usr/lib/wine/wine --version >/dev/null 2>&1 || { echo "bootstrap: 32-bit Wine does not start" >&2; exit 1; }
fi

# 3. Third-party sources for the Windows build, from Debian's source packages.
srclist=/etc/apt/sources.list.d/novabridge-src.sources
if [ ! -f "$srclist" ]; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$suite" | as_root tee "$srclist" >/dev/null
    apt_get update -qq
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

# 4. The 32-bit Wine prefix inside the cache (scripts/wine-env.sh).
. "$root/scripts/wine-env.sh"
if [ ! -f "$WINEPREFIX/.novabridge-ready" ]; then
    echo "bootstrap: creating the 32-bit Wine prefix"
    DISPLAY= "$NB_WINE" wineboot -i >/dev/null 2>&1 || true
    "$WINESERVER" -w
    DISPLAY= "$NB_WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    "$WINESERVER" -w
    touch "$WINEPREFIX/.novabridge-ready"
fi
