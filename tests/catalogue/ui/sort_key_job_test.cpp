#include "catalogue/ui/sort_key_job.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <vector>

namespace {

QCollator NumericCollator(const QLocale& Locale) {
  QCollator collator(Locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  collator.setNumericMode(true);
  return collator;
}

// The keys made on the job's thread order as the caller's collator does,
// in the locales the program runs in (digit runs read as numbers, letter
// case ignored), and compare with the caller's own keys.
TEST(SortKeyJob, KeysOrderAsTheCallersCollator) {
  const std::vector<QString> texts = {"Turbine 10", "turbine 9", "Äpfel", "Zeta", "alpha", "风机 2",
                                      "风机 12", "Turbine 9"};
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::Chinese, QLocale::China)}) {
    const QCollator collator = NumericCollator(locale);
    TSortKeyJob job(texts, collator);
    const std::vector<QCollatorSortKey>& keys = job.Keys();
    ASSERT_EQ(keys.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(keys[i].compare(collator.sortKey(texts[i])), 0) << texts[i].toStdString();
      for (size_t j = 0; j < texts.size(); ++j) {
        const int expected = collator.compare(texts[i], texts[j]);
        EXPECT_EQ(keys[i].compare(keys[j]) < 0, expected < 0)
            << locale.name().toStdString() << ": " << texts[i].toStdString() << " / "
            << texts[j].toStdString();
      }
    }
    // Digit runs as numbers: 9 before 10.
    EXPECT_LT(keys[1].compare(keys[0]), 0) << locale.name().toStdString();
  }
}

// Jobs dropped before they are done do not hold up the next one.
TEST(SortKeyJob, DroppedJobsLeaveTheNextOneItsKeys) {
  const QCollator collator = NumericCollator(QLocale(QLocale::English, QLocale::UnitedStates));
  std::vector<QString> many(20000, QStringLiteral("Turbine 17"));
  for (int i = 0; i < 5; ++i) TSortKeyJob dropped(many, collator);
  TSortKeyJob job({"b", "a"}, collator);
  ASSERT_EQ(job.Keys().size(), 2u);
  EXPECT_GT(job.Keys()[0].compare(job.Keys()[1]), 0);
}

}  // namespace
