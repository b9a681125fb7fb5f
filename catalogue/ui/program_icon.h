#pragma once

#include <QIcon>

// Velmora's icon, drawn rather than shipped as a file: a three-bladed
// turbine on a blue disc.
QIcon ProgramIcon();
