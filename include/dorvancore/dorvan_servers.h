/* The time-server and node-server lists the kit keeps for the host: the
 * service's list per language (refreshed at start-up) joined with the user's
 * own list, which these functions edit. They work on the local store only and
 * answer at once; no terminal is involved.
 *
 * Server entry: {"label" (shown name), "node" (address), "islocal" (true for
 * the user's own entries)}. Every edit answers 0 "Success", also when nothing
 * matched; 16 for malformed JSON or a missing required key; 65416 before init. */
#ifndef DORVAN_SERVERS_H
#define DORVAN_SERVERS_H

#include "dorvan_export.h"

DORVAN_EXTERN_C_BEGIN

/* {"lang"} ("" means "en"): 0 and {"serverInfo": [...]}, the service's entries
 * of that language ("islocal" false) followed by the user's. */
DORVAN_API void getNetTimingListInfo(const char *json, DorvanCallback callback);
/* One entry {"label", "node", "islocal"}: appended, "islocal" set true. */
DORVAN_API void addNetTimingInfo(const char *json, DorvanCallback callback);
/* {"label", "node"}: removes the first entry with both. */
DORVAN_API void deleteNetTimingInfo(const char *json, DorvanCallback callback);
/* {"oldServer": entry, "newServer": entry}: replaces the first match. */
DORVAN_API void updateNetTimingInfo(const char *json, DorvanCallback callback);
/* {"serverInfo": [entries]}: appends those with a label and a node. */
DORVAN_API void addNetTimingInfoList(const char *json, DorvanCallback callback);

/* The same five for the node-server lists. */
DORVAN_API void getNodeServerList(const char *json, DorvanCallback callback);
DORVAN_API void addNodeServerList(const char *json, DorvanCallback callback);
DORVAN_API void deleteNodeServerList(const char *json, DorvanCallback callback);
DORVAN_API void changeNodeServerList(const char *json, DorvanCallback callback);
DORVAN_API void addNodeServerInfoList(const char *json, DorvanCallback callback);

DORVAN_EXTERN_C_END

#endif
