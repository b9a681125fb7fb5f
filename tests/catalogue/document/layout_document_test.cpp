// The layout document: each edit is one command that undo and redo apply
// exactly, every change is signalled before and after it, and the modified
// state follows the history, the saves and a restored copy.
#include "catalogue/document/layout_document.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/immission/layout_file.h"

namespace {

TLayoutTurbine Turbine(const char16_t* Name, double X) {
  TLayoutTurbine T;
  T.Name = Name;
  T.X = X;
  T.Entry = {u"E", u"T"};
  return T;
}

TLayoutReceiver Receiver(const char16_t* Name, double Y) {
  TLayoutReceiver R;
  R.Name = Name;
  R.Y = Y;
  return R;
}

// A layout of two turbines and one receiver, saved to a file.
class LayoutDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Path = Dir.filePath(QStringLiteral("farm.wtl"));
    TImmissionLayout layout;
    layout.SetCatalogueFile(Dir.filePath(QStringLiteral("farm.wt")).toStdString());
    layout.InsertTurbine(0, Turbine(u"T1", 0));
    layout.InsertTurbine(1, Turbine(u"T2", 300));
    layout.InsertReceiver(0, Receiver(u"R1", 500));
    WriteLayoutFile(layout, Path);
    Document.Open(Path);
    // Each signal as its kind and row, "<" before the change, ">" after.
    for (bool after : {false, true})
      QObject::connect(&Document, after ? &TLayoutDocument::Changed : &TLayoutDocument::AboutToChange,
                       [this, after](const TLayoutChange& C) {
                         Signals.push_back((after ? ">" : "<") +
                                           std::to_string(static_cast<int>(C.Kind)) + ":" +
                                           std::to_string(C.Index));
                         if (after) Counts.push_back(Document.Layout().TurbineCount());
                       });
  }

  static std::string Sig(bool After, TLayoutChangeKind Kind, int Index) {
    return (After ? ">" : "<") + std::to_string(static_cast<int>(Kind)) + ":" +
           std::to_string(Index);
  }

  QTemporaryDir Dir;
  QString Path;
  TLayoutDocument Document;
  std::vector<std::string> Signals;
  std::vector<int> Counts;  // turbines when each change was signalled done
};

// Every edit: one command, its undo restores the layout read from the file
// exactly, its redo the edited one; both signalled around the change.
TEST_F(LayoutDocumentTest, EachEditIsOneCommandThatUndoAndRedoApplyExactly) {
  using K = TLayoutChangeKind;
  TImmissionConditions warm = Document.Layout().Conditions();
  warm.Air.Temperature = 25;
  struct TCase {
    const char* Name;
    std::function<void()> Edit;
    K Kind;
    int Index;
  };
  const TCase cases[] = {
      {"set turbine", [&] { Document.SetTurbine(1, Turbine(u"T2", 350), QStringLiteral("s")); },
       K::lcTurbineChanged, 1},
      {"insert turbine", [&] { Document.InsertTurbine(2, Turbine(u"T3", 600), QStringLiteral("i")); },
       K::lcTurbineInserted, 2},
      {"remove turbine", [&] { Document.RemoveTurbine(0, QStringLiteral("r")); }, K::lcTurbineRemoved, 0},
      {"set receiver", [&] { Document.SetReceiver(0, Receiver(u"R1", 800), QStringLiteral("s")); },
       K::lcReceiverChanged, 0},
      {"insert receiver", [&] { Document.InsertReceiver(0, Receiver(u"R0", 100), QStringLiteral("i")); },
       K::lcReceiverInserted, 0},
      {"remove receiver", [&] { Document.RemoveReceiver(0, QStringLiteral("r")); }, K::lcReceiverRemoved, 0},
      {"conditions", [&] { Document.SetConditions(warm, QStringLiteral("c")); }, K::lcConditionsChanged, -1},
  };
  const TImmissionLayout saved = ReadLayoutFile(Path);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(Document.Layout().SameContent(saved));
    Signals.clear();
    c.Edit();
    EXPECT_EQ(Document.CommandCount(), 1);
    EXPECT_TRUE(Document.IsModified());
    const TImmissionLayout edited = Document.Layout();
    EXPECT_FALSE(edited.SameContent(saved));
    Document.Undo();
    EXPECT_TRUE(Document.Layout().SameContent(saved));
    EXPECT_FALSE(Document.IsModified());
    Document.Redo();
    EXPECT_TRUE(Document.Layout().SameContent(edited));
    Document.Undo();
    // Edit, undo, redo, undo: each around its change.
    ASSERT_EQ(Signals.size(), 8u);
    for (size_t s = 0; s < Signals.size(); s += 2) {
      const bool inverse = s == 2 || s == 6;
      K kind = c.Kind;
      if (inverse && kind == K::lcTurbineInserted) kind = K::lcTurbineRemoved;
      else if (inverse && kind == K::lcTurbineRemoved) kind = K::lcTurbineInserted;
      else if (inverse && kind == K::lcReceiverInserted) kind = K::lcReceiverRemoved;
      else if (inverse && kind == K::lcReceiverRemoved) kind = K::lcReceiverInserted;
      EXPECT_EQ(Signals[s], Sig(false, kind, c.Index)) << s;
      EXPECT_EQ(Signals[s + 1], Sig(true, kind, c.Index)) << s;
    }
    Document.Restore(Document.Layout(), Path);  // a new history for the next case
    Document.Save(Path);
  }
}

