#pragma once

// Reading a catalogue file for the window: Open and the import of entries
// from another catalogue read a file the same way and say in the same words
// what went wrong or what was not read.
//
//   TCatalogueFileRead read = ReadCatalogueFile(file);
//   if (!read.Catalogue) tell(read.Error);
//   else if (read.State != crComplete)
//     tell(IncompleteReadText(read.State, file, read.Catalogue->Count(),
//                             read.Catalogue->FileVersion()));

#include <QString>
#include <memory>

class TTurbineDatabase;

// How completely a loaded catalogue was read from its file.
enum TCatalogueReadState {
  crComplete,
  crDamaged,         // cut short or broken: the entries before the damage were read
  crUnknownVersion,  // a version no reader knows: no entries were read
};
TCatalogueReadState ReadStateOf(const TTurbineDatabase& Catalogue);

// The file as read: Catalogue null when nothing could be read (it cannot be
// opened or read to its end, or the reader refused an entry), Error then the
// message to show; else State says how completely it was read. The reader's
// technical detail of a damaged file goes to standard error.
struct TCatalogueFileRead {
  std::unique_ptr<TTurbineDatabase> Catalogue;
  QString Error;
  TCatalogueReadState State = crComplete;
};
TCatalogueFileRead ReadCatalogueFile(const QString& FileName);

// "档案 FILE 已损坏，只读取了损坏处之前的 N 个完整项目。" or "档案 FILE 的版本 V
// 未知，没有读取任何项目。"; empty for crComplete.
QString IncompleteReadText(TCatalogueReadState State, const QString& FileName, int EntriesRead,
                           double Version);
