/*
 * Turns the message names into numbers on the first call and keeps them. The initialisers are
 * positional, so their order must match the fields of RegisteredMessages.
 */
#include "program/kernel/registered_messages.h"

const RegisteredMessages& GetRegisteredMessages() {
  static const RegisteredMessages messages{
      RegisterWindowMessage(kCommandLineMessageName), RegisterWindowMessage(kReloadConfigMessageName),
      RegisterWindowMessage(kReorientMessageName),    RegisterWindowMessage(kPageMenuMessageName),
      RegisterWindowMessage(kAuthorMenuMessageName),  RegisterWindowMessage(kQuitMessageName),
      RegisterWindowMessage(kWeatherFinishMessageName),
  };
  return messages;
}
