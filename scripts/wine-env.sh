# Sourced: chooses the Wine flavour for the Windows tests and exports its settings.
# The engine ships as a 32-bit program. Some kernels refuse 32-bit executables
# (ia32 emulation switched off at boot); there 32-bit Wine cannot start at all,
# so the Windows tests run an x86_64 build of the same sources under 64-bit Wine.
nb_root=${nb_root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
if [ -z "${NB_WINE_ARCH:-}" ]; then
    if [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
        NB_WINE_ARCH=win32
    else
        NB_WINE_ARCH=win64
    fi
fi
if [ "$NB_WINE_ARCH" = win32 ]; then
    NB_WINE=/usr/lib/wine/wine
    WINESERVER=/usr/lib/wine/wineserver32
    WINEARCH=win32
    WINEPREFIX="$nb_root/.cache/wine32"
else
    NB_WINE=/usr/lib/wine/wine64
    WINESERVER=/usr/lib/wine/wineserver64
    WINEARCH=win64
    WINEPREFIX="$nb_root/.cache/wine64"
fi
WINEDEBUG=${WINEDEBUG:--all}
WINEDLLOVERRIDES="mscoree,mshtml="
export NB_WINE_ARCH NB_WINE WINESERVER WINEARCH WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
