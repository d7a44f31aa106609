/*
 * Key tables for the small embedded records; TokenHeader alone marks its keys rec::req, and every
 * other key is rec::opt, so an absent one keeps the member's prior value.
 */
#include "jsonserializer/sharedrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// An object without url leaves url unchanged, empty on a fresh HostData.
DORVAN_JSON_RECORD(HostData,
    rec::opt(g_jUrl, &HostData::url))

DORVAN_JSON_RECORD(Window,
    rec::opt(g_jId, &Window::id),
    rec::opt(g_jHeight, &Window::height),
    rec::opt(g_jWidth, &Window::width))

DORVAN_JSON_RECORD(TokenBody,
    rec::opt(g_jUsername, &TokenBody::username),
    rec::opt(g_jPassword, &TokenBody::password))

DORVAN_JSON_RECORD(TokenHeader,
    rec::req(g_jBaseUrl, &TokenHeader::baseUrl),
    rec::req(g_jData, &TokenHeader::data))

DORVAN_JSON_RECORD(PlaylistUrl,
    rec::opt(g_jPlanUrl, &PlaylistUrl::planUrl),
    rec::opt(g_jConfUrl, &PlaylistUrl::confUrl),
    rec::opt(g_jJobUrl, &PlaylistUrl::jobUrl))

DORVAN_JSON_RECORD(Condition,
    rec::opt(g_jCron, &Condition::cron),
    rec::opt(g_jEnable, &Condition::enable))

}  // namespace ns
