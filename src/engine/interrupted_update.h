#pragma once
// The clean-up after an update that was cut short. Every step of the
// self-update stages a whole file before one rename puts it in place, so an
// update that ends half-way (a crash, a killed process, a power cut) leaves
// the old engine and data file working, plus the staged files beside them
// and a session folder nobody removed. The next run removes those.
namespace nb {

class Session;

// Deletes the staged files beside the engine and the data file in use (the
// engine update's download and hand-over copy, the data file's staged copy)
// and the session folders no running session holds. Each removal is logged.
// A hand-over copy this process runs from stays.
void RemoveInterruptedUpdateLeftovers(Session& session);

}  // namespace nb
