/*
 * Feeds explode from memory through two callbacks that share one Context behind the untyped
 * pointer. Reads move a cursor forward and return 0 once the input is used up; writes append to
 * the output, and both log their sizes in the run that is returned.
 */
#include "explode_harness.h"

#include <algorithm>
#include <cstring>

namespace vx::codec::testing {

namespace {

struct Context {
    std::span<const std::uint8_t> input;
    std::size_t read_pos = 0;
    ExplodeRun* run = nullptr;
};

std::size_t read_input(std::uint8_t* buffer, std::size_t wanted, void* context) {
    auto& c = *static_cast<Context*>(context);
    c.run->read_requests.push_back(wanted);
    const std::size_t count = std::min(wanted, c.input.size() - c.read_pos);
    // An empty input may have a null data pointer, which memcpy must not get.
    if (count > 0) std::memcpy(buffer, c.input.data() + c.read_pos, count);
    c.read_pos += count;
    return count;
}

void write_output(const std::uint8_t* data, std::size_t count, void* context) {
    auto& c = *static_cast<Context*>(context);
    c.run->write_sizes.push_back(count);
    c.run->output.insert(c.run->output.end(), data, data + count);
}

}  // namespace

ExplodeRun run_explode(std::span<const std::uint8_t> stream, ExplodeWorkArea* work) {
    // Keeps a work area made here alive until explode has returned.
    ExplodeWorkAreaPtr own;
    if (work == nullptr) {
        own = make_explode_work_area();
        work = own.get();
    }
    ExplodeRun run;
    Context context{stream, 0, &run};
    run.outcome = explode(read_input, write_output, *work, &context);
    return run;
}

}  // namespace vx::codec::testing
