/* The Dorvan kit: one include for every exported function.
 *
 * Every operation takes its request as JSON text and answers through a
 * DorvanCallback on the calling thread; see README "Status codes" for the
 * codes. */
#ifndef DORVANCORE_H
#define DORVANCORE_H

#include "dorvancore/dorvan_export.h"
#include "dorvancore/dorvan_startup.h"
#include "dorvancore/dorvan_search.h"
#include "dorvancore/dorvan_login.h"
#include "dorvancore/dorvan_devices.h"
#include "dorvancore/dorvan_screen.h"
#include "dorvancore/dorvan_program.h"
#include "dorvancore/dorvan_servers.h"
#include "dorvancore/dorvan_display.h"
#include "dorvancore/dorvan_system.h"
#include "dorvancore/dorvan_network.h"
#include "dorvancore/dorvan_cloud.h"
#include "dorvancore/dorvan_update.h"
#include "dorvancore/dorvan_wait.h"

#endif
