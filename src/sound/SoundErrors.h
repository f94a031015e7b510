#pragma once

#include "base/Exception.h"

namespace jigsaw {

// Errors of the wave mixer: a wave it cannot open, or a play it cannot carry out.
class EWaveMixError : public Exception {
  public:
    using Exception::Exception;
};

// Errors of the media player that plays MIDI and WMA files: no device for the file's type, a file
// it cannot read, a command given to a device that is not open.
class EMediaPlayerError : public Exception {
  public:
    using Exception::Exception;
};

// Errors of the MP3 player: data that holds no MPEG audio, a decoding thread that cannot start.
class EMPEGPlayerError : public Exception {
  public:
    using Exception::Exception;
};

// A temporary file that cannot be made; the message is the system's text for the failure.
class ETempFileError : public Exception {
  public:
    using Exception::Exception;
};

}  // namespace jigsaw
