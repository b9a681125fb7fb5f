/*
 * Helpers for the tests that work with files and command line tools: a scratch directory tied to
 * an object's lifetime, a program runner that captures standard output, and small text searches
 * for checking what was written or printed. Failures of the system calls that are checked go to
 * the running test as gtest failures, not as exceptions.
 */
#include "tests/catalogue/gis/gis_test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TScratchDirectory::TScratchDirectory() {
  std::string Template = (fs::temp_directory_path() / "velmora-gis-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string's own buffer, so Template holds the real path
  // afterwards.
  if (::mkdtemp(Template.data()) == nullptr) ADD_FAILURE() << "no scratch directory";
  FPath = Template;
}

TScratchDirectory::~TScratchDirectory() {
  // The overload with an error code reports a failed removal through it, which keeps that failure
  // from throwing out of the destructor.
  std::error_code Ignored;
  fs::remove_all(FPath, Ignored);
}

std::vector<std::string> TScratchDirectory::Entries() const {
  std::vector<std::string> Names;
  for (const auto& E : fs::directory_iterator(FPath)) Names.push_back(E.path().filename().string());
  std::sort(Names.begin(), Names.end());
  return Names;
}

std::string RunProgram(const std::vector<std::string>& Arguments) {
  int Pipe[2];
  if (::pipe(Pipe) != 0) {
    ADD_FAILURE() << "pipe";
    return {};
  }
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::dup2(Pipe[1], 1);
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    std::vector<char*> Argv;
    for (const std::string& A : Arguments) Argv.push_back(const_cast<char*>(A.c_str()));
    // execv needs the closing null and searches no PATH, so Arguments[0] has to be a path.
    Argv.push_back(nullptr);
    ::execv(Argv[0], Argv.data());
    ::_exit(127);
  }
  ::close(Pipe[1]);
  // The parent's write end is closed before the loop, else read would never report the end.
  // Reading comes before waitpid because a child that fills the pipe would wait for a reader
  // forever.
  std::string Output;
  char Buffer[4096];
  for (ssize_t Got; (Got = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Output.append(Buffer, static_cast<size_t>(Got));
  ::close(Pipe[0]);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Arguments[0] << " failed";
  return Output;
}

bool Contains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

std::string Compact(const std::string& Text) {
  std::string Out;
  for (char C : Text)
    if (C != ' ' && C != '\n') Out += C;
  return Out;
}

int Occurrences(const std::string& Text, const std::string& Part) {
  int N = 0;
  // Going on at At + 1 counts overlapping places too: "aa" occurs twice in "aaa".
  for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1)) ++N;
  return N;
}

long NumberAfter(const std::string& Text, const std::string& Key) {
  const size_t At = Text.find(Key);
  if (At == std::string::npos) return -1;
  // strtol skips blanks before the number and gives 0 when no digits follow the key.
  return std::strtol(Text.c_str() + At + Key.size(), nullptr, 10);
}

std::string ReadWhole(const std::string& File) {
  std::ifstream In(File, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

void WriteWhole(const std::string& File, const std::string& Content) {
  std::ofstream(File, std::ios::binary) << Content;
}
