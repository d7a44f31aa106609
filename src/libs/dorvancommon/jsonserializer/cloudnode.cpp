/*
 * Key tables for the cloud node records: each region's NodeInfo, the two per-language lists of
 * QeltoNodeInfo, the QeltoNode wrapper read under g_jAppQelto, and the public media-list query
 * parameters, all through rec::opt.
 */
#include "jsonserializer/cloudnode.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// In this table bind_host pairs with g_jBindHost, a constant not spelled like its member.
DORVAN_JSON_RECORD(NodeInfo,
    rec::opt(g_jLabel, &NodeInfo::label),
    rec::opt(g_jNode, &NodeInfo::node),
    rec::opt(g_jKey, &NodeInfo::key),
    rec::opt(g_jIcon, &NodeInfo::icon),
    rec::opt(g_jBindHost, &NodeInfo::bind_host),
    rec::opt(g_jFast_cloud_host, &NodeInfo::fast_cloud_host),
    rec::opt(g_jPlatform_host, &NodeInfo::platform_host))

DORVAN_JSON_RECORD(QeltoNodeInfo,
    rec::opt(g_jEn, &QeltoNodeInfo::en),
    rec::opt(g_jZh, &QeltoNodeInfo::zh))

DORVAN_JSON_RECORD(QeltoNode,
    rec::opt(g_jAppQelto, &QeltoNode::qelto))

DORVAN_JSON_RECORD(PublicGetQeltoMediaListParameter,
    rec::opt(g_jNode, &PublicGetQeltoMediaListParameter::node),
    rec::opt(g_jLang, &PublicGetQeltoMediaListParameter::lang),
    rec::opt(g_jType, &PublicGetQeltoMediaListParameter::type))

}  // namespace ns
