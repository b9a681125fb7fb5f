// The velmora-cli program itself, started as a user starts it.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <filesystem>

#include "cli_test_support.h"

namespace {

TEST(CliProgramTest, ReportNeedsNoDisplayEvenWhenAnUnreachableOneIsNamed) {
  TScratchDir dir;
  const std::string file = dir.File("one.wt");
  {
    TTurbineDatabase db;
    db.Add(ProductFixture(9, 1));
    db.SaveToFile(file);
  }
  const std::string pdf = dir.File("r.pdf");
  // A stale forwarded display, as a shell over ssh may leave behind.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.remove("WAYLAND_DISPLAY");
  env.insert("DISPLAY", ":9876");
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(VELMORA_CLI_PROGRAM, {"report", QString::fromStdString(file), "--entry", "1", "-o",
                                      QString::fromStdString(pdf)});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), kExitOk) << process.readAllStandardError().toStdString();
  EXPECT_TRUE(ReadBytes(pdf).starts_with("%PDF")) << pdf;
}

}  // namespace

namespace {

// Under a file-size limit (ulimit -f) the program is not killed by SIGXFSZ:
// the write fails, the old file stays, and the user is told.
TEST(CliProgramTest, FileSizeLimitGivesStatus1AndKeepsTheOldFile) {
  TScratchDir dir;
  const std::string in = dir.File("in.wt");
  MixedCatalogue()->SaveToFile(in);
  const std::string out = dir.File("out.wt");
  WriteBytes(out, "the old catalogue");
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // The signal as a shell leaves it; the limit well below the catalogue.
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 512;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::dup2(pipeFds[1], STDERR_FILENO);
    ::close(pipeFds[0]);
    ::execl(VELMORA_CLI_PROGRAM, VELMORA_CLI_PROGRAM, "convert", in.c_str(), out.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  std::string err;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) err.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), kExitCannotRead);
  EXPECT_NE(err.find(out), std::string::npos) << err;
  EXPECT_NE(err.find("档案超过了允许的大小"), std::string::npos) << err;
  EXPECT_EQ(ReadBytes(out), "the old catalogue");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")),
                          std::filesystem::directory_iterator()),
            2);
}

}  // namespace

namespace {

// "-" reads a catalogue from standard input and writes one to standard
// output, so that velmora-cli works in a pipe.
TEST(CliProgramTest, ADashReadsStandardInputAndWritesStandardOutput) {
  TScratchDir dir;
  const std::string file = dir.File("mixed.wt");
  MixedCatalogue()->SaveToFile(file);
  QProcess process;
  process.setStandardInputFile(QString::fromStdString(file));
  process.start(VELMORA_CLI_PROGRAM, {"convert", "-", "-"});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), kExitOk) << process.readAllStandardError().toStdString();
  EXPECT_EQ(process.readAllStandardOutput().toStdString(), ReadBytes(file));

  const TCliRun fromFile = RunCli({"info", file});
  QProcess info;
  info.setStandardInputFile(QString::fromStdString(file));
  info.start(VELMORA_CLI_PROGRAM, {"info", "-"});
  ASSERT_TRUE(info.waitForFinished(60000));
  EXPECT_EQ(info.exitCode(), kExitOk);
  EXPECT_EQ(info.readAllStandardOutput().toStdString(), fromFile.Out);
}

