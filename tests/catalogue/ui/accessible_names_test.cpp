// Every field of Velmora's windows tells a screen reader what it is: its
// label as buddy, or an accessible name of its own.
#include "tests/support/accessible_names.h"

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTemporaryDir>

#include "catalogue/ui/fcatalogue_form.h"
#include "catalogue/ui/frm_print_wt.h"
#include "common/qt_text/qt_text.h"
#include "tests/catalogue/ui/product_and_measurement_catalogue.h"
#include "tests/catalogue/ui/settings_sandbox.h"

namespace {

class AccessibleNames : public ::testing::Test {
 protected:
  SettingsSandbox sandbox;
  QTemporaryDir dir;
};

TEST_F(AccessibleNames, EveryFieldOfEveryPageHasOne) {
  TFCatalogueForm window(WriteProductAndMeasurementCatalogue(dir));
  window.show();
  for (int row : {0, 1}) {
    window.SelectRow(row);
    QTabWidget& pages = *window.Pages();
    for (int tab = 0; tab < pages.count(); ++tab) {
      pages.setCurrentIndex(tab);
      EXPECT_EQ(Unnamed(*pages.widget(tab)), std::string())
          << "entry " << row << ", page " << pages.tabText(tab).toStdString();
    }
  }
  // The entry list, the tool bar and the tabs.
  EXPECT_EQ(Unnamed(window), std::string());
}

TEST_F(AccessibleNames, EveryFieldOfThePrintDialogHasOne) {
  TfrmPrintWT dialog(nullptr);
  EXPECT_EQ(Unnamed(dialog), std::string());
}

}  // namespace
