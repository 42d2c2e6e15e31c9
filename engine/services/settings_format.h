// The settings file's text form: a header line, one escaped `key=value` line per entry and
// a closing checksum line, so that a torn or foreign file is recognised as such.
#pragma once
#include <map>
#include <string>

namespace eng {

// The first line of every settings file.
extern const char* const kSettingsHeader;  // "moonfeast-settings 1"

// The whole file for `values`, keys in sorted order. Any key round-trips: bytes outside
// printable ASCII, '%' and '=' are written as %XX.
std::string formatSettingsText(const std::map<std::string, int>& values);

// Reads a whole file produced by formatSettingsText. True with `out` filled when the text is
// a complete, intact settings file; false (with `out` cleared and `why`, when given, saying
// what was wrong) for anything else. Never reads past `text` and never throws.
bool parseSettingsText(const std::string& text, std::map<std::string, int>& out, std::string* why = nullptr);

// CRC-32 (the common reflected 0xEDB88320 polynomial) of `n` bytes.
unsigned long settingsChecksum(const char* data, size_t n);

}  // namespace eng
