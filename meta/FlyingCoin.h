// One coin of a reward's coin shower: a copy of `coinTemplate` under `parent`, at scale
// 1 on `from`, flying to `to` in 0.3 s and gone on arrival. Missing pieces skip it.
#pragma once

#include "engine/core/object.h"

void FlyCoin(const ink::Ref<ink::GameObject>& coinTemplate, ink::Transform& parent,
             const ink::Ref<ink::GameObject>& from, const ink::Ref<ink::GameObject>& to);
