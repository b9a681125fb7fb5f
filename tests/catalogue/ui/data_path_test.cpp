/*
 * Checks the data path with nothing stored and after a write, each test holding its own settings
 * sandbox while it runs.
 */
#include "catalogue/ui/data_path.h"

#include <gtest/gtest.h>

#include <QDir>

#include "tests/catalogue/ui/settings_sandbox.h"

namespace {

TEST(DataPath, WithoutStoredPathIsTheCurrentDirectory) {
  SettingsSandbox sandbox;
  EXPECT_EQ(ReadDataPath(), QDir::currentPath());
}

TEST(DataPath, StoredDirectoryIsReadBack) {
  SettingsSandbox sandbox;
  WriteDataPath(sandbox.Path("catalogues"));
  EXPECT_EQ(ReadDataPath(), sandbox.Path("catalogues"));
}

}  // namespace
