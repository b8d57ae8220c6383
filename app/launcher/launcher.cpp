// SPDX-License-Identifier: GPL-3.0-or-later
// What a user starts on Linux: blocks the termination signals before any
// dynamic loader runs, then runs the program from ../libexec/pyrlax/ beside
// its own folder. The signal mask survives execve and a signal sent
// meanwhile stays pending, so the program finds them blocked from its first
// instruction and lets them through once it can handle them. Linked
// static-pie on the C library alone: its own start needs no loader either.
// On x86-64 its entry point blocks them with its first instruction, before
// the C library's own start; elsewhere the .preinit_array below does, the
// first code that start runs.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#if PYRLAX_LAUNCHER_ENTRY
#if !defined(__x86_64__)
#error "the launcher's entry point is written for x86-64"
#endif
// The entry point (CMake links with -e pyrlax_entry): rt_sigprocmask
// (SIG_BLOCK) of SIGHUP, SIGINT and SIGTERM, the mask it replaces kept in
// pyrlaxMaskAtEntry and the call's result in pyrlaxEntryResult, then the C
// library's _start with the registers the kernel gave (%rdx included; the
// stack is not touched). RIP-relative addresses need no relocation, which a
// static-pie program applies only later, in its C library's start.
extern "C" {
unsigned long long pyrlaxMaskAtEntry = 0;
long long pyrlaxEntryResult = -1;
}
asm(R"(
    .text
    .globl pyrlax_entry
    .type pyrlax_entry, @function
pyrlax_entry:
    mov %rdx, %r9
    mov $14, %eax
    xor %edi, %edi
    lea pyrlax_entry_signals(%rip), %rsi
    lea pyrlaxMaskAtEntry(%rip), %rdx
    mov $8, %r10d
    syscall
    mov %rax, pyrlaxEntryResult(%rip)
    mov %r9, %rdx
    jmp _start
    .size pyrlax_entry, .-pyrlax_entry
    .section .rodata
    .p2align 3
pyrlax_entry_signals:
    .quad 0x4003
    .text
)");
#endif

namespace {

constexpr int TerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The signals blocked here, as PYRLAX_HELD_SIGNALS names them to the
// program: those not blocked already by whoever started the launcher.
char heldNames[16] = "";

// The mask whoever started the launcher left: as the entry point found it,
// where it ran and blocked the signals, else as it is now.
bool MaskAtStart(sigset_t& mask) {
#if PYRLAX_LAUNCHER_ENTRY
    if (pyrlaxEntryResult == 0) {
        sigemptyset(&mask);
        for (const int number : TerminationSignals) {
            if ((pyrlaxMaskAtEntry >> (number - 1) & 1) != 0) {
                sigaddset(&mask, number);
            }
        }
        return true;
    }
#endif
    return sigprocmask(SIG_SETMASK, nullptr, &mask) == 0;
}

// The first code the C library's static start runs, once the launcher has
// relocated itself.
void HoldTerminationSignals() {
    sigset_t blocked;
    sigset_t held;
    sigemptyset(&held);
    if (!MaskAtStart(blocked)) {
        return;
    }
    char* end = heldNames;
    for (const int number : TerminationSignals) {
        if (sigismember(&blocked, number) == 0) {
            sigaddset(&held, number);
            end += std::sprintf(end, end == heldNames ? "%d" : ",%d", number);
        }
    }
    if (sigprocmask(SIG_BLOCK, &held, nullptr) != 0) {
        heldNames[0] = '\0';
    }
}

[[gnu::used,
  gnu::section(".preinit_array")]] void (*const holdSignalsFirst)() = HoldTerminationSignals;

int CannotStart(const char* path) {
    std::fprintf(stderr, "pyrlax: cannot start %s: %s\n", path, std::strerror(errno));
    return 127;
}

} // namespace

int main(int /*argc*/, char* argv[]) {
    constexpr char relative[] = "/../libexec/pyrlax/pyrlax";
    char program[PATH_MAX + sizeof relative];
    const ssize_t length = readlink("/proc/self/exe", program, PATH_MAX);
    if (length < 0) {
        return CannotStart("/proc/self/exe");
    }
    if (length == PATH_MAX) {
        errno = ENAMETOOLONG;
        return CannotStart("/proc/self/exe");
    }
    program[length] = '\0';
    // The kernel names the launcher by its absolute path, symbolic links resolved.
    char* const folderEnd = std::strrchr(program, '/');
    if (folderEnd == nullptr) {
        errno = EINVAL;
        return CannotStart(program);
    }
    std::memcpy(folderEnd, relative, sizeof relative);
    // An inherited value would name signals this launcher did not block.
    if (unsetenv("PYRLAX_HELD_SIGNALS") != 0 ||
        (heldNames[0] != '\0' && setenv("PYRLAX_HELD_SIGNALS", heldNames, 1) != 0)) {
        return CannotStart(program);
    }
    execv(program, argv);
    return CannotStart(program);
}
