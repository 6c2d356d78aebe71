/*
 * Collects text and numbers in one buffer and hands it to the sink in blocks. The first refused
 * block sets a lasting failure, after which output is dropped; the tail reaches the sink only
 * through a final Flush.
 */
#include "document/ExportWriter.h"

#include <algorithm>
#include <cstring>

#include "document/ExportNumberFormat.h"

namespace {

// Numbers are formatted straight into the buffer, so it must hold the longest.
constexpr std::size_t kMinimumCapacity = kMaxFixedChars;

}  // namespace

// The buffer is sized from the raised member, not the parameter: a request for 16 bytes gets 320.
ExportWriter::ExportWriter(ExportSink& sink, std::size_t capacity)
    : sink(sink),
      capacity(std::max(capacity, kMinimumCapacity)),
      buffer(new char[this->capacity]) {}

void ExportWriter::TextBeyondRoom(std::string_view text) {
    // Flushing first keeps the earlier bytes ahead of this text.
    if (text.size() > capacity) {
        // Longer than the whole buffer: pass it on as it is.
        Flush();
        if (!failed && !sink.WriteBytes(text.data(), text.size())) {
            failed = true;
        }
        return;
    }
    Reserve(text.size());
    std::memcpy(buffer.get() + used, text.data(), text.size());
    used += text.size();
}

void ExportWriter::Fixed(double value) {
    Reserve(kMaxFixedChars);
    used = static_cast<std::size_t>(FormatFixed6(buffer.get() + used, value) - buffer.get());
}

void ExportWriter::Integer(int value) {
    Reserve(kMaxIntegerChars);
    used = static_cast<std::size_t>(FormatInteger(buffer.get() + used, value) - buffer.get());
}

bool ExportWriter::Flush() {
    if (used > 0 && !failed && !sink.WriteBytes(buffer.get(), used)) {
        failed = true;
    }
    // Emptied even after a failure, so Reserve still makes room and later formatting cannot run
    // past the buffer.
    used = 0;
    return !failed;
}

void ExportWriter::Reserve(std::size_t size) {
    if (capacity - used < size) {
        Flush();
    }
}
