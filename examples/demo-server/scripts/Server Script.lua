-- Server Script: brings the installed Demo App up to the version this server
-- offers. Runs inside the engine after the Client Script fetched this file.
-- The user sees the wizard: the project's "Welcome" screen says which version
-- is installed and which is offered; this file's "Update" list installs it
-- (its progress screen's "On Start" does the work) and says it is done.
local offered = "1.1.0.0"

local info = File.GetVersionInfo(Demo.AppPath())
local installed = "0.0.0.0"
if info then
    installed = info.FileVersion
end
Novabridge.WriteToLogFile("Installed version of Demo App: " .. installed .. "\r\n")

if String.CompareFileVersions(installed, offered) >= 0 then
    Novabridge.WriteToLogFile("Demo App is up to date.\r\n")
    Application.Exit(0)
end

SessionVar.Set("%InstalledVersion%", installed)
SessionVar.Set("%OfferedVersion%", offered)

-- Next on the last screen of a list ends it with 10 (SR_LISTCOMPLETE).
if Screen.Show("Welcome") ~= 10 then
    Novabridge.WriteToLogFile("The update was not started.\r\n")
    Application.Exit(5)
end
Screen.Show("Update")

info = File.GetVersionInfo(Demo.AppPath())
if not info or String.CompareFileVersions(info.FileVersion, offered) < 0 then
    Application.Exit(1)
end
Application.Exit(0)
