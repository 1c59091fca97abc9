/*
 * Parses a printf-like file-name pattern into a prefix, a width, a zero flag and a suffix, and
 * formats numbers back into names. parse walks the name once: literal text goes to the prefix
 * until the conversion and to the suffix after it.
 */
#include "printer/OutputPattern.h"

#include <cctype>

namespace zv::printer {

namespace {

constexpr int kMaxWidth = 18;

} // namespace

std::optional<OutputPattern> OutputPattern::parse(const std::string& fileName)
{
    if (fileName.empty() || fileName.find('/') != std::string::npos)
        return std::nullopt;
    OutputPattern pattern;
    bool converted = false;
    std::string* text = &pattern.m_prefix;
    for (std::size_t i = 0; i < fileName.size(); ++i) {
        if (fileName[i] != '%') {
            *text += fileName[i];
            continue;
        }
        // "%%" adds one percent sign; a lone "%" at the end falls through to the check below and
        // is refused.
        if (++i < fileName.size() && fileName[i] == '%') {
            *text += '%';
            continue;
        }
        if (converted)
            return std::nullopt;
        // Any run of zeros sets the flag, so "%003d" parses as the zero flag with width 3.
        for (; i < fileName.size() && fileName[i] == '0'; ++i)
            pattern.m_zeroPadded = true;
        for (; i < fileName.size() && std::isdigit(static_cast<unsigned char>(fileName[i])); ++i) {
            pattern.m_width = pattern.m_width * 10 + (fileName[i] - '0');
            // Example: "%019d" takes "0" as the flag, then 1 and 19, which exceeds 18 and is
            // refused.
            if (pattern.m_width > kMaxWidth)
                return std::nullopt;
        }
        if (i >= fileName.size() || (fileName[i] != 'd' && fileName[i] != 'i' && fileName[i] != 'u'))
            return std::nullopt;
        converted = true;
        text = &pattern.m_suffix;
    }
    if (!converted)
        return std::nullopt;
    return pattern;
}

std::string OutputPattern::name(unsigned long number) const
{
    std::string digits = std::to_string(number);
    // Example: "file%03d.pdf" with 7 pads "7" to "007", giving "file007.pdf"; without the zero
    // flag the padding is spaces.
    if (static_cast<int>(digits.size()) < m_width)
        digits.insert(0, m_width - digits.size(), m_zeroPadded ? '0' : ' ');
    return m_prefix + digits + m_suffix;
}

} // namespace zv::printer
