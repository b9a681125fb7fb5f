#pragma once

#include <memory>
#include <string>

#include "lib/buffered_stream.h"
#include "lib/file_stream.h"

// The program's directories and a few file helpers. Paths are UTF-8 and
// directory results end with "/".

// The directory of the program file.
std::string GetExeDirectory();

// The program temp directory: "TEMP"/<program>/ or, when "TEMP" is empty,
// a directory of the user's own: "XDG_RUNTIME_DIR"/<program>/, else the
// platform temp directory ("TMPDIR", else /tmp) followed by
// /<program>-<user id>/. <program> is the name given to SetProgramTempName,
// else the program file's name, cut before its first ".". The path is fixed
// by the first call; every call creates the directory (with its parents)
// when it is missing and raises EFCreateError "不能建立临时磁盘路径 %s: %s"
// (with the reason) when it cannot, or when the path is taken by a symbolic
// link or by a directory of another user. At program end the last program still using the
// directory empties and removes it (hidden files, and the directories that
// hold them, stay).
std::string GetTempDirectory();
// Names the program temp directory, so that several programs share one;
// call before the first GetTempDirectory.
void SetProgramTempName(const std::string& Name);
// The path GetTempDirectory would fix from the current environment, without
// creating or remembering anything.
std::string DetermineTempDirectory();

// The per-user data directory: "APPDATA", else "XDG_DATA_HOME", else
// ~/.local/share, followed by /<program file name without extension>/.
// Created with its parents at every call; returned even when that fails.
std::string GetAppDataDirectory();

// Deletes Target when it exists (making it writable first), then copies
// Source to a new Target. True when both succeed; a failed copy leaves no
// partial Target behind.
bool CopyFileToTemp(const std::string& Source, const std::string& Target);

// Creates a new empty file with a unique, unpredictable name beginning with
// Prefix in the program temp directory and returns its full name; empty
// when the file cannot be created. Raises as GetTempDirectory does.
std::string NewTempFileName(const std::string& Prefix);

// Deletes every listed file of ADir (making read-only ones writable first)
// and, with WithSubdirs, clears and removes every listed sub-directory.
// Hidden entries are not listed and stay, and so do the directories holding
// them. Symbolic links are removed, never followed. An empty ADir or the
// root directory is refused (nothing happens).
void ClearDirectory(const std::string& ADir, bool WithSubdirs);

// Opens FileName buffered; the result owns the file stream (a TTempDirStream
// when UseTempCopy is true). Raises EFOpenError "不能写入档案. 档案 %s 是只读的。"
// when the file is read-only and Mode can change it, and "无法找到需要打开的档案 %s。"
// when the file does not exist and Mode does not create it.
std::unique_ptr<TBufferedStream> OpenBufferedFile(const std::string& FileName, TFileMode Mode,
                                                  bool UseTempCopy);

// True when FileName names an existing regular file (links are followed).
bool FileExists(const std::string& FileName);
// True when FileName exists and carries no write permission at all, or the
// system refuses to write it (for example a read-only mount).
bool FileIsReadOnly(const std::string& FileName);
