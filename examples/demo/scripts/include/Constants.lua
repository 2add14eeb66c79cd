--------------------------------------------
-- Constants: the first include script,
-- run while the project is loaded, before
-- any other script.
--------------------------------------------

-- Dialog.Message: buttons
MB_OK = 0
MB_OKCANCEL = 1
MB_YESNO = 4
-- Dialog.Message: icons
MB_ICONSTOP = 16
MB_ICONQUESTION = 32
MB_ICONEXCLAMATION = 48
MB_ICONINFORMATION = 64
-- Dialog.Message: answers
IDOK = 1
IDCANCEL = 2
IDYES = 6
IDNO = 7
