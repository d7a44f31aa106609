// Exported time-server and node-server list functions.
#include "dorvancore/dorvan_servers.h"
#include "dorvancore/exportwrap.h"
#include "nodeserverlist/nodeserverlist.h"
#include "spdlogger.h"
#include "verifytime/verifytime.h"

extern "C" {

// Each time-server entry marks its start with DORVAN_EXPORT_BEGIN, then forwards the JSON to the
// VerfityTime member through runWrapped with a hostCallback adapter. The JSON is not read here.
void getNetTimingListInfo(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("getNetTimingListInfo");
    dorvan::runWrapped<VerfityTime>(&VerfityTime::getNetTimingListInfo, json, hostCallback(callback));
}

void addNetTimingInfo(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("addNetTimingInfo");
    dorvan::runWrapped<VerfityTime>(&VerfityTime::addNetTimingInfo, json, hostCallback(callback));
}

void deleteNetTimingInfo(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("deleteNetTimingInfo");
    dorvan::runWrapped<VerfityTime>(&VerfityTime::deleteNetTimingInfo, json, hostCallback(callback));
}

void updateNetTimingInfo(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("updateNetTimingInfo");
    dorvan::runWrapped<VerfityTime>(&VerfityTime::updateNetTimingInfo, json, hostCallback(callback));
}

// Same path as addNetTimingInfo, but to a separate VerfityTime member.
void addNetTimingInfoList(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("addNetTimingInfoList");
    dorvan::runWrapped<VerfityTime>(&VerfityTime::addNetTimingInfoList, json, hostCallback(callback));
}

// Node-server entries take the same runWrapped path to NodeServerList, without the
// DORVAN_EXPORT_BEGIN marker.
void getNodeServerList(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<NodeServerList>(&NodeServerList::getNodeServerList, json, hostCallback(callback));
}

void addNodeServerList(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<NodeServerList>(&NodeServerList::addNodeServerList, json, hostCallback(callback));
}

void deleteNodeServerList(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<NodeServerList>(&NodeServerList::deleteNodeServerList, json, hostCallback(callback));
}

void changeNodeServerList(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<NodeServerList>(&NodeServerList::changeNodeServerList, json, hostCallback(callback));
}

// Last of the node-server entries, forwarded like the four above.
void addNodeServerInfoList(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<NodeServerList>(&NodeServerList::addNodeServerInfoList, json, hostCallback(callback));
}

}  // extern "C"
