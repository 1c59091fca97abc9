#pragma once
#include <optional>
#include <string>

namespace zv::printer {

// The file-name part of the printer's output value ("file%03d.pdf"): text,
// one integer conversion in the C style (%d, %i or %u, with an optional zero
// flag and width), text; "%%" stands for a percent sign. A number wider than
// the width is written in full (1000 gives "file1000.pdf").
class OutputPattern {
public:
    // Nothing for a name with no conversion, more than one, another kind,
    // or a path separator.
    static std::optional<OutputPattern> parse(const std::string& fileName);

    std::string name(unsigned long number) const;

private:
    std::string m_prefix;
    std::string m_suffix;
    int m_width = 0;
    bool m_zeroPadded = false;
};

} // namespace zv::printer
