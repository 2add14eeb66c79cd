// DLL: calling an exported function of any library with integer and text
// arguments.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/script/call_arguments.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "sys/foreign_call.h"
#include "sys/library_load.h"

namespace nb {

namespace {

enum ReturnType { kReturnNumber = 0, kReturnNumberToo = 1, kReturnText = 2 };

// The result as the script sees it.
std::string ResultText(int returnType, std::uint32_t value) {
    if (returnType == kReturnNumber || returnType == kReturnNumberToo)
        return std::to_string(static_cast<std::int32_t>(value));
    if (returnType == kReturnText) {
        const char* text = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(value));
        return text ? std::string(text) : std::string();
    }
    return std::string();
}

// The fifth argument, the calling convention (1: the callee removes the
// arguments, else the caller), needs no reading: the call thunk restores the
// stack itself, which serves both conventions and forgives the wrong one.
int dll_CallFunction(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string library = ExpandedArgument(L, 1);
    const std::string function = CheckString(L, 2);
    const std::string argumentText = OptionalString(L, 3, Nil::IsValue);
    const int returnType = OptionalInteger(L, 4, Nil::IsAbsent, 0);

    // The texts stay in `arguments` until the call has returned; the callee
    // may write into them within their length.
    std::vector<CallArgument> arguments = ParseCallArguments(argumentText);
    // More values than the call can carry is a script's mistake, reported as
    // one before anything is loaded, like the other argument errors.
    if (arguments.size() > kMaxForeignArguments)
        SessionOf(L)->RaiseScriptError(
            L, "Argument 3 must not hold more than " + std::to_string(kMaxForeignArguments) + " values.");

    unique_hmodule module = LoadForeignLibrary(library);
    if (!module) return FinishWithText(L, err::kErrDllLoad, "");
    void* entry = reinterpret_cast<void*>(::GetProcAddress(module.get(), function.c_str()));
    std::string result;
    int code = err::kErrDllFindFunction;
    if (entry) {
        std::uint32_t values[kMaxForeignArguments] = {};
        for (size_t i = 0; i < arguments.size(); ++i)
            values[i] = arguments[i].isText
                            ? static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&arguments[i].text[0]))
                            : arguments[i].value;
        result = ResultText(returnType, CallForeignFunction(entry, values, arguments.size()));
        code = 0;
    }
    // Threads the library started get a moment before it is unmapped.
    ::Sleep(100);
    module.reset();
    return FinishWithText(L, code, result);
}

const luaL_Reg kDllActions[] = {
    {"CallFunction", dll_CallFunction},
    {nullptr, nullptr},
};

}  // namespace

void RegisterDllActions(lua_State* L) { RegisterNamespace(L, "DLL", kDllActions); }

}  // namespace nb
