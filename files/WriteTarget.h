#pragma once

#include <sys/stat.h>

#include <string>

#include "files/FileFailure.h"

// What writing to a path means, decided before anything is created.
struct WriteTarget {
    enum class Kind {
        Replace,     // a regular file (or none yet): write beside it, then rename
        InPlace,     // a device, FIFO or socket: open it and write into it
        Descriptor,  // one of our own open descriptors (/dev/stdout): write to it
        Refused,     // nothing may be written; failure says why
    };
    Kind kind = Kind::Refused;
    // Replace: the folder and last name of the file that the rename replaces,
    // after the symbolic links that lead to it. InPlace: the path as given,
    // which the kernel follows itself (links such as /dev/stdout lead to
    // objects that have no name of their own).
    std::string directory;
    std::string name;
    std::string path;
    int descriptor = -1;  // Descriptor: which
    bool exists = false;  // Replace: a file is there now, described by existing
    struct stat existing {};
    FileFailure failure;
};

// Follows the links at the end of path one by one, as the kernel would, and
// refuses what must not be written:
//  - a folder, a path ending in '/', a loop of links;
//  - a file that is write-protected: no write bit at all refuses even root,
//    who passes every access() check; others must also pass that check;
//  - a link that the kernel's protected_symlinks rule refuses to follow for
//    writing: one in a sticky, world-writable folder such as /tmp, owned
//    neither by the folder's owner nor by us, which another user may have
//    planted to make us overwrite a file of ours;
//  - a file held by ProtectedInputs (the scan being read).
// A name of one of the process's own descriptors (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N) means that descriptor, whatever it leads to: the shell's
// "> file" or ">> log" must be written into, never replaced by a new file.
WriteTarget ResolveWriteTarget(const std::string& path);
