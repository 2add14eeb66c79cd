#include "engine/self_update.h"

namespace nb {

// Placeholder until the self-update lands: no update is ever asked for.
bool RunSelfUpdateCheck(CUpdateDownloader&, bool) { return true; }

}  // namespace nb
