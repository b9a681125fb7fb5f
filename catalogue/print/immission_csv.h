#pragma once

#include <ostream>
#include <span>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/print/csv_field.h"

// The results of an immission check as CSV, UTF-8, one block of rows per
// receiver under one header:
//
//   receiver,kind,turbine,1 m/s,...,25 m/s
//   R1,level,,38.2,...          the level per speed (empty: no level)
//   R1,limit,,40,...            the limit per speed (empty: none)
//   R1,complete,,true,...       whether the level holds every turbine that runs
//   R1,contribution,T1,35.1,... the level of each turbine alone
//   R1,leftOut,T3,noSpectrum,...  a turbine the level lacks: why, at the
//                                 speeds it lacks it (empty elsewhere)
//
// The plain form writes every number exactly (the shortest decimal that
// reads back as the same double) and every text as it is, for scripts. The
// spreadsheet form writes levels and limits with one decimal, marks a level
// over its limit as the report does, guards the names against being run as
// formulas (CsvTextField), and begins with a byte order mark and ends its
// lines with CRLF, as spreadsheet programs expect.
//
// Contributions come from the result when it kept them, else they are
// computed receiver by receiver (memory for one receiver's turbines only).
// Written to Out in chunks as the rows are made.
void WriteImmissionCsv(const TImmissionLayout& Layout, std::span<const TTurbineSoundPower> Sources,
                       const TImmissionResult& Result, TCsvForm Form, std::ostream& Out);
