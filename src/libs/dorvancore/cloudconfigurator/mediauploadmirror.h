// The process-wide counters of the media upload that hosts read by name, and
// the file-reply lock (declared in dorvan_cloud.h). Every upload keeps its
// own counts; these only mirror the upload that wrote last. The kit never
// reads them back, and reaches its own copies through internal names, so a
// host global of the same name changes nothing the upload does.
#pragma once

#include <mutex>

class MediaUploadMirror {
public:
    // Every upload's file replies are handled one at a time under this lock:
    // the "m" the process resolves, when it is large enough to be a mutex (a
    // linked host's copy), else the library's own.
    static std::mutex& replyLock();

    // A new upload: fileCountKey -1, successCount 0.
    static void started();
    // Number of media the request names.
    static void requested(int media);
    // The registration succeeded: the lengths of the cloud's lists.
    static void registered(int velaMedia, int ornMedia, int editions);
    // Index of the media the start loop handles.
    static void fileStarted(int index);
    // Files the storage accepted so far in this upload.
    static void accepted(int files);
};
