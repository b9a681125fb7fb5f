#pragma once

#include <QByteArray>
#include <ostream>
#include <string>

// The bytes of an input file of velmora-cli, or of standard input for "-".
// False, with the message on Err, when the file cannot be opened or read.
bool ReadInputBytes(const std::string& File, QByteArray& Bytes, std::ostream& Err);
