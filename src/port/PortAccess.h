#pragma once
// Port access: the only way the program reaches the parallel port. Each executable links exactly
// one backend library that defines these operations (direct I/O instructions, the ppdev driver, or
// a recording port for tests); nothing above this folder knows which one runs.

#include <cstdint>

namespace port {

// Writes one byte to an I/O port address; the byte is on the port when the call returns.
void Out(uint16_t address, uint8_t value);

// Reads one byte from an I/O port address. A backend without a read answers 0.
uint8_t In(uint16_t address);

// Opens the port driver; called once when the main window loads. Backends without a driver do
// nothing. Its outcome is not reported: a write that finds no usable port raises the error.
void Open();

// Called first in main, before any library starts. A backend that needs a privilege for the port
// takes the access it will need while the program may still hold it, then, unless root started it,
// gives up every capability, raising the port-access error when one cannot be given up. Others do nothing.
void TakeAccessAndDropPrivileges();

// Called in a process forked from the program, before it executes another program: gives up the
// port access the program took, which the kernel hands on across fork and exec, and only that: with
// nothing taken it asks nothing of the kernel. Capabilities need nothing here: a backend that takes
// access gave them all up at the start, inheritable and ambient ones included, unless root started
// the program, and a program root starts regains them anyway. Makes only system calls that are
// safe between fork and exec. 0, or the errno value when the access could not be given up: the
// process must then execute nothing.
int ReleaseAccessInChild() noexcept;

}  // namespace port
