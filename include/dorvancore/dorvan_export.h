/* Symbol visibility and the callback type shared by every exported function. */
#ifndef DORVAN_EXPORT_H
#define DORVAN_EXPORT_H

#if defined(_WIN32)
#  define DORVAN_API __declspec(dllexport)
#else
#  define DORVAN_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#  define DORVAN_EXTERN_C_BEGIN extern "C" {
#  define DORVAN_EXTERN_C_END }
#else
#  define DORVAN_EXTERN_C_BEGIN
#  define DORVAN_EXTERN_C_END
#endif

DORVAN_EXTERN_C_BEGIN

/* Completion callback of every exported operation: a status code (0 success,
 * otherwise a code from the status table, see README "Status codes") and a
 * NUL-terminated JSON text (the answer, or the code's message on failure).
 * It runs on the calling thread before the exported call returns. */
typedef void (*DorvanCallback)(unsigned short code, const char *json);

DORVAN_EXTERN_C_END

#ifdef __cplusplus
#include <functional>
/* The callback object some operations take (C++ hosts only); same contract. */
typedef std::function<void(unsigned short, const char *)> DorvanCompletion;
#endif

#endif
