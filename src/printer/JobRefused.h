#pragma once
#include <stdexcept>
#include <string>

namespace zv::printer {

// A print job the backend will not write: the reason, in the user's
// language, goes to the print service's error log and to the queue the user
// looks at, and the job ends as failed.
class JobRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's description of an error number, with the common ones in the
// user's language whatever locale the print service runs in.
std::string describeError(int error);

} // namespace zv::printer