// A named pipe (a FIFO, or a shell's <(...)) is read whole like standard
// input.
TEST(CliProgramTest, ANamedPipeIsReadAsACatalogue) {
  TScratchDir dir;
  const std::string file = dir.File("mixed.wt");
  MixedCatalogue()->SaveToFile(file);
  const std::string fifo = dir.File("pipe.wt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  QProcess info;
  info.start(VELMORA_CLI_PROGRAM, {"info", QString::fromStdString(fifo)});
  {
    QFile writer(QString::fromStdString(fifo));  // waits for the reader
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    writer.write(QByteArray::fromStdString(ReadBytes(file)));
  }
  ASSERT_TRUE(info.waitForFinished(60000));
  EXPECT_EQ(info.exitCode(), kExitOk) << info.readAllStandardError().toStdString();
  EXPECT_EQ(info.readAllStandardOutput().toStdString(), RunCli({"info", file}).Out);
}

// -o puts what a command prints into a file, and writes nothing when the
// command fails.
TEST(CliProgramTest, OutputOptionWritesTheOutputOnlyWhenTheCommandSucceeds) {
  TScratchDir dir;
  const std::string file = dir.File("mixed.wt");
  MixedCatalogue()->SaveToFile(file);
  for (const std::string command : {"info", "dump", "export"}) {
    SCOPED_TRACE(command);
    std::vector<std::string> args = {command, file};
    if (command == "export") args.push_back("--csv");
    const TCliRun printed = RunCli(args);
    args.insert(args.end(), {"-o", dir.File("out.txt")});
    const TCliRun written = RunCli(args);
    EXPECT_EQ(written.Status, kExitOk) << written.Err;
    EXPECT_TRUE(written.Out.empty());
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), printed.Out);
  }
  const TCliRun failed = RunCli({"dump", dir.File("missing.wt"), "-o", dir.File("none.json")});
  EXPECT_EQ(failed.Status, kExitCannotRead);
  EXPECT_FALSE(std::filesystem::exists(dir.File("none.json")));
}

}  // namespace

namespace {

// A catalogue that was not read completely (damaged, or of a version no
// reader knows) never replaces the file it may have come from: standard
// input opened on the output file is that file (same device and inode), and
// a pipe may carry it without an inode to compare, so an existing output is
// kept there too. A fresh output, and a complete input, are written.
TEST(CliProgramTest, ConvertFromStandardInputNeverReplacesTheFileItMayHaveRead) {
  TScratchDir dir;
  const std::string good = dir.File("good.wt");
  MixedCatalogue()->SaveToFile(good);
  std::string unknown = ReadBytes(good);
  const double version = 1.9;
  unknown.replace(0, sizeof version, reinterpret_cast<const char*>(&version), sizeof version);
  const std::string damaged = ReadBytes(good).substr(0, 200);
  enum TFeed { fdRedirect, fdPipe };
  const struct {
    const char* Name;
    std::string Input;  // the bytes of the file the input comes from
    TFeed Feed;
    bool OutputExists;  // the output is the input's own file (redirect) or another existing one
    int Status;
    bool Replaced;
  } cases[] = {
      {"unknown version < itself", unknown, fdRedirect, true, kExitDamaged, false},
      {"damaged < itself", damaged, fdRedirect, true, kExitDamaged, false},
      {"unknown version | existing", unknown, fdPipe, true, kExitDamaged, false},
      {"damaged | existing", damaged, fdPipe, true, kExitDamaged, false},
      {"damaged | new", damaged, fdPipe, false, kExitDamaged, true},
      {"complete | existing", ReadBytes(good), fdPipe, true, kExitOk, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string source = dir.File("source.wt");
    WriteBytes(source, c.Input);
    const std::string out = c.Feed == fdRedirect ? source : dir.File("out.wt");
    std::filesystem::remove(dir.File("out.wt"));
    const std::string old = "the old catalogue";
    if (c.Feed == fdPipe && c.OutputExists) WriteBytes(out, old);
    const std::string before = ReadBytes(out);
    QProcess convert;
    QProcess feeder;  // cat SOURCE | velmora-cli convert - OUT
    if (c.Feed == fdRedirect) {
      convert.setStandardInputFile(QString::fromStdString(source));
    } else {
      feeder.setStandardOutputProcess(&convert);
      feeder.start("cat", {QString::fromStdString(source)});
    }
    convert.start(VELMORA_CLI_PROGRAM, {"convert", "-", QString::fromStdString(out)});
    ASSERT_TRUE(convert.waitForFinished(60000));
    if (c.Feed == fdPipe) {
      ASSERT_TRUE(feeder.waitForFinished(60000));
    }
    const std::string err = convert.readAllStandardError().toStdString();
    EXPECT_EQ(convert.exitCode(), c.Status) << err;
    if (c.Replaced) {
      EXPECT_NE(ReadBytes(out), before);
      EXPECT_TRUE(ReadBytes(out).starts_with(ReadBytes(good).substr(0, 8)));
    } else {
      EXPECT_EQ(ReadBytes(out), before);
      EXPECT_NE(err.find(std::filesystem::path(out).filename().string()), std::string::npos)
          << err;
    }
  }
}

}  // namespace
