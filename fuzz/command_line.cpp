// The runner's command line, the input's NUL bytes separating the arguments: every line either
// gives options (with a usable window scale) or a message with an exit status.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/runner_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        arguments.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const desktop::CommandLine line = desktop::parseCommandLine(arguments);
    if (!line.options && (line.message.empty() || (line.exitStatus != 0 && line.exitStatus != 2))) {
        __builtin_trap();
    }
    // A window scale that is accepted is one the window can take.
    if (line.options && line.options->scaleGiven &&
        !(line.options->scale > 0.0f && line.options->scale <= 8.0f)) {
        __builtin_trap();
    }
    return 0;
}
