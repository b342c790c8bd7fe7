#pragma once
// Every record table of the io families, for the tests that walk the fields of a record and of the
// records inside it (the array forms).
#include "core/io/args_schema.h"
#include "core/io/offcut_schema.h"
#include "core/io/project_schema.h"
#include "core/io/records/fastener_def_schema.h"
#include "core/io/records/material_schema.h"
#include "core/io/records/order_schema.h"
#include "core/io/records/pricing_schema.h"
#include "core/io/reply_schema.h"
#include "core/io/tree/object_tree_schema.h"
#include "core/io/tree/panel_geometry_schema.h"
#include "core/io/units/cabinet_schema.h"
#include "core/io/units/countertop_schema.h"
#include "core/io/units/kitchen_decor_schema.h"
#include "core/io/units/room_schema.h"
#include "core/io/units/run_records_schema.h"
