#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Input files of velmora-cli named on the command line: a regular file, a
// pipe the user names (a FIFO, a shell's <(...)) or standard input for "-".
// A device, a socket or a directory is refused, also as standard input.

// The largest catalogue (binary or JSON) read whole from a pipe: far above
// what 100,000 entries need (about 0.6 GB), below what exhausts a machine.
constexpr size_t kMaxPipedCatalogueBytes = size_t{4} * 1024 * 1024 * 1024;

// The bytes of File (at most MaxBytes). False, with the message naming the
// file and the reason (the limit, for a larger input) on Err, when the file
// cannot be opened or read.
bool ReadInputBytes(const std::string& File, QByteArray& Bytes, std::ostream& Err,
                    size_t MaxBytes = kMaxPipedCatalogueBytes);
// The same into a byte vector (a memory stream's own form).
bool ReadInputBytes(const std::string& File, std::vector<uint8_t>& Bytes, std::ostream& Err,
                    size_t MaxBytes = kMaxPipedCatalogueBytes);
