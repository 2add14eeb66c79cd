# Sourced: the Wine settings of the Windows tests, exported.
# The engine ships as a 32-bit program and the tests run that build in a 32-bit
# prefix. Where the kernel refuses 32-bit programs, QEMU's user-mode emulation
# starts them (scripts/bootstrap.sh registers it); Wine cannot tell.
nb_root=${nb_root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
NB_WINE=/usr/lib/wine/wine
WINESERVER=/usr/lib/wine/wineserver32
WINEARCH=win32
WINEPREFIX="$nb_root/.cache/wine32"
WINEDEBUG=${WINEDEBUG:--all}
WINEDLLOVERRIDES="mscoree,mshtml="
export NB_WINE WINESERVER WINEARCH WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
