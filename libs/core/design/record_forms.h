#pragma once
// The JSON forms that record patches go through, one per record type.
#include "core/design/patches.h"
#include "core/model/project.h"

namespace velk {

const RecordForm<Countertop>& countertop_form();
const RecordForm<Molding>& molding_form();
const RecordForm<Material>& material_form();
const RecordForm<EdgeMaterial>& edge_material_form();
const RecordForm<Cabinet>& cabinet_form();
const RecordForm<Pricing>& pricing_form();
// A tree panel and a block without their "type" key.
const RecordForm<FreePanel>& free_panel_form();
const RecordForm<Block>& block_form();

}  // namespace velk
