#pragma once

#include "core/database/tb_volume/volume.h"

#include <QCoroTask>

// A volume's chapters as one text file.
namespace VolumeExport {
// Each chapter in stored order as its name, "\n\n", its text, "\n\n"; "" without chapters.
QCoro::Task<QString> generateVolumeText(Volume volume);
// Asks where to save the volume's text (named after the volume) and writes it.
QCoro::Task<> exportVolume(Volume volume);
} // namespace VolumeExport
