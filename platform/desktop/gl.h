// SPDX-License-Identifier: MIT
#pragma once
// OpenGL through epoxy, and the few helpers every pass shares: shader programs and
// uniform look-ups.
#include <epoxy/gl.h>

#include <string>

namespace platform::desktop {

// Compiles and links a program; on failure returns 0 and sets `error` to the driver's log.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// An offset into the bound vertex buffer, as glVertexAttribPointer wants it.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace platform::desktop
