-- Server Script: brings the installed Demo App up to the version this server
-- offers. Runs inside the engine after the Client Script fetched this file.
local offered = "1.1.0.0"
local installedPath = Demo.AppPath()

local info = File.GetVersionInfo(installedPath)
local installed = "0.0.0.0"
if info then
    installed = info.FileVersion
end
Novabridge.WriteToLogFile("Installed version of Demo App: " .. installed .. "\r\n")

if String.CompareFileVersions(installed, offered) >= 0 then
    Novabridge.WriteToLogFile("Demo App is up to date.\r\n")
    Application.Exit(0)
end

local download = _TempFolder .. "\\SampleApp.exe"
Novabridge.WriteToLogFile("Downloading Demo App " .. offered .. "\r\n")
HTTP.Download(Demo.serverUrl .. "/SampleApp.exe", download, 0, 20, Demo.port)
local code = Application.GetLastError()
if code ~= 0 then
    Novabridge.WriteToLogFile("Download failed: " .. _tblErrorMessages[code] .. "\r\n")
    Application.Exit(code)
end

Novabridge.WriteToLogFile("Installing Demo App " .. offered .. "\r\n")
File.Copy(download, Demo.AppFolder(), false, true)
code = Application.GetLastError()
if code ~= 0 then
    Novabridge.WriteToLogFile("Installation failed: " .. _tblErrorMessages[code] .. "\r\n")
    Application.Exit(code)
end

info = File.GetVersionInfo(installedPath)
Novabridge.WriteToLogFile("Demo App is now version " .. (info and info.FileVersion or "unknown") .. "\r\n")
Application.Exit(0)
