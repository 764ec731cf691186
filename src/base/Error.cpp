/*
 * Gives each error number its standard text and builds an Error from a number, from a number and
 * text, or from any std::exception. Error(number) passes its number's ErrorText to the
 * two-argument constructor.
 */
#include "base/Error.h"

#include <new>

namespace rt {

std::string ErrorText(int number) {
  switch (number) {
    case InvalidCall: return "Invalid procedure call or argument";
    case Overflow: return "Overflow";
    case OutOfMemory: return "Out of memory";
    case SubscriptOutOfRange: return "Subscript out of range";
    case DivisionByZero: return "Division by zero";
    case TypeMismatch: return "Type mismatch";
    case OutOfStackSpace: return "Out of stack space";
    case BadFileName: return "Bad file name or number";
    case FileNotFound: return "File not found";
    case PathFileAccess: return "Path/File access error";
    case ObjectNotSet: return "Object variable or With block variable not set";
    case ControlArrayElementMissing: return "Control array element doesn't exist";
    case ObjectNotAnArray: return "Object not an array";
    case ObjectAlreadyLoaded: return "Object already loaded";
    case CannotUnloadDesignControl: return "Can't load or unload this object";
    case InvalidPropertyValue: return "Invalid property value";
    case DuplicateKey: return "This key is already associated with an element of this collection";
    case CancelSelected: return "Cancel was selected.";
    case PortAccessFailed: return "Port access failed";
    case ReferenceCycle: return "Circular reference";
    // Numbers not listed get empty text, so Error(number) for them has an empty Description.
    default: return "";
  }
}

Error::Error(int number) : Error(number, ErrorText(number)) {}

Error::Error(int number, const std::string& text) : std::runtime_error(text), number_(number) {}

Error AsRunTimeError(const std::exception& e) {
  // A run-time error is returned as a copy that keeps its number and text.
  if (const auto* own = dynamic_cast<const Error*>(&e)) return *own;
  // length_error counts as well, so a container asked to grow past its maximum size reports "Out
  // of memory".
  if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e))
    return Error(OutOfMemory);
  // Every other exception becomes error 5 and keeps its own what() text.
  return Error(InvalidCall, e.what());
}

}  // namespace rt
