#pragma once

#include <stdexcept>
#include <string>

// A file or coordinate system GDAL or PROJ could not handle; what() is the
// user's text (UTF-8) and names the file or the system concerned.
class EGisError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
