#pragma once
// The whole object model of the LNS object server stand-in.
#include "platform/lns/component_apps.h"
#include "platform/lns/devices.h"
#include "platform/lns/extensions.h"
#include "platform/lns/fault_rules.h"
#include "platform/lns/interface.h"
#include "platform/lns/lns_error.h"
#include "platform/lns/lns_object.h"
#include "platform/lns/message_point.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/lns/property_format.h"
#include "platform/lns/templates.h"
