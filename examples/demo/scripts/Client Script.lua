-- Client Script: fetches the server file from the local update server and
-- runs its Server Script, which updates the Demo App when it is outdated.
Novabridge.WriteToLogFile("Checking " .. Demo.server .. " on port " .. Demo.port .. "\r\n")
if not Novabridge.GetServerFile(Demo.server, false) then
    local code = Application.GetLastError()
    Novabridge.WriteToLogFile("No server file: " .. tostring(_tblErrorMessages[code]) .. "\r\n")
    Application.Exit(code)
end
Novabridge.RunScript("Server Script")
