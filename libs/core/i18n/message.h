#pragma once
// The message marker for every layer above util (util, below i18n, includes its own header).
#include "core/util/message.h"
