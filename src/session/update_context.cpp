/*
 * Builds the update service's context from one session, which serves as its paths, project, run
 * state and windows, alongside the session's log, its script host and the given transfers.
 */
#include "session/update_context.h"

#include "session/session.h"

namespace nb {

UpdateContext UpdateContextOf(Session& session, UpdateDownloader& transfers) {
    Session* s = &session;
    return UpdateContext{session,
                         session,
                         session,
                         session,
                         session.log,
                         session.ScriptEngine(),
                         transfers,
                         [s] {
                             // The lambda holds a pointer to the session, so the context must not
                             // outlive it; each call reapplies whichever language is selected at
                             // that moment.
                             s->SetUpdateLanguage(s->languageManager.CurrentPrimary(),
                                                  s->languageManager.CurrentSublanguage());
                         }};
}

}  // namespace nb
