#pragma once

#include <cstddef>

// Buffer objects (GL 1.5) for the scene's arrays, where the context has them.
// The scene draws the same arrays from client memory (GL 1.1 vertex arrays)
// where it has not; the pixels are the same either way.

enum class BufferTarget { Vertices, Indices };

// Whether the current context has buffer objects and they are allowed.
bool ContextHasBufferObjects();
// Lets tests draw through the client-memory arrays on a context that has
// buffer objects. Allowed unless told otherwise.
void AllowBufferObjects(bool allowed);

// A new buffer object of size bytes, mapped for reading and writing: its name in name and
// where to write; null (name 0) when the context has none or the driver could
// not make or map it. Unmap it with UnmapBufferObject before drawing from it.
void* MapNewBufferObject(BufferTarget target, std::size_t size, unsigned int& name);
// False when the driver lost the contents while mapped (they must be written
// again); the buffer is left unbound either way.
bool UnmapBufferObject(BufferTarget target, unsigned int name);
// Binds name (0: none, so that array pointers are client addresses) to the
// target. Makes no call on a context without buffer objects.
void BindBufferObject(BufferTarget target, unsigned int name);
void DeleteBufferObject(unsigned int name);
