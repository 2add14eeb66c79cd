-- Globals: runs before "Client Script". Sets the values the other scripts use.
Demo = {
    name = "Demo App",
    outputFile = "demo-output.txt",
    greeting = "Hello from the demo"
}

function Demo.OutputPath()
    return _SourceFolder .. "\\" .. Demo.outputFile
end