// "Before" is signalled while the layout is as it was, "after" when the change is made.
TEST_F(LayoutDocumentTest, ObserversSeeTheLayoutBeforeAndAfterTheChange) {
  std::vector<int> before;
  QObject::connect(&Document, &TLayoutDocument::AboutToChange,
                   [&] { before.push_back(Document.Layout().TurbineCount()); });
  Document.InsertTurbine(0, Turbine(u"T0", -300), QStringLiteral("i"));
  Document.RemoveTurbine(2, QStringLiteral("r"));
  EXPECT_EQ(before, (std::vector<int>{2, 3}));
  EXPECT_EQ(Counts, (std::vector<int>{3, 2}));
}

// A value that is what the layout holds is no command; rows outside the
// lists are refused before anything is signalled.
TEST_F(LayoutDocumentTest, AnEditThatChangesNothingIsNoCommand) {
  Document.SetTurbine(0, Document.Layout().Turbine(0), QStringLiteral("s"));
  Document.SetReceiver(0, Document.Layout().Receiver(0), QStringLiteral("s"));
  Document.SetConditions(Document.Layout().Conditions(), QStringLiteral("c"));
  EXPECT_EQ(Document.CommandCount(), 0);
  EXPECT_FALSE(Document.IsModified());
  EXPECT_THROW(Document.InsertTurbine(5, Turbine(u"X", 0), QStringLiteral("i")), std::out_of_range);
  EXPECT_THROW(Document.RemoveReceiver(1, QStringLiteral("r")), std::out_of_range);
  EXPECT_THROW(Document.SetTurbine(2, Turbine(u"X", 0), QStringLiteral("s")), std::out_of_range);
  EXPECT_TRUE(Signals.empty());
  EXPECT_EQ(Document.CommandCount(), 0);
}

TEST_F(LayoutDocumentTest, ModifiedFollowsTheHistoryTheSavesAndARestoredCopy) {
  QSignalSpy modified(&Document, &TLayoutDocument::ModifiedChanged);
  Document.SetTurbine(0, Turbine(u"T1", 10), QStringLiteral("s"));
  EXPECT_TRUE(Document.IsModified());
  const QString other = Dir.filePath(QStringLiteral("other.wtl"));
  Document.Save(other);
  EXPECT_FALSE(Document.IsModified());
  EXPECT_EQ(Document.FileName(), other);
  EXPECT_TRUE(ReadLayoutFile(other).SameContent(Document.Layout()));
  // Undo after a save makes it modified again.
  Document.Undo();
  EXPECT_TRUE(Document.IsModified());
  Document.Redo();
  EXPECT_FALSE(Document.IsModified());
  // A restored copy is modified until it is saved, with no history.
  Document.Restore(ReadLayoutFile(Path), Path);
  EXPECT_TRUE(Document.IsModified());
  EXPECT_FALSE(Document.CanUndo());
  Document.Save(Path);
  EXPECT_FALSE(Document.IsModified());
  const std::vector<bool> expected = {true, false, true, false, true, false};
  ASSERT_EQ(modified.count(), static_cast<qsizetype>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(modified.at(static_cast<qsizetype>(i)).at(0).toBool(), expected[i]) << i;
}

// A file that cannot be read leaves the document as it was.
TEST_F(LayoutDocumentTest, AFileThatCannotBeReadLeavesTheDocumentAsItWas) {
  Document.SetTurbine(0, Turbine(u"T1", 10), QStringLiteral("s"));
  const TImmissionLayout before = Document.Layout();
  EXPECT_THROW(Document.Open(Dir.filePath(QStringLiteral("missing.wtl"))), ELayoutFileError);
  EXPECT_TRUE(Document.Layout().SameContent(before));
  EXPECT_EQ(Document.FileName(), Path);
  EXPECT_TRUE(Document.CanUndo());
  EXPECT_THROW(Document.Save(Dir.filePath(QStringLiteral("no/such/dir/x.wtl"))), ELayoutFileError);
  EXPECT_TRUE(Document.IsModified());
  EXPECT_EQ(Document.FileName(), Path);
}

}  // namespace
