#pragma once

#include <exception>
#include <string>

namespace jigsaw {

// The root of every error this system raises. The message is the text a user sees in the
// message box, so it is kept exactly as given.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}

    [[nodiscard]] const std::string& Message() const noexcept { return FMessage; }
    [[nodiscard]] const char* what() const noexcept override { return FMessage.c_str(); }

  private:
    std::string FMessage;
};

// Raised by every read that needs more bytes than a stream still holds.
class EReadError : public Exception {
  public:
    EReadError() : Exception("Stream read error") {}
};

// Raised when bytes cannot be written to a stream or a file.
class EWriteError : public Exception {
  public:
    EWriteError() : Exception("Stream write error") {}
    // A write that failed for a reason worth telling (a full disk, a file-size limit).
    explicit EWriteError(std::string message) : Exception(std::move(message)) {}
};

}  // namespace jigsaw
