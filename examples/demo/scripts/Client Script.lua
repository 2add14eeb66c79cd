-- Client Script: appends a line to demo-output.txt in the folder the engine
-- was started from, writes the same line to the debug output and ends.
local file = io.open(Demo.OutputPath(), "a")
if file then
    file:write(Demo.greeting .. " (" .. Demo.name .. ")\n")
    file:close()
else
    Debug.Print("Cannot open " .. Demo.OutputPath() .. "\r\n")
end
Debug.Print(Demo.greeting .. "\r\n")
Application.Exit(0)
