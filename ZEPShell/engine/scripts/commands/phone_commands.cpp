/*
 * Dials whatever number DialledNumber makes of the command's argument.
 */
#include "engine/scripts/commands/device_command_rules.h"
#include "engine/scripts/commands/script_handlers.h"
#include "foundation/launch/phone_call.h"

void CallCommand(int, int, std::u16string& argument, std::int32_t) { MakePhoneCall(DialledNumber(argument)); }
