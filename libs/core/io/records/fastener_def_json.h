#pragma once
// The JSON forms of fastener definitions and of the holes they drill.
#include <string_view>
#include <tuple>

#include "core/io/records/field_codecs.h"
#include "core/json/json.h"
#include "core/model/fastener.h"

VELK_JSON_EXTERN_RECORD(velk::HoleDef);
VELK_JSON_EXTERN_RECORD(velk::Def);

