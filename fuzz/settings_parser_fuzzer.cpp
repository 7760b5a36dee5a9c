// The settings parser over arbitrary bytes: whatever it accepts must survive a rewrite.
#include "core/app/settings_store.h"

#include <cstdint>
#include <cstdlib>

// The fuzz build instruments this file only, not the core library; compiling the parser
// here as well gives libFuzzer the coverage it steers by.
#include "core/app/settings_store.cpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    bw::SettingsStore store;
    if (!store.parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        return 0;
    bw::SettingsStore again;
    if (!again.parse(store.toText().toUtf8()) || again.toText() != store.toText())
        std::abort();
    return 0;
}
