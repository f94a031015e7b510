#pragma once

#include "base/Exception.h"

namespace jigsaw {

// The errors of the project container: "Error initializing object.", "Error reading header.",
// "Invalid data." and "Error writing header.".
class EExecDataError : public Exception {
  public:
    using Exception::Exception;
};

}  // namespace jigsaw
