#pragma once
// The JSON forms of the order card and its services, payments and states.
#include <string_view>
#include <tuple>

#include "core/json/json.h"
#include "core/model/order.h"

VELK_JSON_EXTERN_RECORD(velk::Service);
VELK_JSON_EXTERN_RECORD(velk::Payment);
VELK_JSON_EXTERN_RECORD(velk::State);
VELK_JSON_EXTERN_RECORD(velk::Order);

