#pragma once
#include <csignal>
#include <string>

namespace zv::printer {

struct SpoolTarget;

// Set by the stop signal the print service sends when the job is cancelled;
// the copy then ends and leaves nothing behind.
extern volatile std::sig_atomic_t jobCancelled;

// Copies the job read from `input` (PDF, "%PDF-" at its start) into a hidden
// file beside the spool folder, on the same disk, then moves the finished
// file into the spool folder under the first name of the pattern that is not
// taken. The spool folder never holds a half-written job. Answers the job's
// path; throws JobRefused, leaving nothing behind, when the input is no PDF
// or the file cannot be written whole.
std::string writeJob(int input, const SpoolTarget& target);

} // namespace zv::printer
