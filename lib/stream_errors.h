#pragma once

#include <stdexcept>
#include <string>

// Exceptions of the stream and file layer. Their what() is the UTF-8 text
// shown to the user.
class EStreamError : public std::runtime_error {
 public:
  explicit EStreamError(const std::string& Message, int SystemError = 0)
      : std::runtime_error(Message), FSystemError(SystemError) {}

  // The system's error number (errno) behind the fault, 0 when the fault
  // has no system reason. Windows put their own texts on the common ones.
  int SystemError() const { return FSystemError; }

 private:
  int FSystemError;
};

// A file that cannot be opened.
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// A file or directory that cannot be created.
class EFCreateError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// ReadBuffer / WriteBuffer that could not transfer every byte.
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
