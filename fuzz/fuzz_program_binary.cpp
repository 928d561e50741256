// The kept GL program binary's file (the player's cache folder): its header
// checks. An accepted file must be exactly what the writer makes of what was
// read, so nothing unchecked reaches the driver.
#include "fuzz_support.h"
#include "orv/render/program_binary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvfuzz::quiet_log();
    // The seeds are files for this key and driver text.
    constexpr uint64_t kKey = 0x0123456789abcdefull;
    static const std::string driver = "Vendor\nRenderer 1.0\n4.5 Core";
    const std::string file = orvfuzz::text_of(data, size);
    const auto binary = orv::read_program_binary_file(file, kKey, driver);
    if (!binary) return 0;
    if (binary->data.empty() || binary->data.size() > orv::kMaxProgramBinary) orvfuzz::broken("binary size");
    if (orv::program_binary_file(kKey, driver, *binary) != file)
        orvfuzz::broken("accepted a file the writer would not make");
    return 0;
}
