-- Client Script: one update check; the Server Script finds nothing to do.
if Novabridge.GetServerFile("Local test server", false) then
    Novabridge.RunScript("Server Script")
end
