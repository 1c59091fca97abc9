#pragma once
#include "printer/OutputPattern.h"

#include <string>

namespace zv::printer {

struct PrinterUser;

// Where a job of one user goes: the spool folder (its real path, inside the
// user's home) and the pattern its file names come from.
struct SpoolTarget {
    std::string folder;
    OutputPattern pattern;
};

// Reads the user's output value and answers its folder and pattern, or the
// user's default spool folder with "file%03d.pdf" when no value is stored
// yet. Creates the folder when missing. Must run as the user already.
// Throws JobRefused for a value that is no pattern, or a folder that is not
// the user's own (outside the home, symbolic links included).
SpoolTarget findSpool(const PrinterUser& user);

} // namespace zv::printer
