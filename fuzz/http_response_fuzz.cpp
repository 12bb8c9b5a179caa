// HTTP/1.1 answers as the transport reads them from the wire: status line,
// headers, length, chunks or close, gzip. Any bytes, arriving in any pieces,
// give a response or a clear failure, never a crash or a huge allocation.
#include <cstdlib>

#include "fuzz_support.h"
#include "transport/http1.h"
#include "transport/memory_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t flags = in.Byte();
    std::vector<size_t> pieces = {size_t{1} + in.Byte(), size_t{1} + in.Byte()};
    transport::MemorySource source(in.Rest(), pieces);
    transport::WireReader reader(source);
    const char* method = flags & 1 ? "HEAD" : "GET";
    // A kept-alive connection carries several answers.
    for (int i = 0; i < 4; ++i) {
        // A small bound keeps gzip bombs among the inputs quick.
        transport::Incoming answer = transport::ReadResponse(reader, method, size_t{1} << 20);
        if (!answer.result.ok()) {
            if (answer.result.error.message.empty()) std::abort();
            break;
        }
        if (!answer.reusable) break;
    }
    return 0;
}
