/*
 * Defines the static Instance, one object shared by every includer.
 */
#include "vocabulary/Navigator.h"

ink::Ref<Navigator> Navigator::Instance;
