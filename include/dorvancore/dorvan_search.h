/* Terminal search on the local network and the list of stored terminals.
 *
 * Each answering terminal reaches the callback as code 0 and its search
 * record: {"sn", "productName", "width", "height", "aliasName", "ip" (the
 * address it answered from), "tcpPort", "ftpPort", "syssetTcpPort",
 * "syssetFtpPort", "password" and "hasPassWord" (as stored by the kit),
 * "terminalState", "firmwareInfo", ...}. Every answer is also stored, so a
 * login can follow by serial number. */
#ifndef DORVAN_SEARCH_H
#define DORVAN_SEARCH_H

#include "dorvan_export.h"

DORVAN_EXTERN_C_BEGIN

/* Broadcast search (address DORVAN_SEARCH_ADDRESS, default 255.255.255.255).
 * Blocks for the 16 s collection window and calls back on the calling thread
 * once per answer; no answer at all gives one 65535 "CALLBACK TIMEOUT" at the
 * end; a search port in use gives 65302. */
DORVAN_API void serchTerminal(DorvanCallback callback);

/* Search of one address, ip a dotted IPv4 text (not JSON). Returns at once;
 * answers come later on the kit's search thread, with no end marker, until
 * the next search of any kind. A malformed address answers 65317 at once
 * and sends nothing; 65302 when the search port is in use. */
DORVAN_API void SerchAppointIp(const char *ip, DorvanCallback callback);

/* Search of every address of a range: {"ipStart": "a.b.c.d", "ipEnd":
 * "a.b.c.e"}, both in one /24 network, start not after end (at most 256
 * addresses). Returns once the frames are out; answers as SerchAppointIp.
 * Malformed JSON answers 16, a malformed address 65317, a range across
 * networks or backwards 65288; in each case at once and nothing is sent. */
DORVAN_API void SerchRangeIp(const char *json, DorvanCallback callback);

/* Every stored terminal as one JSON array of search records ("terminalState"
 * 5 in each), read from the local store without asking any terminal. Answers
 * on the calling thread before returning; 16 when a stored document is
 * broken. A null callback: nothing runs. */
DORVAN_API void findAllTerminals(DorvanCallback callback);

DORVAN_EXTERN_C_END

#endif
