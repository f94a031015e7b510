#pragma once

#include "base/Exception.h"

namespace jigsaw {

// The stream errors of the script layer; each carries the text of the stream it could not read.
class EScriptParamErr : public Exception {
  public:
    using Exception::Exception;
};
class EScriptItemErr : public Exception {
  public:
    using Exception::Exception;
};
class EActionItemErr : public Exception {
  public:
    using Exception::Exception;
};

}  // namespace jigsaw
