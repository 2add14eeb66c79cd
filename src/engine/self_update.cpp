#include "engine/self_update.h"

namespace nb {

// Placeholder until the self-update lands: no update is ever asked for.
bool RunSelfUpdate(const CSelfUpdateRequest&, CUpdateDownloader&, bool) { return true; }
bool RunSelfUpdateCheck(CUpdateDownloader&, bool) { return true; }

}  // namespace nb
