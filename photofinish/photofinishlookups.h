#pragma once

#include "session/passsnapshot.h"

// The statements that read a photo-finish image, each for one id.
namespace PhotofinishLookups {
extern const RowLookup image;
extern const RowLookup fileNameParts;
extern const RowLookup newestImageOfHeat;
extern const RowLookup checksum;
extern const RowLookup data;
} // namespace PhotofinishLookups
