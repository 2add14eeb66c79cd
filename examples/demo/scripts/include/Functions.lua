--------------------------------------------
-- Functions the project's screens and
-- scripts share.
--------------------------------------------

-- The "On Cancel" event of every screen calls this. Asks the user; on
-- Yes the session ends and the answer is true, otherwise false.
function g_ConfirmSetupAbort()
    local answer = Dialog.Message(SessionVar.Expand("%ProductName%"),
        "Are you sure you want to cancel?", MB_YESNO, MB_ICONQUESTION)
    if answer == IDYES then
        Application.Exit()
        return true
    end
    return false
end
