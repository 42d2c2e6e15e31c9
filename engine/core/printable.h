// Text from outside (a file name, a flag, a script line) made safe to print in one line.
#pragma once
#include <string>
#include <string_view>

namespace eng {

// `bytes` with whatever a terminal cannot show escaped: control characters and bytes that
// are not part of well-formed UTF-8 become \xNN (\n, \r and \t their usual escapes), and a
// backslash becomes \\. Well-formed UTF-8 (a folder named in any language) stays as it is.
std::string printable(std::string_view bytes);

}  // namespace eng
