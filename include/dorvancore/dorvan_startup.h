/* Start-up: platform, root directory, version. */
#ifndef DORVAN_STARTUP_H
#define DORVAN_STARTUP_H

#include "dorvan_export.h"

DORVAN_EXTERN_C_BEGIN

/* Host platform number copied into the request source of every terminal
 * request. Set it before init; default 1. */
DORVAN_API extern int g_platform;

/* Build stamps of the library. */
DORVAN_API extern const double dorvancoreVersionNumber;
DORVAN_API extern const unsigned char dorvancoreVersionString[];

/* Stores the host platform name ("ios" lets a repeated init re-create the
 * terminal search). Does not block. */
DORVAN_API void setPlatform(const char *platform);

/* Starts the kit under rootPath: log in rootPath "/log/", database in
 * rootPath "/db/", feature modules, clean-up of state an earlier run left,
 * default page templates, then two background activities: the server-list and
 * region downloads (only when DORVAN_DOWNLOAD_BASE is set) and the usage report
 * (only when DORVAN_USAGE_URL is set). The credentials text is not logged.
 * Returns 0, 65286 (log not writable, or an empty root path) or 65287
 * (database). A repeated call returns 0; after 65287 it retries the database.
 * Blocks for the local set-up only (300 ms more on a repeated "ios" start-up). */
DORVAN_API int init(const char *rootPath, const char *credentials);
/* Same as init, recorded as caller kind 1. */
DORVAN_API int initDorvanCore(const char *rootPath, const char *credentials);
/* Another name of init. */
DORVAN_API int initsdk(const char *rootPath, const char *credentials);

DORVAN_EXTERN_C_END

#endif
