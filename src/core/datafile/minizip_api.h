#pragma once
// minizip's headers: Debian ships them under minizip/, the Windows build takes
// them from zlib's contrib folder on the include path. Only this header knows.
#if __has_include(<minizip/unzip.h>)
#include <minizip/ioapi.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#else
#include <ioapi.h>
#include <unzip.h>
#include <zip.h>
#endif
