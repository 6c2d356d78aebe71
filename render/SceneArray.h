#pragma once

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "render/SceneBufferObjects.h"

// One array of the scene's geometry (vertex attributes or element indices),
// kept where the frame reads it: in a buffer object when the context has
// them, so that the driver holds the only copy, else in client memory that
// GL 1.1's array pointers point into.
//
// GL calls need the context current: Assign and Release are called by the
// rebuild and the release of the scene, never by the destructor, which only
// frees client memory (a context that is gone took its buffers with it).
template <typename T>
class SceneArray {
  public:
    SceneArray() = default;
    SceneArray(const SceneArray&) = delete;
    SceneArray& operator=(const SceneArray&) = delete;

    // Replaces the contents with values: copied into a buffer object where
    // the context has them (and the client copy freed), else kept.
    void Assign(std::vector<T>&& values, BufferTarget arrayTarget) {
        Release();
        target = arrayTarget;
        const std::size_t size = values.size();
        void* mapped = MapNewBufferObject(target, size * sizeof(T), buffer);
        if (mapped != nullptr) {
            std::memcpy(mapped, values.data(), size * sizeof(T));
        }
        count = size;
        if (mapped == nullptr || !Finish(size)) {
            client = std::move(values);
            count = size;
        }
        values = std::vector<T>();
    }

    // Makes room for count values and gives where to write them: straight
    // into a buffer object's memory where the context has them (no copy in
    // between), else into client memory. Finish ends the writing.
    T* Allocate(std::size_t valueCount, BufferTarget arrayTarget) {
        Release();
        target = arrayTarget;
        void* mapped = MapNewBufferObject(target, valueCount * sizeof(T), buffer);
        if (mapped != nullptr) {
            count = valueCount;
            return static_cast<T*>(mapped);
        }
        client.resize(valueCount);
        count = valueCount;
        return client.data();
    }

    // Keeps the first used values written since Allocate (the rest are never
    // drawn). False, with the array emptied, when the driver lost them.
    bool Finish(std::size_t used) {
        if (buffer != 0 && !UnmapBufferObject(target, buffer)) {
            Release();
            return false;
        }
        count = used;
        return true;
    }

    void Release() {
        DeleteBufferObject(buffer);
        buffer = 0;
        client = std::vector<T>();
        count = 0;
    }

    // Binds the array's buffer object (or none) to its target and gives what
    // GL's pointer and draw calls take for element first: an offset into the
    // buffer, or a client address.
    const void* Bind(std::size_t first = 0) const {
        BindBufferObject(target, buffer);
        if (buffer != 0) {
            return reinterpret_cast<const void*>(first * sizeof(T));
        }
        return client.data() + first;
    }

    std::size_t GetCount() const { return count; }
    bool IsEmpty() const { return count == 0; }

  private:
    BufferTarget target = BufferTarget::Vertices;
    unsigned int buffer = 0;
    std::vector<T> client;
    std::size_t count = 0;
};
