// File digests kept in the store's media-digest table: a stored digest is
// used while the file keeps the size and modification time stored with it.
#pragma once

#include <string>

class IDataManager;

namespace mediadigestcache {

// MD5 of the file at path (32 lower-case hex digits); a stored digest counts
// while size and modification time match (an empty one never counts);
// otherwise the file is read and, with storeIt, the new digest replaces the
// stored one. "" when the path is empty or the file cannot be read.
std::string fileDigest(IDataManager &store, const std::string &path, bool storeIt);

}  // namespace mediadigestcache
