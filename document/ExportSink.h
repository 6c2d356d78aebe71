#pragma once

#include <cstddef>

// Where an ExportWriter sends its bytes: a file, or in tests a string or a sink
// that fails on purpose.
class ExportSink {
  public:
    virtual ~ExportSink() = default;

    // Takes all size bytes, or gives false when they could not all be written.
    virtual bool WriteBytes(const char* data, std::size_t size) = 0;
};
