#pragma once

#include <string>

#include "catalogue/model/picture.h"
#include "catalogue/print/print_job.h"

// Parts that several printed reports share.

// A thin rule across the text area, centred.
void PrintRule(TPrintJob& AJob);

// The report's title in 11 pt bold; the text continues in 8 pt regular.
void PrintTitleLine(TPrintJob& AJob, const std::u16string& ATitle);

// The title line, the rule below it and an empty line.
void PrintReportTitle(TPrintJob& AJob, const std::u16string& ATitle);

// A caption line and under it a picture across the text width, both within
// AHeight cm, or within the rest of the page for AHeight 0 (the picture
// lower and narrower, in proportion, when the width would make it too high);
// they start a new page together when the rest of the page is lower than
// AHeight, or for AHeight 0 when it is too low for the picture across the
// width and a new page is higher. An empty picture prints nothing.
void PrintPictureSection(TPrintJob& AJob, const TPicture& APicture, const std::u16string& ACaption,
                         double AHeight);
