#include "sys/foreign_call.h"

#if !defined(__i386__)
#error "The foreign call thunk is written for the 32-bit engine"
#endif

// uint32_t NbForeignCallThunk(void* function, const uint32_t* arguments, uint32_t count)
//
// EBP keeps the frame and every callee preserves it (as it does EBX, ESI and
// EDI, which we save for ourselves), so after the call ESP is rebuilt from EBP
// whatever the callee did with its arguments. The arguments start on a 16-byte
// boundary, which no 32-bit Windows convention requires but code built by
// compilers that assume it is glad of.
asm(R"(
    .text
    .p2align 4
    .globl _NbForeignCallThunk
_NbForeignCallThunk:
    pushl %ebp
    movl  %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl  12(%ebp), %esi
    movl  16(%ebp), %ecx
    leal  (,%ecx,4), %eax
    subl  %eax, %esp
    andl  $-16, %esp
    addl  %eax, %esp
1:  testl %ecx, %ecx
    jz    2f
    decl  %ecx
    pushl (%esi,%ecx,4)
    jmp   1b
2:  call  *8(%ebp)
    leal  -12(%ebp), %esp
    popl  %edi
    popl  %esi
    popl  %ebx
    popl  %ebp
    ret
)");

extern "C" std::uint32_t NbForeignCallThunk(void* function, const std::uint32_t* arguments, std::uint32_t count);

namespace nb {

std::uint32_t CallForeignFunction(void* function, const std::uint32_t* arguments, std::size_t count) {
    if (count > kMaxForeignArguments) count = kMaxForeignArguments;
    return NbForeignCallThunk(function, arguments, static_cast<std::uint32_t>(count));
}

}  // namespace nb
