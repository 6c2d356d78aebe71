#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

// Where an ExportWriter sends its bytes: a file, or in tests a string or a sink
// that fails on purpose.
class ExportSink {
  public:
    virtual ~ExportSink() = default;

    // Takes all size bytes, or gives false when they could not all be written.
    virtual bool WriteBytes(const char* data, std::size_t size) = 0;
};

// Buffered text output of the exports: literal pieces and numbers formatted as
// printf's "%.6f" and "%d" in the "C" locale, handed to the sink in large blocks
// so that a file of a million points takes few system calls.
//
// The first failed block makes the writer drop everything after it; Flush then
// keeps answering false, so a caller that checks only at the end still learns
// of a failure in the middle.
class ExportWriter {
  public:
    static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 20;

    // The sink must outlive the writer.
    explicit ExportWriter(ExportSink& sink, std::size_t capacity = kDefaultCapacity);

    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;

    void Text(std::string_view text) {
        if (capacity - used >= text.size()) {
            std::memcpy(buffer.get() + used, text.data(), text.size());
            used += text.size();
        } else {
            TextBeyondRoom(text);
        }
    }
    // "%.6f"
    void Fixed(double value);
    // "%d"
    void Integer(int value);

    // Hands everything buffered to the sink; false when this or any earlier
    // block failed.
    bool Flush();
    bool Failed() const { return failed; }

  private:
    void TextBeyondRoom(std::string_view text);
    // Makes room for size more bytes, flushing when needed.
    void Reserve(std::size_t size);

    ExportSink& sink;
    std::size_t capacity;
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    bool failed = false;
};
