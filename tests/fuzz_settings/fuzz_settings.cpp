// Feeds arbitrary bytes to the settings-file reader. Each input is read as it stands and,
// so that the entries behind the checksum get exercised too, once more with its last line
// replaced by a correct checksum. Whatever reads back must write out and read back equal.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/services/settings_format.h"

namespace {

void check(const std::string& text) {
    std::map<std::string, int> values;
    std::string why;
    if (!eng::parseSettingsText(text, values, &why)) {
        if (!values.empty() || why.empty()) std::abort();  // a refusal leaves nothing behind
        return;
    }
    std::map<std::string, int> again;
    const std::string written = eng::formatSettingsText(values);
    if (!eng::parseSettingsText(written, again) || again != values) std::abort();
    if (eng::formatSettingsText(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(text);

    std::string body = text;
    size_t cut = body.size() >= 2 ? body.rfind('\n', body.size() - 2) : std::string::npos;
    body = (cut == std::string::npos) ? body + (body.empty() || body.back() == '\n' ? "" : "\n") : body.substr(0, cut + 1);
    char line[32];
    std::snprintf(line, sizeof line, "checksum %08lx\n", eng::settingsChecksum(body.data(), body.size()));
    check(body + line);
    return 0;
}
