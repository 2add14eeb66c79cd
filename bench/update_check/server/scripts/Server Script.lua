-- Server Script: the installed version is current, so the session ends.
if String.CompareFileVersions("1.1.0.0", "1.1.0.0") >= 0 then
    Application.Exit(0)
end
