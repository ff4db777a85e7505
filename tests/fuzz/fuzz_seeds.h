#pragma once

#include <QByteArray>
#include <QList>

// Inputs a fuzz target starts from besides its corpus folder: well-formed replies built from
// the records' own writers, so the seeds follow the record formats as they change.
QList<QByteArray> fuzzSeeds();
