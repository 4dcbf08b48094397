// The log's printf: the conversions its lines use - %s, %c, %d and %i, %u,
// with the length modifiers l, ll, z - written directly, byte for byte what
// vsnprintf writes; any other format (flags, a width or a precision, floating
// point, hex, ...) is handed to vsnprintf whole. A configuration answer logs
// thousands of lines in one frame, where vsnprintf's generality was a good
// part of the reading.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace pel::logformat {

// Formats into `out` (room for `cap` bytes, cap > 0), cut to cap - 1
// characters as vsnprintf cuts, always terminated; the length written up to
// the first '\0' (a "%c" of 0 ends the text there, as it ends a C string).
size_t format(char* out, size_t cap, const char* fmt, va_list ap);

}  // namespace pel::logformat
