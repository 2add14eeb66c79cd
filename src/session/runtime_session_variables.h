#pragma once
// The built-in session variables the engine computes on every start: system
// folders, temporary folders, the registered owner, and a few script globals.

namespace nb {

class Session;

// Defines the built-ins into the session data's variables (after the project's
// own were loaded and the old built-ins deleted).
void DefineBuiltInSessionVariables(Session& session);

}  // namespace nb
