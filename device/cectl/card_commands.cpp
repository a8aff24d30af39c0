// card insert, card remove: storage cards going in and out of the device, with their files.
#include <ostream>

#include "arguments.h"
#include "commands.h"
#include "exit_codes.h"
#include "kernel/files/storage_cards.h"
#include "kernel/text/convert.h"

namespace cectl {
namespace {

using ce::CardChange;

// Turns the outcome of an insert or a removal into one message on stderr and an exit code; kDone
// prints nothing. kFailed leaves the switch for the general message at the end, and kNotFound
// shares exit code 4 with the other "no such thing" results.
int Report(CardChange change, const std::string& name, Console& console) {
  switch (change) {
    case CardChange::kDone:
      return kExitOk;
    case CardChange::kBadName:
      console.err << "cectl: \"" << name << "\" is not the name of a folder in the device's root\n";
      return kExitUsage;
    case CardChange::kAlreadyIn:
      console.err << "cectl: the card \"" << name << "\" is in already\n";
      return kExitFailed;
    case CardChange::kNameTaken:
      console.err << "cectl: something else in the device's root is named \"" << name << "\"\n";
      return kExitFailed;
    case CardChange::kNotFound:
      console.err << "cectl: no card \"" << name << "\" is in\n";
      return kExitNoWindow;
    case CardChange::kNotACard:
      console.err << "cectl: \"" << name << "\" is a folder, not a card\n";
      return kExitFailed;
    case CardChange::kFailed:
      break;
  }
  console.err << "cectl: the device's files cannot be changed\n";
  return kExitFailed;
}

}  // namespace

int CardInsertCommand(Arguments args, Console& console) {
  // Both arguments exist, since the command table demands exactly two. A size that parses but is
  // zero is refused here as a usage error, before any card is touched.
  const auto size = ParseByteSize(args[1]);
  if (!size || *size == 0) {
    console.err << "cectl: a card's size is a number of bytes, or of K, M or G\n";
    return kExitUsage;
  }
  // The name goes to the device as wide text and to the messages as it was typed.
  return Report(ce::InsertStorageCard(ce::Utf8ToWide(args[0]), *size), args[0], console);
}

int CardRemoveCommand(Arguments args, Console& console) {
  return Report(ce::RemoveStorageCard(ce::Utf8ToWide(args[0])), args[0], console);
}

}  // namespace cectl
