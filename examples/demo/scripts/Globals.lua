-- Globals: runs before "Client Script". Sets the values the other scripts use,
-- including the ones the Server Script reads after the server file arrived.
Demo = {
    name = "Demo App",
    server = "Local test server",
    serverUrl = "http://127.0.0.1",
    port = 80
}

-- The demo starts the engine with "/demoport:<n>": the port its local
-- server listens on.
for _, argument in ipairs(_CommandLineArgs) do
    local first, last, port = string.find(argument, "^/demoport:(%d+)$")
    if port then
        Demo.port = tonumber(port)
    end
end

function Demo.AppFolder()
    return _SourceFolder .. "\\app"
end

function Demo.AppPath()
    return Demo.AppFolder() .. "\\SampleApp.exe"
end
