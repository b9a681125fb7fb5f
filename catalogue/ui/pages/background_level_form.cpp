/*
 * Sets up the shared point page for background points with three correction choices, and passes a
 * newly picked choice to the document as an edit of the entry.
 */
#include "catalogue/ui/pages/background_level_form.h"

#include "catalogue/model/turbine_measurement_information.h"

// Item index = BackgroundCorrectionType.
TBackgroundLevelForm::TBackgroundLevelForm(TCatalogueDocument& Document, QWidget* Parent)
    : TPointPage(
          Document, pkBackground, tr("修正"),
          {tr("无修正, 使用所有尺寸"), tr("L测量-L背景>3 dB(荷兰)"), tr("L测量-L背景>6 dB(IEC)")},
          "cmbCorrection", "BackgroundGrid", Parent) {}

int TBackgroundLevelForm::ChoiceOf(const TTurbineMeasurementInformation& Entry) const {
  return Entry.BackgroundCorrectionType();
}

void TBackgroundLevelForm::ChoiceChanged(int Index) {
  // Needs an entry on the page, as MeasureItem is dereferenced here.
  FDocument.Apply(*MeasureItem, SetField(*MeasureItem, TEntryField::BackgroundCorrection, Index),
                  FDocument.NewVisit());
}
