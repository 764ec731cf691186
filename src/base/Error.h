#pragma once
// Run-time errors: every failure the program raises carries an error number and its text, so that
// message boxes and automation clients can show both.

#include <exception>
#include <stdexcept>
#include <string>

namespace rt {

// The error numbers the program raises.
enum ErrorNumber : int {
  InvalidCall = 5,        // "Invalid procedure call or argument"; also a key a collection lacks
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  TypeMismatch = 13,
  OutOfStackSpace = 28,
  BadFileName = 52,
  FileNotFound = 53,
  PathFileAccess = 75,
  ObjectNotSet = 91,
  ControlArrayElementMissing = 340,
  ObjectNotAnArray = 343,
  ObjectAlreadyLoaded = 360,
  CannotUnloadDesignControl = 362,
  InvalidPropertyValue = 380,
  DuplicateKey = 457,
  CancelSelected = 32755,
  PortAccessFailed = 1001, // the port could not be reached; the text says why and what to do
  ReferenceCycle = 1010,   // objects of a part name each other in a circle; the text names one
};

// The standard text of an error number ("" for numbers without one).
std::string ErrorText(int number);

class Error : public std::runtime_error {
public:
  explicit Error(int number);                       // standard text
  Error(int number, const std::string& text);       // text of its own
  int Number() const noexcept { return number_; }
  std::string Description() const { return what(); }

private:
  int number_;
};

// The run-time error that an error raised by the C++ library stands for: a request for more memory
// than there is (or than a container can hold) is "Out of memory", any other is an invalid call
// with the library's text. A run-time error stands for itself.
Error AsRunTimeError(const std::exception& e);

}  // namespace rt
