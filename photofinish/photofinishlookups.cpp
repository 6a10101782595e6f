#include "photofinish/photofinishlookups.h"

namespace PhotofinishLookups {
const RowLookup image{"SELECT heat, info, camera, type, since::text FROM photofinishimages WHERE id = %1"};
const RowLookup fileNameParts{"SELECT e.name, r.name, h.seqno, h.id FROM events e, rounds r, heats h WHERE e.id = "
                              "r.event AND r.id = h.round AND h.id = (SELECT heat FROM photofinishimages WHERE id "
                              "= %1)"};
// An image without a capture time never beats one with a time; of equal times the later row wins.
const RowLookup newestImageOfHeat{
    "SELECT id FROM photofinishimages WHERE heat = %1 ORDER BY since DESC NULLS LAST, id DESC LIMIT 1"};
const RowLookup checksum{"SELECT md5(imagedata) FROM photofinishimages WHERE id = %1"};
const RowLookup data{"SELECT imagedata FROM photofinishimages WHERE id = %1"};
} // namespace PhotofinishLookups
