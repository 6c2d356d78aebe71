#pragma once

#include <cstddef>
#include <string>

#include "document/ExportWriter.h"

// An in-memory sink: keeps what it is given, and can be told to fail from a
// given block on.
class RecordingSink : public ExportSink {
  public:
    bool WriteBytes(const char* data, std::size_t size) override {
        ++blocks;
        if (failFromBlock > 0 && blocks >= failFromBlock) {
            return false;
        }
        text.append(data, size);
        return true;
    }

    std::string text;
    int blocks = 0;
    int failFromBlock = 0;  // 0: never fail
};
