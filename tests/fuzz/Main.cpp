#include "Fuzz.h"

#include "platform/base/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    try {
        lunaveil::fuzz({data, size});
    } catch (const lunaveil::DecodeError&) {
    }
    return 0;
}

#ifndef LUNAVEIL_LIBFUZZER
// As a test, a target replays the files that it is given.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const auto input = lunaveil::files::read(argv[i]);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}
#endif
