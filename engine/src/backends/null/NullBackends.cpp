// The platform of a build without one (PEL_BACKENDS=null): every factory is
// left empty, so the core runs in the modes Backends.h describes for a
// missing part. Labels draw no text, pictures do not decode, sound is silent,
// every HTTP request fails and message boxes are only recorded. Drawing goes
// through whatever View the caller gives the director (a NullRenderer or none).
#include "pel/platform/Backends.h"

namespace pel {

Backends platformBackends() { return Backends(); }

}  // namespace pel
