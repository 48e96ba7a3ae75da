/*
 * Defines the static Instance through which level objects reach the flow.
 */
#include "vocabulary/PlaySession.h"

ink::Ref<PlaySession> PlaySession::Instance;
