#pragma once

#include "session/passsnapshot.h"

// The statements that read a photo-finish image, each for one id, and beside
// each the names of its columns in the order it returns them.
namespace PhotofinishLookups {
inline const RowLookup image{"SELECT heat, info, camera, type, since::text FROM photofinishimages WHERE id = %1"};
enum class ImageColumn { Heat, Info, Camera, Type, Since };
inline const RowLookup fileNameParts{
    "SELECT e.name, r.name, h.seqno, h.id FROM events e, rounds r, heats h WHERE e.id = "
    "r.event AND r.id = h.round AND h.id = (SELECT heat FROM photofinishimages WHERE id "
    "= %1)"};
enum class FileNamePartsColumn { EventName, RoundName, HeatSeqno, Heat };
// An image without a capture time never beats one with a time; of equal times the later row wins.
inline const RowLookup newestImageOfHeat{
    "SELECT id FROM photofinishimages WHERE heat = %1 ORDER BY since DESC NULLS LAST, id DESC LIMIT 1"};
inline const RowLookup checksum{"SELECT md5(imagedata) FROM photofinishimages WHERE id = %1"};
enum class ChecksumColumn { Md5 };
inline const RowLookup data{"SELECT imagedata FROM photofinishimages WHERE id = %1"};
enum class DataColumn { ImageData };
} // namespace PhotofinishLookups
