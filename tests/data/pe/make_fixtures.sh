#!/bin/sh
# Rebuilds the checked-in PE fixtures (32- and 64-bit) with mingw-w64.
set -e
cd "$(dirname "$0")"
for arch in i686 x86_64; do
  bits=$([ "$arch" = i686 ] && echo 32 || echo 64)
  entry=$([ "$arch" = i686 ] && echo _DllMainCRTStartup@12 || echo DllMainCRTStartup)
  "$arch-w64-mingw32-windres" version_fixture.rc -O coff -o "/tmp/version_fixture_$bits.res"
  "$arch-w64-mingw32-gcc" -shared -nostdlib -s -e "$entry" -o "version_fixture_$bits.dll" \
    fixture.c "/tmp/version_fixture_$bits.res"
  rm -f "/tmp/version_fixture_$bits.res"
done
