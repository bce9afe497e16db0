/*
 * Registers both switch components and describes `eventType`, which they share through
 * inheritance.
 */
#include "interaction/SwitchBase.h"

#include "platform/Engine.h"

namespace ringland {

RINGLAND_COMPONENT(SwitchBase);
RINGLAND_COMPONENT(SwitchButton);

void SwitchBase::describe(Fields& fields) { fields("eventType", eventType); }

}  // namespace ringland
