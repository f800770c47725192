#pragma once
// The exception types of the measuring program. Every error carries a text meant
// for the user; the outermost level shows that text once.
#include <stdexcept>
#include <string>

namespace vmd {

class VmdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index outside a list, or 32-bit integer arithmetic that overflowed.
class RangeError : public VmdError {
public:
    using VmdError::VmdError;
};

// A text that looked like a number but is not one.
class ConversionError : public VmdError {
public:
    using VmdError::VmdError;
};

// A file that could not be read or written, or whose contents are damaged.
class FileError : public VmdError {
public:
    using VmdError::VmdError;
};

// A geometric input that cannot be used (for example a quadrilateral without a centre).
class GeometryError : public VmdError {
public:
    using VmdError::VmdError;
};

}  // namespace vmd
