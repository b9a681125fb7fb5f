#pragma once

#include <string>
#include <vector>

// A fresh directory for one test's files, removed afterwards.
class TScratchDirectory {
 public:
  TScratchDirectory();
  ~TScratchDirectory();
  std::string File(const std::string& Name) const { return FPath + "/" + Name; }
  const std::string& Path() const { return FPath; }
  // Names of the entries in it, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string FPath;
};

// Standard output of a program run with Arguments (no shell); fails the
// test when it does not end with status 0.
std::string RunProgram(const std::vector<std::string>& Arguments);

// Whether Text contains Part.
bool Contains(const std::string& Text, const std::string& Part);

// Text without blanks and line breaks (GDAL's JSON in one line).
std::string Compact(const std::string& Text);
// How often Part occurs in Text.
int Occurrences(const std::string& Text, const std::string& Part);

// The number after Key (for example "Feature Count: ") in Text, or -1.
long NumberAfter(const std::string& Text, const std::string& Key);

std::string ReadWhole(const std::string& File);
void WriteWhole(const std::string& File, const std::string& Content);
