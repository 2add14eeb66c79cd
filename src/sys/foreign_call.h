#pragma once
// Calls a function of a foreign library whose signature the engine only learns
// at run time: up to kMaxForeignArguments 32-bit values in, one 32-bit value
// out.
#include <cstddef>
#include <cstdint>

namespace nb {

constexpr std::size_t kMaxForeignArguments = 20;

// Pushes the arguments right to left, calls `function` and returns its EAX.
// The stack pointer is saved before the arguments are pushed and put back
// after the call, so it does not matter who removes them: a callee that cleans
// up its arguments (stdcall) and one that leaves them to the caller (cdecl)
// both return here with the stack as it was, and so does a function given the
// wrong number of arguments. A wrong guess gives a wrong result, never a
// corrupted stack. `count` must not exceed kMaxForeignArguments.
std::uint32_t CallForeignFunction(void* function, const std::uint32_t* arguments, std::size_t count);

}  // namespace nb
