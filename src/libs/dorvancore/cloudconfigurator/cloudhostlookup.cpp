/*
 * Implements cloudhost::lookup. Each call parses the stored node table again, scans one language
 * list and keeps the field that Kind picks from every entry whose key matches, so the last match
 * is the one returned.
 */
#include "cloudconfigurator/cloudhostlookup.h"

#include "datamanager/idatamanager.h"
#include "jsonserializer/cloudnode.h"
#include "jsonserializer/jsonmodel.h"
#include "spdlogger.h"

namespace cloudhost {

std::string lookup(IDataManager& store, const std::string& lang, const std::string& nodeKey, Kind kind,
                   bool logKeys) {
    // A copy at once: the store's readers share one buffer.
    const std::string text = store.getString(DorvanFieldName::NODE_LIST_QELTO);
    ns::QeltoNode table;
    ns::from_string(text, table);
    std::string host;
    // Any lang other than exactly "en" scans the zh list, and that includes "", "EN" and "en-us".
    for (const ns::NodeInfo& entry : lang == "en" ? table.qelto.en : table.qelto.zh) {
        if (kind == Kind::Node && logKeys) DLOG_DEBUG("cloud node key {}", entry.key);
        if (entry.key != nodeKey) continue;  // no break: the last match wins
        switch (kind) {
        case Kind::Node: host = entry.node; break;
        case Kind::Bind: host = entry.bind_host; break;
        case Kind::Routine: host = entry.fast_cloud_host; break;
        case Kind::Platform: host = entry.platform_host; break;
        }
    }
    return host;
}

}  // namespace cloudhost
