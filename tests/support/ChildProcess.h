#pragma once

#include <functional>

// Checks that must run in a process of their own: as another user than root,
// or under a resource limit that the test program itself must not keep.

enum class ChildOutcome { Passed, Failed, CannotDropRoot };

// Runs check in a child process without root's power to ignore file
// permissions (as user and group 65534 when the test runs as root).
ChildOutcome RunUnprivileged(const std::function<bool()>& check);

// Whether RLIMIT_AS can limit this program: not under AddressSanitizer, whose
// shadow memory reserves terabytes of address space up front.
bool AddressSpaceCanBeLimited();

// The address space the process holds now, in bytes.
long long AddressSpaceBytes();
