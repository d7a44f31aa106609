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
 * rootPath "/db/", feature modules, background list refresh.
 * Returns 0, 65286 (log directory not writable) or 65287 (database).
 * A repeated call returns 0. Blocks for the local set-up only. */
DORVAN_API int init(const char *rootPath, const char *credentials);
/* Same as init, recorded as caller kind 1. */
DORVAN_API int initDorvanCore(const char *rootPath, const char *credentials);
/* Another name of init. */
DORVAN_API int initsdk(const char *rootPath, const char *credentials);

DORVAN_EXTERN_C_END

#endif
