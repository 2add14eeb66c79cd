// The line hook runs on every line of every script. This compares a CPU-bound
// script run by the engine's script host with the same script in a plain
// interpreter of the same build, measured in the same run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "script/lua_engine.h"
#include "session/session.h"

namespace {

// The first loop hits x == 3 for 428,572 of its 3,000,000 iterations, so total = 428,572 × 6 −
// 2,571,428 = 4 and result = 4 + 20,000 = 20,004. Most lines run millions of times, which makes
// any cost per line show.
const char kWorkload[] =
    "local total = 0\r\n"
    "for i = 1, 3000000 do\r\n"
    "  local x = i % 7\r\n"
    "  if x == 3 then\r\n"
    "    total = total + x * 2\r\n"
    "  else\r\n"
    "    total = total - 1\r\n"
    "  end\r\n"
    "end\r\n"
    "local parts = {}\r\n"
    "for i = 1, 20000 do parts[table.getn(parts) + 1] = string.format('%d', i) end\r\n"
    "result = total + table.getn(parts)\r\n";

double Seconds(LARGE_INTEGER start, LARGE_INTEGER end) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double PlainInterpreter() {
    // The interpreter is created and its libraries opened before the clock starts, just as the
    // session is in EngineHost.
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    // sizeof minus 1 leaves out the terminating null. Loading happens inside the timed span, so
    // both sides include compiling the script.
    if (luaL_loadbuffer(L, kWorkload, sizeof kWorkload - 1, "workload") != 0 || lua_pcall(L, 0, 0, 0) != 0)
        std::printf("plain run failed: %s\n", lua_tostring(L, -1));
    ::QueryPerformanceCounter(&end);
    lua_close(L);
    return Seconds(start, end);
}

double EngineHost() {
    nb::Session session(std::make_unique<nb::LuaScriptHost>());
    session.ScriptEngine().SetGlobalBoolean("_SuppressErrorDialogs", true);
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    // Timed the same way: compiling and running are included, creating the session is not.
    if (session.RunNamedScript(kWorkload, "Bench", "") != 0) std::printf("engine run failed\n");
    ::QueryPerformanceCounter(&end);
    return Seconds(start, end);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // With five rounds this is the third of the five sorted times.
    return values[values.size() / 2];
}

}  // namespace

int main() {
    std::vector<double> plain, engine;
    for (int round = 0; round < 5; ++round) {
        plain.push_back(PlainInterpreter());
        engine.push_back(EngineHost());
    }
    const double p = Median(plain), e = Median(engine);
    // A value of e / p above 1 is the host's overhead: 1.2 s against 1.0 s prints 1.20x.
    std::printf("script host: plain interpreter %.3f s, engine host %.3f s, ratio %.2fx (goal <= 1.5x)\n", p, e, e / p);
    return 0;
}
